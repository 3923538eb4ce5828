// The web import window's searches: the query of the words typed, the results with their
// pictures, pages and filters, the errors of the services.
#include "webimportwidget.h"

#include "barcodeutil.h"
#include "searchresultproxymodel.h"
#include "searchwidgetmodel.h"
#include "stylizedbutton.h"
#include "webimporter.h"
#include "webpictureloader.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

void WebImportWidget::search_clicked()
{
    if (m_engine->isBusy() || m_ending)
        return;
    const QString words = leKeywords->text().trimmed();
    if (words.isEmpty())
        return;
    // Digits of a code are looked up as a code, wherever they come from.
    const QString code = BarcodeUtil::normalizedCode(words);
    if (!code.isEmpty()) {
        importEAN13(code, true);
        return;
    }
    searchTextByPage(1);
}

SearchEngine::Query WebImportWidget::textQuery(const QString &words, int page) const
{
    const AbstractSearchDriver *driver = currentDriver();
    const int country = cbCountry->currentIndex() >= 0 ? cbCountry->currentData().toInt() : m_country;
    return {{AbstractSearchDriver::SearchTypeKey, 1},
            {AbstractSearchDriver::KeywordKey, words},
            {AbstractSearchDriver::PageKey, page},
            {AbstractSearchDriver::CountryKey, country},
            {AbstractSearchDriver::CriteriaKey, QVariant::fromValue(tickedCriteria())},
            {AbstractSearchDriver::ThematicKey, currentThematic()},
            {AbstractSearchDriver::BackendIdKey, driver ? driver->type() : -1}};
}

void WebImportWidget::searchTextByPage(int page)
{
    if (m_engine->isBusy() || m_ending)
        return;
    runTextQuery(textQuery(leKeywords->text().trimmed(), page));
}

void WebImportWidget::goToPage(int page)
{
    // Another page of the same search keeps its words and choices.
    if (m_lastTextQuery.isEmpty())
        return;
    SearchEngine::Query query = m_lastTextQuery;
    query.insert(AbstractSearchDriver::PageKey, page);
    runTextQuery(query);
}

void WebImportWidget::runTextQuery(const SearchEngine::Query &query)
{
    if (m_engine->isBusy() || m_ending || query.value(AbstractSearchDriver::KeywordKey).toString().isEmpty())
        return;
    const int page = query.value(AbstractSearchDriver::PageKey).toInt();
    m_lastTextQuery = query;
    m_currentPage = page;
    m_codeUnderWay.clear();
    if (!m_engine->search(query))
        showError(tr("No search service is ready."));
}

void WebImportWidget::stop_clicked()
{
    m_engine->stop();
}

void WebImportWidget::engine_queryStarted(const SearchEngine::Query &query)
{
    Q_UNUSED(query)
    // The rows of the search before are no more to come.
    stopListing();
    m_errors.clear();
    lError->clear();
    wError->hide();
    lStatus->setText(m_codeUnderWay.isEmpty() ? tr("Searching...") : tr("Looking %1 up...").arg(m_codeUnderWay));
    updateButtons();
}

void WebImportWidget::engine_queryFinished(const AbstractSearchResult::List &results, int pageCount, bool stopped)
{
    if (m_ending) {
        // The window was ended while the driver waited.
        deleteLater();
        return;
    }
    const QString code = m_codeUnderWay;
    m_codeUnderWay.clear();
    m_pictures->abortAll();
    stopListing();
    if (stopped) {
        m_model->clear();
        fillFilters(nullptr, {});
        showPages(0, 0);
        lStatus->setText(tr("The search was stopped."));
        updateButtons();
        QTimer::singleShot(0, this, &WebImportWidget::processCodes);
        return;
    }
    // A long list is handed to the views in batches, the event loop running between them.
    m_listing.results = results;
    m_listing.pageCount = pageCount;
    m_listing.code = code;
    m_listing.driver = code.isEmpty() ? currentDriver() : nullptr;
    if (m_listing.driver)
        m_listing.filterValues.resize(m_listing.driver->filters().size());
    m_listing.running = true;
    m_model->clear();
    m_model->reserve(results.size());
    m_proxyModel->clearRoleFilters();
    fillFilters(nullptr, {});
    listNextBatch(++m_listingGeneration);
}

