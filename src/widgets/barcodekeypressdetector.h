#ifndef BARCODEKEYPRESSDETECTOR_H
#define BARCODEKEYPRESSDETECTOR_H

#include <QObject>
#include <QString>
#include <QTimer>

class QKeyEvent;

// Tells a keyboard-wedge scanner from a person by the pace of the keys: a scanner types its
// digits a few milliseconds apart, then Return. Eight to thirteen digits (EAN-8 to EAN-13), each
// at most MaximumGapMs after the one before by the events' own time stamps, make a code; Return,
// Enter or a pause as long as the gap bound end it. Slower typing is never taken for a code.
class BarCodeKeyPressDetector : public QObject
{
    Q_OBJECT
public:
    explicit BarCodeKeyPressDetector(QObject *parent = nullptr);

    static constexpr int MinimumLength = 8;
    static constexpr int MaximumLength = 13;
    static constexpr int MaximumGapMs = 50;

    // Digits (the unshifted top row of a French keyboard too) are taken and accepted; Return or
    // Enter after a code is accepted; every other key ends what was under way without a code.
    void keyPressEvent(QKeyEvent *event);

    // The digit a key stands for, or a null character.
    static QChar digitOf(const QKeyEvent *event);

    QString pendingCode() const { return m_code; }

signals:
    void barcodeDetected(const QString &code);

private:
    // Emits the code under way when its length fits, and starts again.
    bool finish();

    QString m_code;
    ulong m_lastTimestamp = 0;
    QTimer m_timer;
};

#endif // BARCODEKEYPRESSDETECTOR_H
