#include "masklayoutwysiwygtabbar.h"

MaskLayoutWysiwygTabBar::MaskLayoutWysiwygTabBar(QWidget *parent) : QTabBar(parent) {}

QSize MaskLayoutWysiwygTabBar::tabSizeHint(int index) const
{
    QSize size = QTabBar::tabSizeHint(index);
    size.setHeight(qMin(size.height(), maximumHeight()));
    return size;
}
