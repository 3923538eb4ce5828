#ifndef DECOITEMWIDGET_H
#define DECOITEMWIDGET_H

#include "commonfieldwidget.h"

// A decoration on the card: it only paints its panel, reaching 5 pixels beyond the item on
// every side for the shadow. No value, no editor, nothing saved.
class DecoItemWidget : public CommonFieldWidget
{
    Q_OBJECT
public:
    explicit DecoItemWidget(QWidget *parent = nullptr);

    void applyRendererContext() override;
    QVariant value() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // DECOITEMWIDGET_H
