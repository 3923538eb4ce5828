/*
 * Compares typed characters one at a time with a word; m_position counts those matched so far.
 */
#include "keypresserstringdetection.h"

#include <QKeyEvent>

KeyPresserStringDetection::KeyPresserStringDetection() = default;

void KeyPresserStringDetection::setWord(const QString &word)
{
    m_word = word;
    m_position = 0;
}

void KeyPresserStringDetection::feedKey(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.size() != 1 || m_word.isEmpty())
        return;
    if (text.compare(m_word.mid(m_position, 1), Qt::CaseInsensitive) != 0) {
        // The breaking character is not tried again as a new start.
        m_position = 0;
        return;
    }
    if (++m_position == m_word.size()) {
        // Reset before the signal, so that a slot calling setWord or feedKey starts from a settled
        // state.
        m_position = 0;
        emit keyDetected();
    }
}