void WebImportWidget::listNextBatch(int generation)
{
    // A new search, or the window ending, dropped this list.
    if (generation != m_listingGeneration || !m_listing.running)
        return;
    QElapsedTimer slice;
    slice.start();
    AbstractSearchResult::List &batch = m_listing.batch;
    QList<QUrl> &pictures = m_listing.batchPictures;
    const QList<SearchResultFilter> filters =
        m_listing.driver ? m_listing.driver->filters() : QList<SearchResultFilter>();
    for (int prepared = 0; m_listing.next < m_listing.results.size() && prepared < listingBatch &&
                           (prepared == 0 || slice.elapsed() < AbstractSearchDriver::sliceMs);
         ++prepared) {
        const AbstractSearchResult &result = m_listing.results.at(m_listing.next++);
        const AbstractSearchDriver *driver =
            m_engine->driver(result.variantTreeValue(QStringLiteral("#BackendType")).toInt());
        const QUrl url = driver ? driver->pixmapUrl(result) : QUrl();
        pictures.append(WebPictureLoader::isAccepted(url) ? url : QUrl());
        for (int i = 0; i < filters.size(); ++i) {
            const QString value = SearchWidgetModel::roleValue(result, filters.at(i).role).toString();
            if (!value.isEmpty())
                m_listing.filterValues[i].insert(value);
        }
        batch.append(result);
    }
    // The views lay every row out again for each batch: the batches grow with the list, so that
    // a long one is laid out a few times only, up to what the model and the views take in one
    // turn.
    const bool done = m_listing.next >= m_listing.results.size();
    if (done || batch.size() >= qBound(listingBatch, m_model->rowCount() / 4, maximumListingBatch)) {
        m_model->appendResults(batch, pictures);
        // Each picture once, rows listed later showing one that came already; a reply may name
        // thousands: those of the first rows, the others come with the import.
        for (const QUrl &url : qAsConst(pictures)) {
            if (!url.isEmpty() && m_listing.pictures.size() < maximumPicturesListed &&
                !m_listing.pictures.contains(url)) {
                m_listing.pictures.insert(url);
                m_pictures->load(url);
            }
        }
        batch.clear();
        pictures.clear();
    }
    if (!done) {
        QTimer::singleShot(0, this, [this, generation] { listNextBatch(generation); });
        return;
    }
    if (m_model->rowCount() > maximumListingBatch) {
        // A long list is laid out in the turn of its last rows, and its columns fitted, filters
        // filled and pages shown in the next: all in one turn would hold the event loop.
        if (tvResults->isVisible())
            tvResults->doItemsLayout();
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == m_listingGeneration && m_listing.running)
                finishListing();
        });
        return;
    }
    finishListing();
}

void WebImportWidget::finishListing()
{
    Listing listing = std::move(m_listing);
    m_listing = Listing();
    const AbstractSearchResult::List &results = listing.results;
    fillFilters(listing.driver, listing.filterValues);
    // A code's look-up has one page; a search of words as many as its driver offers.
    const int pages = listing.driver && !results.isEmpty() ? listing.driver->limitPageCount(listing.pageCount) : 0;
    showPages(pages, m_currentPage);
    const QString &code = listing.code;
    if (!code.isEmpty() && results.size() == 1) {
        addToImportList(results.first(), m_model->pictureUrl(0));
        lStatus->setText(tr("%1 was found and added to the items to import.").arg(code));
    } else if (!code.isEmpty()) {
        lStatus->setText(results.isEmpty()
                             ? tr("Nothing was found for %1.").arg(code)
                             : tr("%n result(s) for %1: choose the one to import.", "", results.size()).arg(code));
    } else {
        lStatus->setText(tr("%n result(s)", "", results.size()));
    }
    fitResultColumns();
    updateButtons();
    QTimer::singleShot(0, this, &WebImportWidget::processCodes);
    m_model->dropLater(std::move(listing.results));
}

void WebImportWidget::stopListing()
{
    ++m_listingGeneration;
    m_model->dropLater(std::move(m_listing.results));
    m_listing = Listing();
}

