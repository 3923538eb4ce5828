#include "masklayoutwysiwygtabbar.h"

MaskLayoutWysiwygTabBar::MaskLayoutWysiwygTabBar(QWidget *parent) : QTabBar(parent) {}
