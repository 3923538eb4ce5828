/*
 * Builds the help dialog around a help engine and keeps its tabs, page view and language filter in
 * step with that engine. The constructor wires the actions, which outlive any collection, then
 * calls setCollectionFile, which drops the old engine and tabs, makes new ones and connects them
 * before setupData starts to fill them. A language change comes in through changeEvent and makes
 * retranslate choose the filter again and repeat the last search. setFullView switches between
 * tabs beside the page and the page alone. The static functions share s_instance, the single
 * window.
 */
#include "helpwindow.h"

#include "helpenginefilters.h"
#include "helpsearchtranslator.h"
#include "manualcompiler.h"

#include "bwlocalization.h"

#include <QDir>
#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QVBoxLayout>

QPointer<HelpWindow> HelpWindow::s_instance;

HelpWindow::HelpWindow(const QString &collectionFile, QWidget *parent) : QDialog(parent)
{
    HelpSearchTranslator::install();
    ui.setupUi(this);
    // As the layout's menu bar, the tool bar spans the full width above the contents, outside the
    // margins set next.
    layout()->setMenuBar(ui.toolBar);
    layout()->setContentsMargins(5, 5, 5, 5);
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion"))) {
        // setStyle does not take ownership; with the tool bar as parent, the style is deleted
        // along with it.
        style->setParent(ui.toolBar);
        ui.toolBar->setStyle(style);
    }
    ui.toolBar->setStyleSheet(QStringLiteral(".QToolBar{ border: 0; }"));

    // Push buttons in a dialog are auto-default: Return in the find field, meant to search, would
    // also press Close.
    if (QPushButton *close = ui.dbbButtons->button(QDialogButtonBox::Close))
        close->setAutoDefault(false);
    ui.layoutWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // copyAvailable reports only changes, so the start without a selection has to be set by hand.
    ui.aCopy->setEnabled(false);
    // The three tab titles fit the 250 pixels of the full view.
    QFont tabFont = ui.twDocks->tabBar()->font();
    tabFont.setPixelSize(12);
    ui.twDocks->tabBar()->setFont(tabFont);
    ui.wFind->hide();
    ui.lFind->hide();
    QPalette wrapped = ui.lFind->palette();
    wrapped.setColor(QPalette::Active, QPalette::WindowText, QColor(255, 0, 12));
    wrapped.setColor(QPalette::Inactive, QPalette::WindowText, QColor(255, 0, 12));
    wrapped.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    ui.lFind->setPalette(wrapped);

    HelpViewer *view = ui.hvHelp;
    connect(view, &HelpViewer::backwardAvailable, ui.aPrevious, &QAction::setEnabled);
    connect(view, &HelpViewer::forwardAvailable, ui.aNext, &QAction::setEnabled);
    connect(ui.aPrevious, &QAction::triggered, view, &HelpViewer::backward);
    connect(ui.aNext, &QAction::triggered, view, &HelpViewer::forward);
    connect(ui.aHome, &QAction::triggered, this, &HelpWindow::showHome);
    connect(ui.aCopy, &QAction::triggered, view, &HelpViewer::copy);
    connect(view, &HelpViewer::copyAvailable, ui.aCopy, &QAction::setEnabled);
    // Connected directly, zoomIn would receive the signal's checked flag as its range; the lambda
    // keeps the default step of 0.1. The same holds for zoomOut.
    connect(ui.aZoomIn, &QAction::triggered, view, [view] { view->zoomIn(); });
    connect(ui.aZoomOut, &QAction::triggered, view, [view] { view->zoomOut(); });
    connect(ui.aZoomReset, &QAction::triggered, view, &HelpViewer::resetZoom);
    connect(ui.tbFindNext, &QToolButton::clicked, this, &HelpWindow::findNext);
    connect(ui.leFind, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
    connect(ui.leFind, &QLineEdit::textChanged, this, &HelpWindow::findCurrentText);
    connect(ui.tbFindPrevious, &QToolButton::clicked, this, &HelpWindow::findPrevious);
    connect(ui.aToggleView, &QAction::triggered, this, &HelpWindow::setFullView);
    connect(view, &HelpViewer::parentTopicRequested, this, &HelpWindow::goToParentNode);
    // Not on the tool bar: reached by their shortcuts.
    addAction(ui.aFind);
    addAction(ui.aCopy);

    setCollectionFile(collectionFile);
}

HelpWindow::~HelpWindow() = default;

HelpWindow *HelpWindow::instance(const QString &collectionFile, QWidget *parent)
{
    // The QPointer turns null when the window is deleted, so the next call builds a new window
    // instead of returning a dead one.
    if (!s_instance)
        s_instance = new HelpWindow(collectionFile, parent);
    return s_instance;
}

bool HelpWindow::hasInstance()
{
    return !s_instance.isNull();
}

HelpWindow *HelpWindow::existingInstance()
{
    return s_instance;
}

