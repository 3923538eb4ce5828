#ifndef WEBIMPORTWIDGET_H
#define WEBIMPORTWIDGET_H

#include "abstractsearchresult.h"
#include "searchengine.h"
#include "searchwidgetsettings.h"
#include "ui_webimportwidget.h"
#include "webimportwindowinterface.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <QWidget>

class BarcodeSound;
class GuiProxy;
class MobileBarcodeScanner;
class QActionGroup;
class QComboBox;
class QMenu;
class QNetworkAccessManager;
class SearchResultProxyModel;
class SearchWidgetModel;
class StylizedButton;
class UserSettings;
class WebImporter;
class WebPictureLoader;

// The web import window of the open collection: the user searches the online databases the
// settings enable (by words, or by a code typed, scanned with a keyboard wedge, the mobile
// service or the camera), picks results into the list of items to import, each into a mask
// that can hold it, and imports them with their pictures as one creation that Undo takes back.
// Its country, geometry, presentation and column widths are the collection's search settings.
//
// One search at a time. The drivers wait for their replies in local event loops: the window
// ends (forceClose) only once the search under way has returned.
class WebImportWidget : public QWidget, public WebImportWindowInterface, private Ui::WebImportWidget
{
    Q_OBJECT
public:
    WebImportWidget(GuiProxy *proxy, SearchWidgetSettings *settings, QWidget *mainWindow,
                    const QString &preferedThematic);
    ~WebImportWidget() override;

    // Hands the controller the maker of its window and the answer to which masks the web can
    // fill.
    static void install(GuiProxy *proxy);

    // WebImportWindowInterface
    QWidget *widget() override { return this; }
    void importEAN13(const QString &code, bool startNow) override;
    QStringList importedTables() const override { return m_importedTables; }
    void saveSettings() override;
    void forceClose() override;

    // Pictures and the mobile service's polls go through this manager (the program's by default).
    void setNetworkAccessManager(QNetworkAccessManager *manager);

    // The text search of the chosen driver, category, country and criteria, for that page.
    void searchTextByPage(int page);
    // What a search would send now for those words and that page.
    SearchEngine::Query textQuery(const QString &words, int page) const;

    SearchEngine *engine() const { return m_engine; }
    // The rows of the last search are still being handed to the views.
    bool isListing() const { return m_listing.running; }
    // The most rows one turn of the event loop makes ready for the views, and the fewest one
    // batch hands them.
    static constexpr int listingBatch = 512;
    // The most rows one batch hands them: the views take a batch in one go.
    static constexpr int maximumListingBatch = 4096;
    // The most page buttons shown: those around the current page.
    static constexpr int maximumPageButtons = 20;
    // The most pictures fetched for the rows of one search (those of the first rows).
    static constexpr int maximumPicturesListed = 200;
    SearchWidgetModel *resultModel() const { return m_model; }
    SearchResultProxyModel *shownResults() const { return m_proxyModel; }
    QTreeView *resultList() const { return tvResults; }
    QListView *resultGrid() const { return lvResults; }
    QTreeWidget *importList() const { return twImport; }
    QLineEdit *keywordEdit() const { return leKeywords; }
    QComboBox *backendCombo() const { return cbBackend; }
    QComboBox *categoryCombo() const { return cbCategory; }
    QComboBox *countryCombo() const { return cbCountry; }
    QToolButton *criteriaButton() const { return tbCriteria; }
    StylizedButton *searchButton() const { return bSearch; }
    StylizedButton *stopButton() const { return bStop; }
    StylizedButton *scanButton() const { return bScan; }
    StylizedButton *addButton() const { return bAdd; }
    StylizedButton *removeButton() const { return bRemove; }
    StylizedButton *importButton() const { return m_importButton; }
    QToolButton *listViewButton() const { return tbListView; }
    QToolButton *gridViewButton() const { return tbGridView; }
    QList<StylizedButton *> pageButtons() const { return m_pageButtons; }
    QList<QComboBox *> filterCombos() const { return m_filterCombos; }
    QString errorText() const { return wError->isVisible() || !lError->text().isEmpty() ? lError->text() : QString(); }
    QString statusText() const { return lStatus->text(); }
    QStringList queuedCodes() const { return m_codes; }
    MobileBarcodeScanner *mobileScanner() const { return m_scanner; }
    WebImporter *importer() const { return m_importer; }
    BarcodeSound *sound() const { return m_sound; }
    // The masks of the collection that can hold the result of that driver.
    QStringList targetMasks(const AbstractSearchResult &result) const;

signals:
    // An import wrote records (importedTables() names where).
    void importFinished();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Choices.
    void fillBackends();
    void backend_changed();
    void category_changed();
    void fillCountries();
    void fillCriteria();
    AbstractSearchDriver *currentDriver() const;
    QString currentThematic() const;
    QSet<QString> tickedCriteria() const;
    void criteria_triggered(QAction *action);
    void engine_driversChanged();
    void restoreSettings();
    void setViewType(int type);
    // The author, date and source columns widen to show their heading and values whole.
    void fitResultColumns();

