#ifndef MASKLAYOUTWYSIWYGTABBAR_H
#define MASKLAYOUTWYSIWYGTABBAR_H

#include <QTabBar>

// The tab bar of the designer's pages. Its tabs are no taller than the bar, which the designer
// makes 21 pixels high, so that they are not cut off.
class MaskLayoutWysiwygTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit MaskLayoutWysiwygTabBar(QWidget *parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
};

#endif // MASKLAYOUTWYSIWYGTABBAR_H
