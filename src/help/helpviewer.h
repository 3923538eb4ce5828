#ifndef HELPVIEWER_H
#define HELPVIEWER_H

#include <QTextBrowser>
#include <QUrl>

class QHelpEngine;

// The page view of the help window: pages and pictures come from the help engine of its
// window; web links and documents go to the desktop (WebViewProtocolHandler). The zoom is a
// factor on the document's font size.
class HelpViewer : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpViewer(QWidget *parent = nullptr);

    // Not owned: the help window owns its engine and sets it at each new collection.
    void setHelpEngine(QHelpEngine *engine);
    QHelpEngine *helpEngine() const;

    qreal zoom() const { return m_zoom; }
    // The smallest factor zoomOut leaves: text stays readable and the font size positive.
    static constexpr qreal minimumZoom = 0.1;

    QVariant loadResource(int type, const QUrl &name) override;

    // The address of the pages' "up" link: the window shows the parent topic instead.
    static QUrl parentTopicAddress();
    // Removes the links to the address (and what they hold) from the shown page.
    void removeLinksTo(const QUrl &address);

public slots:
    // Trailing "#" are dropped; an invalid address only warns. Addresses that must leave the
    // view (web links, documents) go to the desktop and the view stays on its page.
    void setSource(const QUrl &name) override;
    virtual void resetZoom();
    virtual void zoomIn(qreal range = 0.1);
    virtual void zoomOut(qreal range = 0.1);

signals:
    // Kept for the window's print action; the view itself never asks to print.
    void printRequested();
    // The page's "up" link was followed.
    void parentTopicRequested();

private:
    void applyZoom();

    QHelpEngine *m_helpEngine = nullptr;
    qreal m_zoom = 1.0;
    qreal m_baseFontSize = 0;
};

#endif // HELPVIEWER_H