bool HelpWindow::showTopic(const QString &alias)
{
    if (!s_instance)
        return false;
    s_instance->showMinimalHelp(QUrl(ManualCompiler::pageForAlias(alias)));
    return true;
}

void HelpWindow::setCollectionFile(const QString &collectionFile)
{
    // The view keeps no pointer to an engine that is gone.
    ui.hvHelp->setHelpEngine(nullptr);
    delete m_helpEngine;
    m_helpEngine = nullptr;
    // A rebuild begun by the deleted engine can no longer report its end, so its flag is cleared
    // here.
    m_contentsPending = false;
    while (ui.twDocks->count() > 0) {
        QWidget *page = ui.twDocks->widget(0);
        ui.twDocks->removeTab(0);
        // removeTab only takes the page off the tab widget; deleting it also frees the widgets
        // laid out in it.
        delete page;
    }
    m_contentsTab = m_indexTab = m_searchTab = nullptr;
    if (collectionFile.isEmpty())
        return;

    m_helpEngine = new QHelpEngine(QFileInfo::exists(collectionFile) ? collectionFile : QString(), this);
    // Keeps the engine on its older custom filters, chosen by name, instead of QHelpFilterEngine.
    m_helpEngine->setUsesFilterEngine(false);
    ui.hvHelp->setHelpEngine(m_helpEngine);

    m_contentsTab = createContentsTab();
    m_indexTab = createIndexTab();
    m_searchTab = createSearchTab();
    ui.twDocks->addTab(m_contentsTab, tr("Summary"));
    ui.twDocks->addTab(m_indexTab, tr("Index"));
    ui.twDocks->addTab(m_searchTab, tr("Search"));

    QHelpSearchEngine *search = m_helpEngine->searchEngine();
    connect(search->queryWidget(), &QHelpSearchQueryWidget::search, this, &HelpWindow::internal_search);
    connect(search, &QHelpSearchEngine::searchingFinished, this, &HelpWindow::internal_searchingFinished);
    connect(search, &QHelpSearchEngine::searchingStarted, this, &HelpWindow::internal_searchingStarted);
    connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this, &HelpWindow::setSource);
    QHelpContentWidget *contents = m_helpEngine->contentWidget();
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::setSource);
    connect(contents, &QHelpContentWidget::pressed, this, &HelpWindow::internal_contentWidget_pressed);
    QHelpIndexWidget *index = m_helpEngine->indexWidget();
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink &document, const QString &) { setSource(document.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink> &documents, const QString &keyword) {
                // The slot takes a map from title to page: the links arrive sorted by title, and
                // of several documents with the same title the last one stays.
                QMap<QString, QUrl> links;
                for (const QHelpLink &document : documents)
                    links.insert(document.title, document.url);
                internal_indexWidget_linksActivated(links, keyword);
            });
    // Connected before setupData, which sets off the building of the contents: a later connection
    // could miss the start and leave m_contentsPending false during the rebuild.
    connect(m_helpEngine->contentModel(), &QHelpContentModel::contentsCreationStarted, this,
            [this] { m_contentsPending = true; });
    connect(m_helpEngine->contentModel(), &QHelpContentModel::contentsCreated, this,
            &HelpWindow::internal_contentsCreated);

    // The search index is made from the registered help files, so it is refreshed only after a
    // successful setup. A failed one leaves engine and tabs in place and only warns.
    if (!m_helpEngine->setupData())
        qWarning("%s", qPrintable(QStringLiteral("\"HelpWindow :: Can't setup data %1\"").arg(collectionFile)));
    else
        search->reindexDocumentation();
}

QWidget *HelpWindow::createContentsTab()
{
    auto *page = new QWidget(ui.twDocks);
    QFont font = page->font();
    font.setPixelSize(11);
    page->setFont(font);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    // The engine creates this widget at the first request and returns the same one later, so
    // setCollectionFile can still connect to it. The layout makes the page its parent, and it goes
    // when the page is deleted.
    layout->addWidget(m_helpEngine->contentWidget());
    return page;
}

QWidget *HelpWindow::createIndexTab()
{
    auto *page = new QWidget(ui.twDocks);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    auto *label = new QLabel(tr("Look for:"), page);
    auto *edit = new QLineEdit(page);
    edit->setObjectName(QStringLiteral("leIndexFilter"));
    QHelpIndexWidget *index = m_helpEngine->indexWidget();
    // filterIndices has a second, defaulted parameter that textChanged doesn't supply, hence the
    // lambda. With the index as context, the connection ends when that widget does.
    connect(edit, &QLineEdit::textChanged, index, [index](const QString &text) { index->filterIndices(text); });
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(index);
    return page;
}

