// The help window's moves from page to page: addresses from callers, the contents, the index
// and the search; the home page; the topic buttons and the parent topic.
#include "helpwindow.h"

#include "uitopicchooser.h"

#include <QApplication>
#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QRegularExpression>

// Gives null both without an engine and for an invalid index, so callers can pass on the result of
// a lookup that may have found nothing.
QHelpContentItem *HelpWindow::contentItem(const QModelIndex &index) const
{
    if (!m_helpEngine || !index.isValid())
        return nullptr;
    return m_helpEngine->contentModel()->contentItemAt(index);
}

// An empty address means "no page" here, and callers test it with isValid(). An entry whose
// address path ends in "/" counts as having no page.
QUrl HelpWindow::pageOf(const QModelIndex &index) const
{
    QHelpContentItem *item = contentItem(index);
    if (!item || !item->url().isValid() || item->url().path().endsWith(QLatin1Char('/')))
        return QUrl();
    return item->url();
}

// A page missing from the contents gives an invalid index, whose parent is invalid too, like the
// parent of a top-level entry. pageOf() turns these cases into an empty address.
QModelIndex HelpWindow::parentEntry(const QUrl &page) const
{
    if (!m_helpEngine)
        return QModelIndex();
    return m_helpEngine->contentWidget()->indexOf(page).parent();
}

QUrl HelpWindow::homeUrl() const
{
    if (!m_helpEngine)
        return QUrl();
    QHelpContentModel *model = m_helpEngine->contentModel();
    if (model->rowCount() < 1)
        return QUrl();
    return pageOf(model->index(0, 0));
}

// Resolves a relative address against the folder of the home page: with the home page at
// "doc/index.html", "setup.html" opens "doc/setup.html". The home page comes from the contents, so
// showHelp() and showMinimalHelp() hold back while these are being created.
void HelpWindow::setSource(const QUrl &url)
{
    QUrl address = url;
    if (url.isRelative() && m_helpEngine) {
        const QString folder = QFileInfo(homeUrl().toString()).path();
        address = QUrl(QStringLiteral("%1/%2").arg(folder, url.toString()));
    }
    ui.hvHelp->setSource(address);
}

void HelpWindow::showHome()
{
    if (m_helpEngine)
        setSource(homeUrl());
}

void HelpWindow::showHelp(const QUrl &url)
{
    if (!ui.aToggleView->isChecked())
        ui.aToggleView->trigger();
    // Kept before the test below, so that internal_contentsCreated() can open it once the contents
    // are there. Neither method clears it, so contents created again later open it again.
    m_pendingUrl = url;
    if (contentsBeingCreated())
        return;
    setSource(url);
}

void HelpWindow::showMinimalHelp(const QUrl &url)
{
    if (ui.aToggleView->isChecked())
        ui.aToggleView->trigger();
    m_pendingUrl = url;
    if (contentsBeingCreated())
        return;
    setSource(url);
}

bool HelpWindow::contentsBeingCreated() const
{
    return m_helpEngine && (m_contentsPending || m_helpEngine->contentModel()->isCreatingContents());
}

void HelpWindow::internal_contentsCreated()
{
    // Cleared before the early return, so that showHelp() stops deferring even when there is no
    // filter and nothing is opened here.
    m_contentsPending = false;
    if (!m_helpEngine || currentFilter().isEmpty())
        return;
    QHelpContentWidget *contents = m_helpEngine->contentWidget();
    contents->expand(m_helpEngine->contentModel()->index(0, 0));
    if (!m_pendingUrl.isEmpty())
        setSource(m_pendingUrl);
    else
        showHome();
    // Going back then cannot lead to pages shown before these contents were created.
    ui.hvHelp->clearHistory();
}

void HelpWindow::internal_contentWidget_pressed(const QModelIndex &index)
{
    const QUrl page = pageOf(index);
    if (page.isValid())
        setSource(page);
}