    // Searches and results (webimportwidget_search.cpp).
    void search_clicked();
    void stop_clicked();
    void goToPage(int page);
    void runTextQuery(const SearchEngine::Query &query);
    void engine_queryStarted(const SearchEngine::Query &query);
    void engine_queryFinished(const AbstractSearchResult::List &results, int pageCount, bool stopped);
    void engine_error(const QString &driverName, const QString &text);
    void showError(const QString &text);
    void showPages(int count, int current);
    void listNextBatch(int generation);
    void finishListing();
    void stopListing();
    // The driver's filters, each with the values the listed rows have for it.
    void fillFilters(const AbstractSearchDriver *driver, const QVector<QSet<QString>> &valuesOfFilters);
    void pictures_loaded(const QUrl &url, const QImage &image);
    void updateButtons();

    // The import list and the import (webimportwidget_import.cpp).
    void add_clicked();
    void remove_clicked();
    void import_clicked();
    void importer_finished(bool imported, const QStringList &tables);
    QList<int> chosenResultRows() const;
    bool addToImportList(const AbstractSearchResult &result, const QUrl &pictureUrl);
    QString defaultTarget(const QStringList &masks, const AbstractSearchResult &result) const;

    // Codes (webimportwidget_barcodes.cpp).
    void processCodes();
    void scan_toggled(bool on);
    void scanner_barcodesReceived(const QStringList &codes);
    void scanner_error(const QString &text);
    void updateQueueLabel();

    QPointer<GuiProxy> m_proxy;
    QPointer<SearchWidgetSettings> m_settings;
    QString m_preferedThematic;
    QString m_preferedTable;
    SearchEngine *m_engine = nullptr;
    SearchWidgetModel *m_model = nullptr;
    SearchResultProxyModel *m_proxyModel = nullptr;
    WebPictureLoader *m_pictures = nullptr;
    WebImporter *m_importer = nullptr;
    MobileBarcodeScanner *m_scanner = nullptr;
    BarcodeSound *m_sound = nullptr;
    StylizedButton *m_importButton = nullptr;
    StylizedButton *m_closeButton = nullptr;
    QMenu *m_criteriaMenu = nullptr;
    QActionGroup *m_criteriaGroup = nullptr;
    QList<StylizedButton *> m_pageButtons;
    QList<QComboBox *> m_filterCombos;
    SearchEngine::Query m_lastTextQuery;
    // The messages of the search under way or last run.
    QStringList m_errors;
    // The results being listed, from the next to hand over.
    struct Listing {
        AbstractSearchResult::List results;
        int next = 0;
        int pageCount = 0;
        QString code;
        QPointer<AbstractSearchDriver> driver;
        QVector<QSet<QString>> filterValues;
        QSet<QUrl> pictures;
        // Rows ready for the views, and their pictures' addresses.
        AbstractSearchResult::List batch;
        QList<QUrl> batchPictures;
        bool running = false;
    };
    Listing m_listing;
    int m_listingGeneration = 0;
    int m_currentPage = 0;
    int m_country = 225;
    QStringList m_codes;
    QString m_codeUnderWay;
    QStringList m_importedTables;
    bool m_forced = false;
    bool m_ending = false;
    bool m_geometryRestored = false;
};

#endif // WEBIMPORTWIDGET_H