QWidget *HelpWindow::createSearchTab()
{
    auto *page = new QWidget(ui.twDocks);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    QHelpSearchEngine *search = m_helpEngine->searchEngine();
    // Only the line and its search button: the toolkit's own way of the small query form.
    search->queryWidget()->setCompactMode(true);
    layout->addWidget(search->queryWidget());
    layout->addWidget(search->resultWidget(), 1);
    // The toolkit's page says the search matched nothing whenever the language changes: hidden
    // until a search is asked for, the query line staying on top.
    search->resultWidget()->hide();
    layout->addStretch();
    // The words belonged to the former collection; kept, they would be searched in the new one at
    // the next language change.
    m_lastSearch.clear();
    return page;
}

void HelpWindow::setSourcePath(const QString &path)
{
    m_sourcePath = path;
    ui.aCompile->setVisible(!path.isEmpty() && QFileInfo(path).isDir());
}

void HelpWindow::setOutputPath(const QString &path)
{
    m_outputPath = path;
    if (!path.isEmpty())
        QDir().mkpath(path);
}

QString HelpWindow::currentFilter() const
{
    return HelpEngineFilters::currentFilter(m_helpEngine);
}

void HelpWindow::setCurrentFilter(const QString &filter)
{
    HelpEngineFilters::setCurrentFilter(m_helpEngine, filter);
}

QStringList HelpWindow::customFilters() const
{
    return HelpEngineFilters::customFilters(m_helpEngine);
}

QByteArray HelpWindow::saveSplitterState() const
{
    return ui.splitter->saveState();
}

bool HelpWindow::restoreSplitterState(const QByteArray &state)
{
    return ui.splitter->restoreState(state);
}

void HelpWindow::setFullView(bool fullView)
{
    // The action's check mark holds the state. When it differs from the wanted view, trigger()
    // flips it and its signal calls this function again, now with both equal, and that inner call
    // does the work. So setFullView(false) on a checked action unchecks it, and the nested
    // setFullView(false) hides the tabs.
    if (fullView != ui.aToggleView->isChecked()) {
        ui.aToggleView->trigger();
        return;
    }
    m_fullView = fullView;
    const bool shown = ui.aToggleView->isChecked();
    // These stay as they are in both views. aCompile is among them because setSourcePath alone
    // decides whether it is visible.
    const QList<QAction *> kept{ui.aPrevious, ui.aNext, ui.aFind, ui.aToggleView, ui.aCompile};
    for (QAction *action : ui.toolBar->actions()) {
        if (!kept.contains(action))
            action->setVisible(shown);
    }
    ui.twDocks->setVisible(shown);
    adjustViewGeometry();
}

void HelpWindow::adjustViewGeometry()
{
    const int left = m_fullView ? 250 : 0;
    // The target of 850 by 540 includes the window frame, but resize() sets the inside: a frame
    // adding 16 by 39 leaves 834 by 501. Before the window has a frame the difference is zero.
    const QSize decoration = frameGeometry().size() - geometry().size();
    resize(850 - decoration.width(), 540 - decoration.height());
    // The splitter is narrower than the window by the layout's margins: the page takes the
    // rest, so the tabs keep their 250 pixels.
    layout()->activate();
    // In full view, a splitter 840 wide with a handle of 5 leaves 840 - 5 - 250 = 585 for the
    // page. The lower bound of 0 covers a splitter narrower than the tabs.
    const int right = qMax(0, ui.splitter->width() - ui.splitter->handleWidth() - left);
    ui.splitter->setSizes({left, right});
}

void HelpWindow::retranslate()
{
    const QString shortName = ManualCompiler::applicationShortName().first;
    const QStringList filters = customFilters();
    // Tried in this order: the interface language's filter, the English one, then the first the
    // collection has. value(0) gives an empty name when there are no filters, where an index would
    // be out of range.
    QString filter = QStringLiteral("%1 %2").arg(shortName, BwLocalization::currentLanguage());
    if (!filters.contains(filter))
        filter = QStringLiteral("%1 en").arg(shortName);
    if (!filters.contains(filter))
        filter = filters.value(0);
    ui.retranslateUi(this);
    // The tabs are added in code, so retranslateUi doesn't reach their titles. Without a
    // collection there are no tabs, and setTabText ignores the missing index.
    ui.twDocks->setTabText(0, tr("Summary"));
    ui.twDocks->setTabText(1, tr("Index"));
    ui.twDocks->setTabText(2, tr("Search"));
    // Set before the search is repeated, so that it runs under the newly chosen filter.
    setCurrentFilter(filter);
    // The results shown were the former language's pages.
    if (m_helpEngine && !m_lastSearch.isEmpty())
        m_helpEngine->searchEngine()->search(m_lastSearch);
}

void HelpWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void HelpWindow::showEvent(QShowEvent *event)
{
    // Emitted before the flag is cleared, so receivers get true once in the window's life. Show
    // events also come when a minimized window is restored, so the signal can repeat, then with
    // false.
    emit aboutToShow(m_firstShow);
    m_firstShow = false;
    QDialog::showEvent(event);
}

void HelpWindow::hideEvent(QHideEvent *event)
{
    emit aboutToHide();
    QDialog::hideEvent(event);
}
