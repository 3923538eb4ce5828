/*
 * Filters the field's key presses and keeps digits in m_held and m_code until their pace and
 * ending tell a scanner from a person. A timely Return after a fitting number of digits drops them
 * and emits the code; otherwise release() sends them to the field again. Both containers fill and
 * empty together, and m_replaying lets the replayed keys pass this same filter.
 */
#include "barcodefieldfilter.h"

#include "barcodekeypressdetector.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

BarcodeFieldFilter::BarcodeFieldFilter(QWidget *field) : QObject(field), m_field(field)
{
    m_timer.setSingleShot(true);
    // A person's digit is not held longer than a scanner's pause between two.
    m_timer.setInterval(BarCodeKeyPressDetector::MaximumGapMs);
    connect(&m_timer, &QTimer::timeout, this, &BarcodeFieldFilter::release);
    field->installEventFilter(this);
}

bool BarcodeFieldFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_field || m_replaying)
        return false;
    if (event->type() == QEvent::FocusOut) {
        release();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const ulong now = key->timestamp();
    // With a bound of 50, a key stamped 1050 after one at 1000 is fast and one at 1051 is not; a
    // stamp earlier than the last never is.
    const bool fast = !m_held.isEmpty() && now >= m_held.last().timestamp &&
                      now - m_held.last().timestamp <= ulong(BarCodeKeyPressDetector::MaximumGapMs);
    const QChar digit = BarCodeKeyPressDetector::digitOf(key);
    // A digit typed with Shift, Ctrl or Alt is not held; it falls through to the release() at the
    // end.
    if (!digit.isNull() && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!m_held.isEmpty() && !fast)
            release();
        m_held.append({key->key(), key->modifiers(), key->text(), now});
        m_code.append(digit);
        m_timer.start();
        return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && fast &&
        m_code.size() >= BarCodeKeyPressDetector::MinimumLength &&
        m_code.size() <= BarCodeKeyPressDetector::MaximumLength) {
        // Emptied before the signal, so that a slot moving the focus away leaves release() nothing
        // to replay.
        const QString code = m_code;
        m_held.clear();
        m_code.clear();
        m_timer.stop();
        emit barcodeDetected(code);
        return true;
    }
    // Shift and the like between a person's keys change nothing held.
    if (key->text().isEmpty() && key->key() >= Qt::Key_Shift && key->key() <= Qt::Key_ScrollLock)
        return false;
    // The held digits must reach the field before this key does, or the text would change its
    // order.
    release();
    return false;
}

void BarcodeFieldFilter::release()
{
    m_timer.stop();
    const QList<HeldKey> held = m_held;
    m_held.clear();
    m_code.clear();
    if (!m_field)
        return;
    m_replaying = true;
    for (const HeldKey &key : held) {
        QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text);
        press.setTimestamp(key.timestamp);
        QCoreApplication::sendEvent(m_field, &press);
        if (!m_field)
            break;
    }
    m_replaying = false;
}