void WebImportWidget::engine_error(const QString &driverName, const QString &text)
{
    // Every message of the search, each once: what happened on the network, then what the
    // service or the reply said.
    const QString line = QStringLiteral("%1: %2").arg(driverName, text);
    if (m_errors.contains(line))
        return;
    m_errors << line;
    showError(m_errors.join(QLatin1Char('\n')));
}

void WebImportWidget::showError(const QString &text)
{
    // A service's own words, shown as they are written, never as markup.
    lError->setText(text.left(2000));
    wError->setVisible(!text.isEmpty());
}

void WebImportWidget::showPages(int count, int current)
{
    // A page button may be the one whose click brought these results.
    for (StylizedButton *button : qAsConst(m_pageButtons)) {
        button->hide();
        button->deleteLater();
    }
    m_pageButtons.clear();
    auto *layout = wPageButtons->layout();
    // A reply may claim any number of pages: a button for each of those around the current
    // page, at most maximumPageButtons.
    const int first = qMax(1, qMin(current - maximumPageButtons / 2, count - maximumPageButtons + 1));
    const int last = qMin(count, first + maximumPageButtons - 1);
    for (int page = first; page <= last; ++page) {
        auto *button = new StylizedButton(wPageButtons);
        button->loadTheme(QStringLiteral(":/searchengine/pages"));
        button->setText(QString::number(page));
        button->setCheckable(true);
        button->setChecked(page == current);
        button->setAdjustToContents(true);
        layout->addWidget(button);
        button->show();
        connect(button, &QAbstractButton::clicked, this, [this, page] {
            goToPage(page);
            // The page shown stays checked, also when no search could start.
            for (StylizedButton *other : qAsConst(m_pageButtons))
                other->setChecked(other->text() == QString::number(m_currentPage));
        });
        m_pageButtons.append(button);
    }
    wPages->setVisible(true);
    lPages->setVisible(count > 0);
}

void WebImportWidget::fillFilters(const AbstractSearchDriver *driver, const QVector<QSet<QString>> &valuesOfFilters)
{
    for (QComboBox *combo : qAsConst(m_filterCombos)) {
        combo->hide();
        combo->deleteLater();
    }
    m_filterCombos.clear();
    if (!driver || m_model->rowCount() == 0)
        return;
    auto *layout = qobject_cast<QHBoxLayout *>(wFilters->layout());
    int place = 0;
    const QList<SearchResultFilter> filters = driver->filters();
    for (int f = 0; f < filters.size(); ++f) {
        const SearchResultFilter &filter = filters.at(f);
        QStringList values = valuesOfFilters.value(f).values();
        values.sort(Qt::CaseInsensitive);
        auto *combo = new QComboBox(wFilters);
        combo->setToolTip(filter.label);
        combo->addItem(filter.label, QString());
        for (const QString &value : qAsConst(values))
            combo->addItem(value, value);
        const int role = filter.role;
        const int column = filter.column;
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, combo, role, column] {
            m_proxyModel->setRoleFilter(role, column, combo->currentData().toString());
        });
        layout->insertWidget(place++, combo);
        combo->show();
        m_filterCombos.append(combo);
    }
}

void WebImportWidget::pictures_loaded(const QUrl &url, const QImage &image)
{
    m_model->setPicture(url, image);
    // An item waiting to be imported shows it too.
    for (int i = 0; i < twImport->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = twImport->topLevelItem(i);
        if (item->data(0, SearchWidgetModel::PictureUrlRole).toUrl() == url)
            item->setIcon(
                0, QIcon(QPixmap::fromImage(image.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
    }
}

void WebImportWidget::updateButtons()
{
    const bool busy = m_engine->isBusy();
    const bool importing = m_importer && m_importer->isRunning();
    bSearch->setEnabled(!busy && !importing && cbBackend->count() > 0);
    bStop->setEnabled(busy);
    leKeywords->setEnabled(!importing);
    bAdd->setEnabled(!importing && tvResults->selectionModel()->hasSelection());
    bRemove->setEnabled(!importing && !twImport->selectedItems().isEmpty());
    m_importButton->setEnabled(!busy && !importing && twImport->topLevelItemCount() > 0);
}
