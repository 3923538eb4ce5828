#ifndef FIELDRANKWIDGET_H
#define FIELDRANKWIDGET_H

#include "commonfieldwidget.h"

// The editor of a rank field: the item's stars, set by a click or a drag along them in edit
// mode (0 to 100 in half-star steps). It has no child editor.
class FieldRankWidget : public CommonFieldWidget
{
    Q_OBJECT
public:
    explicit FieldRankWidget(QWidget *parent = nullptr);

    void setValue(const QVariant &value) override;
    void setEditMode(bool edit) override;
    QVariant value() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rankAtPointer(const QPoint &pos);

    int m_rank = 0;
};

#endif // FIELDRANKWIDGET_H
