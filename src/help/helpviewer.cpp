/*
 * Shows the help engine's pages in a text browser and decides where each requested address goes.
 * setSource turns the parent topic's address into a signal, offers the rest to the desktop,
 * refuses files the view can't show and passes what remains to QTextBrowser, which fetches page
 * and pictures through loadResource. The engine is only borrowed and may be null between
 * collections. Each zoom step changes m_zoom, from which applyZoom derives the font.
 */
#include "helpviewer.h"

#include "webviewprotocolhandler.h"

#include <QHelpEngine>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

HelpViewer::HelpViewer(QWidget *parent) : QTextBrowser(parent)
{
    setAcceptDrops(false);
    // A font sized in pixels reports -1 points; 9 then stands in, as the zoom needs a positive
    // base.
    m_baseFontSize = font().pointSizeF() > 0 ? font().pointSizeF() : 9;
    resetZoom();
}

void HelpViewer::setHelpEngine(QHelpEngine *engine)
{
    m_helpEngine = engine;
}

QHelpEngine *HelpViewer::helpEngine() const
{
    return m_helpEngine;
}

QVariant HelpViewer::loadResource(int type, const QUrl &name)
{
    QUrl url = name;
    // Relative links count from the shown page: "b.html" on ".../doc/a.html" becomes
    // ".../doc/b.html".
    if (url.isRelative())
        url = source().resolved(url);
    Q_UNUSED(type)
    return WebViewProtocolHandler::fileData(m_helpEngine, url);
}

QUrl HelpViewer::parentTopicAddress()
{
    return QUrl(QStringLiteral("helpwindow:parent"));
}

void HelpViewer::removeLinksTo(const QUrl &address)
{
    const QString href = address.toString();
    QTextDocument *page = document();
    for (QTextBlock block = page->begin(); block.isValid();) {
        bool removed = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().anchorHref() == href) {
                QTextCursor cursor(page);
                cursor.setPosition(fragment.position());
                cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
                removed = true;
                break;
            }
        }
        // The block's fragments changed: look at it again.
        if (!removed)
            block = block.next();
    }
}

void HelpViewer::setSource(const QUrl &name)
{
    if (name == parentTopicAddress()) {
        emit parentTopicRequested();
        return;
    }
    QString text = name.toString().trimmed();
    QUrl url = name;
    if (text.endsWith(QLatin1Char('#'))) {
        while (text.endsWith(QLatin1Char('#')))
            text.chop(1);
        // "page.html#" becomes "page.html", while "page.html#part" stays as it is. A lone "#"
        // leaves nothing and is rejected below.
        url = QUrl(text);
    }
    if (!url.isValid() || url.isEmpty()) {
        qWarning("Url is invalid: %s", url.toString().toLocal8Bit().constData());
        return;
    }
    if (WebViewProtocolHandler::openExternally(m_helpEngine, url))
        return;
    if (!WebViewProtocolHandler::isLocalScheme(url)) {
        // Mail and other addresses have no page here: the view says so.
        QTextBrowser::setSource(url);
        return;
    }
    const QUrl found = WebViewProtocolHandler::findFile(m_helpEngine, url);
    // Only a file that was found can be refused for its type; an unfound one goes on to the
    // browser.
    if (found.isValid() && !WebViewProtocolHandler::canShowInViewer(found.path())) {
        qWarning("HelpViewer :: Not shown: \"%s\"", qPrintable(url.toString()));
        return;
    }
    QTextBrowser::setSource(url);
}

void HelpViewer::resetZoom()
{
    m_zoom = 1.0;
    applyZoom();
}

void HelpViewer::zoomIn(qreal range)
{
    m_zoom += range;
    applyZoom();
}

void HelpViewer::zoomOut(qreal range)
{
    m_zoom = qMax(minimumZoom, m_zoom - range);
    applyZoom();
}

void HelpViewer::applyZoom()
{
    // Through the widget's font, which the view lays the page out again for.
    QFont zoomed = font();
    // Computed from the base, so steps do not compound: base 9 at factor 1.2 gives 10.8 points.
    zoomed.setPointSizeF(m_baseFontSize * m_zoom);
    setFont(zoomed);
}
