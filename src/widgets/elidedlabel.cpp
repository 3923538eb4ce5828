/*
 * Keeps the full text apart from the text QLabel shows and recomputes the latter when the text,
 * the tool tip setting or the size changes. updateElidedText() starts from m_fullText each time,
 * so a label that grows again regains its words.
 */
#include "elidedlabel.h"

#include <QGuiApplication>
#include <QScreen>

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString &text)
{
    m_fullText = text;
    updateElidedText();
}

void ElidedLabel::clear()
{
    m_fullText.clear();
    QLabel::clear();
    setToolTip(QString());
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode)
{
    m_mode = mode;
    update();
}

void ElidedLabel::setToolTipShown(bool shown)
{
    m_toolTipShown = shown;
    updateElidedText();
}

void ElidedLabel::updateElidedText()
{
    const QFontMetrics metrics(font());
    const int available = width();
    QStringList lines = m_fullText.split(QLatin1Char('\n'));
    bool elided = false;
    for (QString &line : lines) {
        // Each line is measured alone, so a short line stays whole beside a shortened one.
        if (metrics.horizontalAdvance(line) > available) {
            elided = true;
            line = metrics.elidedText(line, m_mode, available);
        }
    }
    m_elided = elided;
    if (!elided) {
        QLabel::setText(m_fullText);
        if (m_toolTipShown)
            setToolTip(QString());
    } else {
        QLabel::setText(lines.join(QLatin1Char('\n')));
        if (m_toolTipShown)
            setToolTip(m_fullText);
    }
}

QSize ElidedLabel::sizeHint() const
{
    int limit = 0;
    if (isWindow()) {
        const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
        limit = s ? (3 * s->availableGeometry().width()) / 4 : 0;
    } else {
        limit = window()->width();
    }
    // Measuring the shown text instead would keep a shortened label asking for its shortened
    // width. A text 500 wide in a window 300 wide asks for 300.
    const int wanted = QFontMetrics(font()).horizontalAdvance(m_fullText);
    return QSize(qBound(0, wanted, qMax(0, limit)), QLabel::sizeHint().height());
}

QSize ElidedLabel::minimumSizeHint() const
{
    // An invalid size sets no minimum, so a layout may shrink the label below its text.
    return QSize(-1, -1);
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    updateElidedText();
    QLabel::resizeEvent(event);
}