void HelpWindow::internal_indexWidget_linksActivated(const QMap<QString, QUrl> &links, const QString &keyword)
{
    UITopicChooser chooser(links, keyword, this);
    if (chooser.exec() == QDialog::Accepted)
        setSource(chooser.link());
}

void HelpWindow::internal_search()
{
    if (!m_helpEngine)
        return;
    QHelpSearchEngine *search = m_helpEngine->searchEngine();
    QStringList words =
        search->queryWidget()->searchInput().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Each word matches as a prefix unless it already holds a wildcard: "proxy set*" is searched
    // as "proxy* set*".
    for (QString &word : words) {
        if (!word.contains(QLatin1Char('*')))
            word += QLatin1Char('*');
    }
    m_lastSearch = words.join(QLatin1Char(' '));
    search->resultWidget()->show();
    search->search(m_lastSearch);
}

// Qt stacks override cursors, so m_searching allows one push per search and
// internal_searchingFinished() one pop. A repeated start would otherwise leave the wait cursor on.
void HelpWindow::internal_searchingStarted()
{
    if (m_searching)
        return;
    m_searching = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void HelpWindow::internal_searchingFinished(int hits)
{
    Q_UNUSED(hits)
    if (!m_searching)
        return;
    m_searching = false;
    QApplication::restoreOverrideCursor();
}

void HelpWindow::on_hvHelp_sourceChanged(const QUrl &url)
{
    if (!m_helpEngine)
        return;
    QHelpContentWidget *contents = m_helpEngine->contentWidget();
    QHelpContentItem *current = contentItem(contents->currentIndex());
    // An entry that already has this address stays selected, since indexOf() could pick another
    // entry of the same page.
    if (!current || current->url() != url) {
        const QModelIndex found = contents->indexOf(url);
        if (found.isValid())
            contents->setCurrentIndex(found);
        else
            contents->setCurrentIndex(QModelIndex());
    }
    // The buttons are worked out from the selected entry, so this has to follow the selection
    // above.
    updateTopicButtons();
    updateParentLink(url);
}

void HelpWindow::updateTopicButtons()
{
    const QModelIndex current = m_helpEngine ? m_helpEngine->contentWidget()->currentIndex() : QModelIndex();
    // On a first row the sibling is row -1, which is an invalid index; pageOf() gives no page for
    // it and the button is disabled. The last row works the same way for the next topic.
    ui.pbPreviousTopic->setEnabled(current.isValid() && pageOf(current.sibling(current.row() - 1, 0)).isValid());
    ui.pbNextTopic->setEnabled(current.isValid() && pageOf(current.sibling(current.row() + 1, 0)).isValid());
}

void HelpWindow::stepTopic(int delta)
{
    if (!m_helpEngine)
        return;
    QHelpContentWidget *contents = m_helpEngine->contentWidget();
    const QModelIndex current = contents->currentIndex();
    if (!current.isValid())
        return;
    const QModelIndex sibling = current.sibling(current.row() + delta, 0);
    const QUrl page = pageOf(sibling);
    if (!page.isValid())
        return;
    // Selected before the page opens, so that on_hvHelp_sourceChanged() finds the entry current
    // and leaves it.
    contents->setCurrentIndex(sibling);
    setSource(page);
}

void HelpWindow::on_pbPreviousTopic_clicked()
{
    stepTopic(-1);
}

void HelpWindow::on_pbNextTopic_clicked()
{
    stepTopic(1);
}

// Starts from the page in the viewer, not from the selected entry.
bool HelpWindow::hasParentNode() const
{
    return pageOf(parentEntry(ui.hvHelp->source())).isValid();
}

void HelpWindow::goToParentNode()
{
    const QUrl page = pageOf(parentEntry(ui.hvHelp->source()));
    if (page.isValid())
        setSource(page);
}

void HelpWindow::updateParentLink(const QUrl &page)
{
    if (!pageOf(parentEntry(page)).isValid())
        ui.hvHelp->removeLinksTo(HelpViewer::parentTopicAddress());
}
