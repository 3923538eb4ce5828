#include "barcodekeypressdetector.h"

#include <QKeyEvent>

BarCodeKeyPressDetector::BarCodeKeyPressDetector(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    // A scanner that sends no Return: the code ends when the keys stop coming.
    m_timer.setInterval(MaximumGapMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { finish(); });
}

QChar BarCodeKeyPressDetector::digitOf(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.size() == 1) {
        const QChar c = text.at(0);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return c;
        // The French top row without Shift: & é " ' ( - è _ ç à for 1 to 9, 0.
        static const QString azerty = QStringLiteral("&\u00e9\"'(-\u00e8_\u00e7\u00e0");
        const int index = azerty.indexOf(c);
        if (index >= 0)
            return QLatin1Char(index == 9 ? '0' : char('1' + index));
        return QChar();
    }
    if (text.isEmpty() && event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9)
        return QLatin1Char(char('0' + (event->key() - Qt::Key_0)));
    return QChar();
}

void BarCodeKeyPressDetector::keyPressEvent(QKeyEvent *event)
{
    const QChar digit = digitOf(event);
    if (!digit.isNull()) {
        const ulong now = event->timestamp();
        // After a pause the run before has ended, as if the timer had fired already; a
        // single slow digit ends a run of one, which is no code.
        if (!m_code.isEmpty() && (now < m_lastTimestamp || now - m_lastTimestamp > ulong(MaximumGapMs)))
            finish();
        // One digit past the longest code is kept as a mark that this run is no code.
        if (m_code.size() <= MaximumLength)
            m_code.append(digit);
        m_lastTimestamp = now;
        event->accept();
        m_timer.start();
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A late Return comes after the pause that ended the code: it is the user's own.
        const bool fast =
            event->timestamp() >= m_lastTimestamp && event->timestamp() - m_lastTimestamp <= ulong(MaximumGapMs);
        if (finish() && fast)
            event->accept();
        m_timer.stop();
        return;
    }
    // Shift and the like come between a person's keys, not a scanner's digits, but they
    // break nothing either.
    if (event->text().isEmpty() && key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock)
        return;
    m_code.clear();
    m_timer.stop();
}

bool BarCodeKeyPressDetector::finish()
{
    const QString code = m_code;
    m_code.clear();
    if (code.size() < MinimumLength || code.size() > MaximumLength)
        return false;
    emit barcodeDetected(code);
    return true;
}
