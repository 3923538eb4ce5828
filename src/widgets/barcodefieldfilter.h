#ifndef BARCODEFIELDFILTER_H
#define BARCODEFIELDFILTER_H

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QKeyEvent;
class QWidget;

// Recognises a keyboard-wedge scanner typing into a text field: digits arriving at the
// scanner's pace (BarCodeKeyPressDetector's bounds) are held back from the field, and Return
// after eight to thirteen of them makes a code; the field's text never changes for it. Any
// other ending (a pause, another key, too few or too many digits) hands the held keys to the
// field as they were typed, so a person's typing only arrives a moment later.
class BarcodeFieldFilter : public QObject
{
    Q_OBJECT
public:
    // Watches the field's keys until the filter or the field goes.
    explicit BarcodeFieldFilter(QWidget *field);

    bool eventFilter(QObject *watched, QEvent *event) override;
    // How many digits are held back now.
    int heldCount() const { return m_held.size(); }

signals:
    void barcodeDetected(const QString &code);

private:
    struct HeldKey {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        ulong timestamp = 0;
    };
    // Hands the held keys to the field in their order.
    void release();

    QPointer<QWidget> m_field;
    QList<HeldKey> m_held;
    QString m_code;
    bool m_replaying = false;
    QTimer m_timer;
};

#endif // BARCODEFIELDFILTER_H
