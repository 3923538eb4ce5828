#ifndef WARNINGDIFFERENTVALUESBUTTON_H
#define WARNINGDIFFERENTVALUESBUTTON_H

#include <QToolButton>

// The warning sign of a cell whose records differ: only its icon is painted, and a click
// shows its tool tip at once.
class WarningDifferentValuesButton : public QToolButton
{
    Q_OBJECT
public:
    explicit WarningDifferentValuesButton(QWidget *parent = nullptr);

public slots:
    void onClic();

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // WARNINGDIFFERENTVALUESBUTTON_H
