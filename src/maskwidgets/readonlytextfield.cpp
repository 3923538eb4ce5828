/*
 * Shows a plain text whose web addresses can be clicked. Both setText() and setAppearance() store
 * their values and go through applyStyle(), which sets font and palette and then has
 * fillDocument() rebuild the content. There the ranges from findLinks() become anchors, and a
 * click on one comes back to onAnchorClicked().
 */
#include "readonlytextfield.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

ReadOnlyTextField::ReadOnlyTextField(QWidget *parent) : QTextBrowser(parent)
{
    // Links are opened here, and only web ones: the text is plain, so no other anchor exists.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &ReadOnlyTextField::onAnchorClicked);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setReadOnly(true);
    // Starts hidden; the owner decides when the view is shown.
    hide();
    setWordWrapMode(QTextOption::WordWrap);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    setLineWidth(0);
    setFrameShape(QFrame::NoFrame);
    document()->setDocumentMargin(0);
}

QList<QPair<int, int>> ReadOnlyTextField::findLinks(const QString &text)
{
    // An address runs to the next blank or character that cannot stand in one; punctuation
    // that ends a sentence is not part of it.
    static const QRegularExpression address(QStringLiteral("https?://[^\\s<>\"'`{}|\\\\^]+"));
    QList<QPair<int, int>> links;
    QRegularExpressionMatchIterator it = address.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        QString found = match.captured(0);
        // A match ending in "x)." first loses the dot and then the bracket, as it has no opening
        // one; an ending such as "a_(b)" keeps its bracket.
        while (!found.isEmpty() && QStringLiteral(".,;:!?").contains(found.back()))
            found.chop(1);
        if (found.endsWith(QLatin1Char(')')) && !found.contains(QLatin1Char('(')))
            found.chop(1);
        // Trimming can leave a bare scheme, as when just dots follow the slashes; the host test
        // drops such a match.
        const QUrl url(found, QUrl::StrictMode);
        if (url.isValid() && !url.host().isEmpty())
            links.append(qMakePair(match.capturedStart(0), found.size()));
    }
    return links;
}

void ReadOnlyTextField::setText(const QString &text)
{
    m_text = text;
    applyStyle();
}

void ReadOnlyTextField::setAppearance(const QFont &font, const QColor &textColor, const QColor &linkColor)
{
    m_font = font;
    m_textColor = textColor;
    m_linkColor = linkColor;
    applyStyle();
}

void ReadOnlyTextField::applyStyle()
{
    QPalette palette = this->palette();
    // Zero alpha lets whatever lies behind the field show through.
    palette.setBrush(QPalette::All, QPalette::Base, QColor(255, 255, 255, 0));
    palette.setBrush(QPalette::All, QPalette::Text, m_textColor);
    palette.setBrush(QPalette::All, QPalette::Link, m_linkColor);
    palette.setBrush(QPalette::All, QPalette::LinkVisited, m_linkColor);
    setFont(m_font);
    setPalette(palette);
    document()->setDefaultStyleSheet(QLatin1String("a {color:") + m_linkColor.name() +
                                     QLatin1String(";text-decoration:none; }"));
    // Link colour is written into the characters themselves, so a new colour takes effect by
    // filling the document again.
    fillDocument();
}

// The links are set on the characters of the document, so the shown text is exactly the text.
void ReadOnlyTextField::fillDocument()
{
    // Replaces the whole content, so anchors of the previous text are gone. A newline takes one
    // position in the string and in the document alike, which lets the offsets from findLinks()
    // serve as cursor positions.
    setPlainText(m_text);
    const QList<QPair<int, int>> links = findLinks(m_text);
    if (links.isEmpty())
        return;
    QTextCursor cursor(document());
    for (const auto &link : links) {
        cursor.setPosition(link.first);
        // Moves the end but keeps the anchor: a link at 4 with length 10 selects positions 4 to
        // 14.
        cursor.setPosition(link.first + link.second, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorHref(m_text.mid(link.first, link.second));
        // Before setAppearance() supplies a colour this one is invalid, and the link keeps the
        // palette's colour.
        if (m_linkColor.isValid())
            format.setForeground(m_linkColor);
        format.setFontUnderline(false);
        // Merging changes just the properties set above and leaves the other character formatting
        // alone.
        cursor.mergeCharFormat(format);
    }
}

void ReadOnlyTextField::onAnchorClicked(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        QDesktopServices::openUrl(url);
}

void ReadOnlyTextField::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (isReadOnly())
        emit sig_doubleClick();
    QTextBrowser::mouseDoubleClickEvent(event);
}

void ReadOnlyTextField::focusInEvent(QFocusEvent *event)
{
    QTextBrowser::focusInEvent(event);
}

void ReadOnlyTextField::focusOutEvent(QFocusEvent *event)
{
    QTextBrowser::focusOutEvent(event);
    QTextCursor cursor = textCursor();
    // Without KeepAnchor the anchor moves too, so losing focus clears the selection.
    cursor.setPosition(0);
    setTextCursor(cursor);
}
