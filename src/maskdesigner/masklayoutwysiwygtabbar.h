#ifndef MASKLAYOUTWYSIWYGTABBAR_H
#define MASKLAYOUTWYSIWYGTABBAR_H

#include <QTabBar>

// The tab bar of the designer's pages.
class MaskLayoutWysiwygTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit MaskLayoutWysiwygTabBar(QWidget *parent = nullptr);
};

#endif // MASKLAYOUTWYSIWYGTABBAR_H
