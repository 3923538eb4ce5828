/*
 * Lets the user set up, generate, preview and upload a collection's web site. The pages edit
 * m_settings, a working copy that applySettings() writes back to the collection's record. A run
 * goes from startGeneration() through the builder's thread to onPreviewFinished(), which either
 * refreshes the preview or hands over to publishWebFiles() and the publisher's thread, ending in
 * onPublishFinished(). m_builder and m_publisher are set while their stage runs, and that keeps
 * the dialog from closing. The log, the web view and the message label take turns in the screen of
 * the phone picture.
 */
#include "webpublicationdialog.h"

#include "bweventfilter.h"
#include "collectionspace.h"
#include "collectionspacedata.h"
#include "controllersitefiltersource.h"
#include "debuglog.h"
#include "dialogseam.h"
#include "gui_actionfilter.h"
#include "gui_collection.h"
#include "guiproxy.h"
#include "htmlcollectionbuilder.h"
#include "htmlcollectionpublisher.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "ui_webpublicationdialog.h"
#include "urlregistry.h"
#include "webpreview.h"
#include "websynchrolist.h"
#include "widgetexporthtmlsettings.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>
#include <QMovie>
#include <QOpenGLContext>
#include <QPlainTextEdit>
#include <QQuickWindow>
#include <QSaveFile>
#include <QTabBar>

#include <dlfcn.h>
#include <unistd.h>

namespace
{

// The preview's library sits beside this one, in the build tree as where the program is installed.
QString webPreviewLibraryPath()
{
    // dladdr() names the loaded binary that holds this function's address, so the folder found
    // does not depend on the working directory.
    Dl_info info;
    // The bare name leaves the search to the system's library paths. In both cases QLibrary adds
    // the platform's prefix and suffix.
    if (!dladdr(reinterpret_cast<void *>(&webPreviewLibraryPath), &info) || !info.dli_fname)
        return QStringLiteral("tarvisk_webpreview");
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QStringLiteral("/tarvisk_webpreview");
}

} // namespace

WebPublicationDialog::WebPublicationDialog(QWidget *parent, GuiProxy *proxy)
    : QDialog(parent), ui(std::make_unique<Ui::WebPublicationPropertyDialog>()), m_proxy(proxy)
{
    ui->setupUi(this);
    // The four tab captions share the form's fixed width: the small size of its other captions.
    if (auto *tabs = ui->widget_pub_settings->findChild<QTabBar *>()) {
        QFont small = tabs->font();
        small.setPixelSize(11);
        tabs->setFont(small);
    }
    CollectionSpaceData *data = proxy ? proxy->collectionSpaceData() : nullptr;
    if (data) {
        m_record = data->publicationSettings();
        // The copy is made before the pages get their pointer to m_settings below, so they start
        // from the stored values.
        m_settings.copyFrom(m_record);
    }
    m_logView = new QPlainTextEdit(this);
    m_logView->setReadOnly(true);
    m_logView->setObjectName(QStringLiteral("log_view"));
    m_logView->hide();
    // Also makes m_previewMessage, which fitPreviewIntoPhone() and refreshPreview() use without a
    // check, so it has to come before them.
    createWebPreview();
    // Turns beside Abort while the site is generated or uploaded.
    m_loading = new QLabel(this);
    m_loading->setObjectName(QStringLiteral("label_loading"));
    m_loading->setFixedSize(24, 24);
    m_loading->setMovie(new QMovie(QStringLiteral(":/io/loading.gif"), QByteArray(), m_loading));
    ui->horizontalLayout_2->insertWidget(1, m_loading);
    // Both pages get a pointer to the same working copy, not to the record.
    ui->page_pub_settings->setSettings(proxy, &m_settings);
    ui->widget_template->setSettings(proxy, &m_settings);
    fillFilters();

    const struct {
        StylizedButton *button;
        const char *theme;
    } themes[] = {{ui->bt_preview, ":/html_export/button-preview-theme"},
                  {ui->bt_publish, ":/html_export/button-publish-theme"},
                  {ui->bt_visit, ":/html_export/button-visit-theme"}};
    for (const auto &entry : themes) {
        entry.button->loadTheme(QString::fromLatin1(entry.theme));
        entry.button->setFixedSize(entry.button->sizeHint());
        ui->glButtons->setAlignment(entry.button, Qt::AlignCenter);
    }
    connect(ui->bt_abort, &QPushButton::clicked, this, &WebPublicationDialog::onAbortSynchronization);
    connect(ui->bt_refresh, &QPushButton::clicked, this, &WebPublicationDialog::onRefreshSynchronizationWebContent);
    connect(ui->bt_preview, &QToolButton::clicked, this, &WebPublicationDialog::onPreviewWebContent);
    connect(ui->bt_publish, &QToolButton::clicked, this, &WebPublicationDialog::onPublishWebContent);
    connect(ui->bt_visit, &QToolButton::clicked, this, &WebPublicationDialog::onVisitWebContent);
    connect(ui->label_pub_adress, &QTextBrowser::anchorClicked, this, &WebPublicationDialog::onLinkAdressClicked);

    QPalette palette = ui->label_pub_adress->palette();
    // All three colour groups are made transparent, so that the dialog's background shows through
    // the text also while the dialog is inactive or the text disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setBrush(group, QPalette::Window, QColor(0, 0, 0, 0));
        palette.setBrush(group, QPalette::Base, QColor(0, 0, 0, 0));
    }
    ui->label_pub_adress->setPalette(palette);
    connect(ui->page_pub_settings, &WidgetExportPublicationTab::settingsChanged, this,
            &WebPublicationDialog::updateLinks);
    // Sets the idle state too: Abort and the turning picture are hidden.
    setActionsEnabled(true);
    fillMasks();
    // The screen's parts are placed once, by absolute geometry, in the next step; a dialog that
    // could change its size would leave them behind.
    setFixedSize(size());
    fitPreviewIntoPhone();
    ui->widget_pub_settings->setCurrentIndex(0);
    refreshPreview();
}

WebPublicationDialog::~WebPublicationDialog() = default;

QPlainTextEdit *WebPublicationDialog::logView() const
{
    return m_logView;
}

bool WebPublicationDialog::isBusy() const
{
    // The pointers are cleared in the slots for the threads' finished signals, so this stays true
    // until the end of a run has been handled.
    return m_builder || m_publisher;
}

void WebPublicationDialog::run(GuiProxy *proxy, QWidget *parent)
{
    // The dialog lives on the stack; exec() returns only once done() has let it close.
    WebPublicationDialog dialog(parent, proxy);
    dialog.setWindowTitle(tr("Publish on web"));
    dialog.exec();
}

bool WebPublicationDialog::isOpenableUrl(const QUrl &url)
{
    // Only web and file addresses go to the desktop; a mailto link, for instance, is refused.
    const QString scheme = url.scheme().toLower();
    return url.isValid() &&
           (scheme == QLatin1String("file") || scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void WebPublicationDialog::openUrl(const QUrl &url)
{
    if (isOpenableUrl(url))
        QDesktopServices::openUrl(url);
}

QString WebPublicationDialog::collectionName() const
{
    return m_proxy && m_proxy->collectionSpace() ? m_proxy->collectionSpace()->name() : QString();
}

QString WebPublicationDialog::generatedFolder() const
{
    // The callers append file names without a separator, so they count on a path that ends with a
    // slash.
    return HtmlExportSettings::publicationFolder(m_settings, collectionName());
}

void WebPublicationDialog::fillFilters()
{
    ui->listContentToPublish->setIconSize(QSize(22, 22));
    GUI_collection *layout = m_proxy ? m_proxy->layout() : nullptr;
    if (!layout)
        return;
    for (GUI_actionFilter *filter : layout->findActionFilters()) {
        auto *item = new QListWidgetItem(ui->listContentToPublish);
        item->setText(filter->labelText());
        // checkedFilterIds() reads the id back from here; the label text is for display only.
        item->setData(Qt::UserRole, filter->guiId());
        item->setIcon(GUI_actionFilter::filterIcon(filter, m_proxy, QColor(), QRect(0, 0, 22, 22)));
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(m_settings.selected_filters.contains(filter->guiId()) ? Qt::Checked : Qt::Unchecked);
    }
}

void WebPublicationDialog::fillMasks()
{
    MaskLayoutFactory *masks = m_proxy ? m_proxy->maskFactory() : nullptr;
    if (!masks)
        return;
    for (const QString &name : masks->maskNames()) {
        const MaskLayoutData *mask = masks->mask(name);
        // The name goes along as item data, because the title shown may differ and
        // onMaskHtmlSettingsChanged() looks the mask up by name.
        ui->cb_mask->addItem(QIcon(), mask ? mask->title(true) : name, name);
    }
    // The activated signal comes only from a choice by the user, so the first mask has to be put
    // into the editor by hand.
    onMaskHtmlSettingsChanged(0);
    connect(ui->cb_mask, QOverload<int>::of(&QComboBox::activated), this,
            &WebPublicationDialog::onMaskHtmlSettingsChanged);
    BwEventFilter::instance()->registerWheelEvents(ui->cb_mask);
}

// Takes the editor's content into the mask on show and saves the mask when its choice changed.
// False means that no mask is shown or the editor refused; applySettings(true) stops on either.
bool WebPublicationDialog::commitShownMask()
{
    WidgetExportHtmlSettings *editor = ui->widget_export_html_settings;
    MaskLayoutData *shown = editor->mask();
    if (!shown)
        return false;
    // Taken before commit(), which may change it; the comparison below decides whether the mask is
    // saved.
    const QString before = shown->htmlExportSettings()->publishId();
    if (!editor->commit())
        return false;
    // The id changes exactly when the stored choice does; an unchanged mask is not rewritten.
    MaskLayoutFactory *masks = m_proxy ? m_proxy->maskFactory() : nullptr;
    QString error;
    // A failed save only warns: the choice stays in the mask in memory, and the result is still
    // true.
    if (masks && shown->htmlExportSettings()->publishId() != before && !masks->saveMask(shown, &error))
        DialogSeam::warning(this, QString(), error);
    return true;
}

void WebPublicationDialog::onMaskHtmlSettingsChanged(int index)
{
    // Must come before setMask(), which replaces the mask in the editor; changes to the former one
    // would be lost otherwise.
    commitShownMask();
    MaskLayoutFactory *masks = m_proxy ? m_proxy->maskFactory() : nullptr;
    MaskLayoutData *mask = masks ? masks->mask(ui->cb_mask->itemData(index).toString()) : nullptr;
    if (mask)
        ui->widget_export_html_settings->setMask(m_proxy, mask, mask->htmlExportSettings());
}

void WebPublicationDialog::fitPreviewIntoPhone()
{
    // The log view fills the transparent screen of the phone picture.
    const QRect frame = ui->label_phone->geometry();
    const QPixmap picture = ui->label_phone->pixmap(Qt::ReturnByValue);
    // Scaled to the label's size, so that pixel positions in the image are offsets within the
    // frame.
    QImage image = picture.isNull() ? QImage() : picture.toImage().scaled(frame.size(), Qt::IgnoreAspectRatio);
    // Margins of an eighth serve when there is no picture: a frame of 160 by 320 gets 20 at the
    // sides and 40 above and below.
    int left = frame.width() / 8, right = left, top = frame.height() / 8, bottom = top;
    if (!image.isNull()) {
        // Walks from the centre in four directions to the first pixel that is not fully
        // transparent. In a frame 200 wide cx is 99; a hit at 20 gives left = 20, and a hit at 180
        // gives right = 200 - 180 = 20, so the screen covers columns 20 to 179.
        const int w = image.width(), h = image.height(), cx = (w - 1) / 2, cy = (h - 1) / 2;
        auto opaque = [&image](int x, int y) { return qAlpha(image.pixel(x, y)) != 0; };
        left = cx;
        for (int x = cx; x >= 1; --x)
            if (opaque(x, cy)) {
                left = x;
                break;
            }
        right = cx;
        for (int x = cx; x <= w - 1; ++x)
            if (opaque(x, cy)) {
                right = w - x;
                break;
            }
        top = cy;
        for (int y = cy; y >= 1; --y)
            if (opaque(cx, y)) {
                top = y;
                break;
            }
        bottom = cy;
        for (int y = cy; y <= h - 1; ++y)
            if (opaque(cx, y)) {
                bottom = h - y;
                break;
            }
    }
    const QRect screen = frame.adjusted(left, top, -right, -bottom);
    m_logView->setGeometry(screen);
    m_logView->raise();
    // The label exists even when the web view could not be made, which is why only the view is
    // checked for null.
    m_previewMessage->setGeometry(screen);
    if (m_webPreview)
        m_webPreview->setGeometry(screen);
}

// Looks for what would keep the web engine from running, before its library is loaded. An empty
// result means that no obstacle was found.
QString WebPublicationDialog::previewUnavailableReason()
{
    // Chromium refuses to start as root unless its sandbox is turned off, which either of these
    // two settings does.
    const bool noSandbox = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
                           qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox");
    if (geteuid() == 0 && !noSandbox)
        return tr("The preview's web engine does not run for the system administrator (root).");
    // The software renderer works without OpenGL. For the others, creating a throwaway context
    // shows whether the display offers it.
    if (QQuickWindow::sceneGraphBackend() != QLatin1String("software")) {
        QOpenGLContext context;
        if (!context.create())
            return tr("The preview's web engine needs OpenGL, which this display does not offer.");
    }
    return QString();
}

void WebPublicationDialog::createWebPreview()
{
    // Made first and in every case, because it has to explain a preview that fails in one of the
    // returns below.
    m_previewMessage = new QLabel(this);
    m_previewMessage->setObjectName(QStringLiteral("label_preview_message"));
    m_previewMessage->setWordWrap(true);
    m_previewMessage->setAlignment(Qt::AlignCenter);
    m_previewMessage->setMargin(8);
    m_previewMessage->setAutoFillBackground(true);
    m_previewMessage->setTextFormat(Qt::RichText);
    m_previewMessage->hide();
    connect(m_previewMessage, &QLabel::linkActivated, this, &WebPublicationDialog::onPreviewLinkActivated);
    m_previewFailure = previewUnavailableReason();
    if (!m_previewFailure.isEmpty())
        return;
    QLibrary library(webPreviewLibraryPath());
    // resolve() loads the library itself and gives null both for a library that cannot be loaded
    // and for a missing symbol.
    auto create = reinterpret_cast<WebPreviewFactory>(library.resolve(TARVISK_WEBPREVIEW_FACTORY));
    if (!create) {
        m_previewFailure = tr("The preview's web engine could not be loaded: %1").arg(library.errorString());
        return;
    }
    // The library stays loaded: Qt WebEngine cannot be unloaded once started.
    m_webEngine = create(
        this, [this](bool ok) { onPreviewLoadFinished(ok); },
        [this](int code) {
            // The reason is kept, so that from now on refreshPreview() shows the message instead
            // of using the dead engine.
            m_previewFailure = tr("The preview's web engine stopped (code %1).").arg(code);
            showPreviewMessage(m_previewFailure);
        });
    // The same object seen as a widget: m_webPreview is placed, shown and hidden, while
    // m_webEngine loads and tells the address.
    m_webPreview = m_webEngine->widget();
}

void WebPublicationDialog::showPreviewMessage(const QString &reason)
{
    if (m_webPreview)
        m_webPreview->hide();
    // Without the preview, this is where the user learns where the site was written.
    const QString folder = generatedFolder();
    QString where;
    if (QFile::exists(folder + QStringLiteral("index.html")))
        where = tr("The site is in %1.").arg(QDir::cleanPath(folder)).toHtmlEscaped() + QStringLiteral("<br><br>");
    // The label shows rich text, so reason, path and caption are escaped; a "<" in a folder name
    // would be read as markup otherwise. The link's target is only a token:
    // onPreviewLinkActivated() works out the address when it is clicked.
    m_previewMessage->setText(reason.toHtmlEscaped() + QStringLiteral("<br><br>") + where +
                              QStringLiteral("<a href='open'>") + tr("Open the site in the browser").toHtmlEscaped() +
                              QStringLiteral("</a>"));
    m_previewMessage->show();
    m_previewMessage->raise();
}

void WebPublicationDialog::hidePreview()
{
    // With both parts hidden, onPreviewLoadFinished() ignores a load that ends during a
    // generation, and the log stays in front.
    if (m_webPreview)
        m_webPreview->hide();
    m_previewMessage->hide();
}

void WebPublicationDialog::onPreviewLoadFinished(bool ok)
{
    // Hidden while the site is generated; a load that a newer one replaced ends unsuccessful.
    if (!m_webPreview || (!m_webPreview->isVisible() && !m_previewMessage->isVisible()))
        return;
    if (ok) {
        m_previewMessage->hide();
        m_webPreview->show();
        m_webPreview->raise();
    } else {
        // The address is asked from the engine, since the page that failed need not be the index.
        showPreviewMessage(tr("The preview could not show %1.").arg(m_webEngine->url().toDisplayString()));
    }
}

void WebPublicationDialog::onPreviewLinkActivated()
{
    const QString index = generatedFolder() + QStringLiteral("index.html");
    // Checked at the click, because the site may have been removed since the message was shown.
    if (QFile::exists(index))
        openUrl(QUrl::fromLocalFile(index));
}

// False is the state during a run: the actions are locked, and Abort and the turning picture
// appear in their place.
void WebPublicationDialog::setActionsEnabled(bool enabled)
{
    for (QWidget *button : {static_cast<QWidget *>(ui->bt_refresh), static_cast<QWidget *>(ui->bt_preview),
                            static_cast<QWidget *>(ui->bt_publish), static_cast<QWidget *>(ui->bt_visit)})
        button->setEnabled(enabled);
    ui->bt_abort->setVisible(!enabled);
    m_loading->setVisible(!enabled);
    if (enabled)
        m_loading->movie()->stop();
    else
        m_loading->movie()->start();
    // Locked as well, so that the settings cannot be edited while a thread works with them.
    ui->widget_pub_settings->setEnabled(enabled);
    ui->buttonBox->setEnabled(enabled);
}

// Collects the pages' values into m_settings and copies them to the record. With checks the first
// refusal ends it before the record is written; without checks a refusal is passed over and the
// rest is still stored.
bool WebPublicationDialog::applySettings(bool checks)
{
    // The call stands before the test of checks, so the page is applied in both modes.
    if (!ui->page_pub_settings->applySettings(checks) && checks)
        return false;
    if (!ui->widget_template->applySettings() && checks)
        return false;
    if (!commitShownMask() && checks)
        return false;
    m_settings.selected_filters = checkedFilterIds();
    if (m_record)
        m_record->copyFrom(&m_settings);
    return true;
}

QStringList WebPublicationDialog::checkedFilterIds() const
{
    QStringList ids;
    for (int i = 0; i < ui->listContentToPublish->count(); ++i) {
        const QListWidgetItem *item = ui->listContentToPublish->item(i);
        if (item->checkState() == Qt::Checked)
            ids << item->data(Qt::UserRole).toString();
    }
    return ids;
}

void WebPublicationDialog::startGeneration()
{
    // A second generation would write into the same folder as the running one.
    if (m_builder)
        return;
    setActionsEnabled(false);
    hidePreview();
    m_logView->clear();
    m_logView->show();
    onLogMessage(tr("Generate HTML elements") + QStringLiteral(" ..."));
    applySettings(false);
    const QStringList ids = checkedFilterIds();
    // Read on the GUI thread; the builder's thread only reads the copies.
    m_filters = std::make_unique<ControllerSiteFilterSource>(m_proxy);
    // The builder gets a plain pointer to m_filters, which therefore has to outlive its thread;
    // the guard at the top keeps the source of a running builder from being replaced.
    m_builder = new HtmlCollectionBuilder(this, m_proxy, m_filters.get());
    // Connected before generate() starts the work, so that neither an early message nor a quick
    // end is missed.
    connect(m_builder, &QThread::finished, this, &WebPublicationDialog::onPreviewFinished);
    connect(m_builder, &HtmlCollectionBuilder::logMessage, this, &WebPublicationDialog::onLogMessage);
    m_builder->setSite(generatedFolder(), HtmlExportSettings::templateFolder(m_settings), collectionName());
    m_builder->generate(ids);
}

void WebPublicationDialog::onPreviewWebContent()
{
    if (!applySettings(true))
        return;
    m_publishAfterGeneration = false;
    startGeneration();
}

void WebPublicationDialog::onPublishWebContent()
{
    if (!applySettings(true))
        return;
    // A local folder needs no upload: for it, Publish ends like Preview, with the generated site
    // on show.
    m_publishAfterGeneration = m_settings.type_publication != HtmlExportSettings::LocalFolder;
    startGeneration();
}

void WebPublicationDialog::onRefreshSynchronizationWebContent()
{
    if (m_builder)
        return;
    // Applied before the removal, because generatedFolder() depends on the settings; the files
    // have to go from the folder now chosen.
    if (!applySettings(true))
        return;
    // Only the files the last generation listed and the bookkeeping go; the folder and the
    // user's own files in it stay.
    HtmlCollectionBuilder::removeGeneratedFiles(generatedFolder());
    onPreviewWebContent();
}

void WebPublicationDialog::onPreviewFinished()
{
    HtmlCollectionBuilder *builder = m_builder;
    // Read before the builder is given up. deleteLater() is used because this slot runs on a
    // signal of that very object.
    const QString error = builder ? builder->errorMessage() : QString();
    if (builder)
        builder->deleteLater();
    // Cleared before the next stage, so that startGeneration() and done() no longer see a
    // generation running.
    m_builder = nullptr;
    onLogMessage(tr("HTML elements generation finished !"));
    if (error.isEmpty()) {
        if (m_publishAfterGeneration) {
            publishWebFiles();
        } else {
            setActionsEnabled(true);
            refreshPreview();
        }
    } else {
        // After an error nothing is uploaded and the preview is not refreshed, so the log stays in
        // view with the reason as its last line.
        setActionsEnabled(true);
        onLogMessage(error);
    }
}

void WebPublicationDialog::publishWebFiles()
{
    // The settings are unlocked first, so that the user can correct them when the validation
    // fails; they are locked again just before the publisher starts.
    setActionsEnabled(true);
    if (!validatePublicationSettings())
        return;
    const QString folder = generatedFolder();
    QString stored;
    QFile signatureFile(folder + WebSynchroList::hostingSignatureFileName());
    // A file that is missing or cannot be read leaves stored empty, which counts as another server
    // as soon as the signature has content.
    if (signatureFile.open(QIODevice::ReadOnly))
        stored = QString::fromUtf8(signatureFile.readAll());
    signatureFile.close();
    const QString signature = HtmlExportSettings::hostSignature(m_settings);
    if (stored != signature) {
        // Another server: what the log says it holds means nothing there.
        QFile::remove(folder + WebSynchroList::publishLogFileName());
        qCDebug(tarviskDiagnostics, "host signature changed");
        // Written after the log is gone: if this step fails or is cut short, the old signature
        // remains and the next run finds the difference again. QSaveFile puts the new content in
        // place only at commit().
        QSaveFile out(folder + WebSynchroList::hostingSignatureFileName());
        if (out.open(QIODevice::WriteOnly)) {
            out.write(signature.toUtf8());
            out.commit();
        }
    }
    setActionsEnabled(false);
    m_publisher = new HtmlCollectionPublisher(this, m_proxy);
    connect(m_publisher, &QThread::finished, this, &WebPublicationDialog::onPublishFinished);
    connect(m_publisher, &HtmlCollectionPublisher::logMessage, this, &WebPublicationDialog::onLogMessage);
    // The record equals m_settings here as far as applySettings() copied it when the run began.
    m_publisher->publish(m_record ? *m_record : m_settings, folder);
}

bool WebPublicationDialog::validatePublicationSettings()
{
    // Tried without checks first. Only on a refusal is the publication tab brought forward and the
    // page applied again with checks, so that whatever it reports belongs to the page on screen.
    if (ui->page_pub_settings->applySettings(false))
        return true;
    ui->widget_pub_settings->setCurrentWidget(ui->tab_publication);
    ui->page_pub_settings->applySettings(true);
    return false;
}

void WebPublicationDialog::onPublishFinished()
{
    setActionsEnabled(true);
    HtmlCollectionPublisher *publisher = m_publisher;
    const QString error = publisher ? publisher->errorMessage() : QString();
    if (publisher)
        publisher->deleteLater();
    // Cleared so that the dialog can close again. The preview is not refreshed, which leaves the
    // upload's log readable.
    m_publisher = nullptr;
    if (!error.isEmpty())
        onLogMessage(error);
}

void WebPublicationDialog::onAbortSynchronization()
{
    // The pointers are not cleared here: an aborted thread ends through its finished signal and
    // the same slots as a complete one.
    if (m_builder)
        m_builder->abort();
    if (m_publisher)
        m_publisher->abort();
}

void WebPublicationDialog::onLogMessage(const QString &text)
{
    if (!m_logView)
        return;
    m_logView->appendPlainText(text);
    m_logView->ensureCursorVisible();
}

void WebPublicationDialog::refreshPreview()
{
    updateLinks();
    const QString folder = generatedFolder();
    const QString index = folder + QStringLiteral("index.html");
    if (!QFile::exists(index)) {
        // Nothing generated yet.
        hidePreview();
        return;
    }
    // Hidden only once there is a site to show in its place; without one the log stays as it was.
    m_logView->hide();
    // A view may exist and still be unusable, when its engine stopped after it was made.
    if (!m_webPreview || !m_previewFailure.isEmpty()) {
        showPreviewMessage(m_previewFailure);
        return;
    }
    // A page of the site shown before stays on screen when it is still there.
    QUrl address = QUrl::fromLocalFile(index);
    const QUrl shown = m_webEngine->url();
    // The slash at the folder's end matters: with it a page in /tmp/site2/ does not count as one
    // of /tmp/site/.
    if (shown.isLocalFile() && shown.toLocalFile().startsWith(folder) && QFile::exists(shown.toLocalFile()))
        address = shown;
    m_previewMessage->hide();
    m_webPreview->show();
    m_webPreview->raise();
    m_webEngine->load(address);
}

void WebPublicationDialog::updateLinks()
{
    // Drops the slash at the end for display. This also runs on each settingsChanged signal, so
    // the link follows the folder while it is edited.
    const QString folder = QDir::cleanPath(generatedFolder());
    const QString href = QUrl::fromLocalFile(folder).toString().toHtmlEscaped();
    // arg() with both texts at once fills the places in one pass, so an encoded sequence in the
    // address, such as %25, is not taken for the second place.
    ui->label_pub_adress->setHtml(
        QStringLiteral("<a href='%1' style='text-decoration:none;'>%2</a>").arg(href, folder.toHtmlEscaped()));
}

void WebPublicationDialog::onLinkAdressClicked(const QUrl &url)
{
    if (url.isLocalFile())
        openUrl(url);
}

void WebPublicationDialog::onVisitWebContent()
{
    if (m_settings.type_publication == HtmlExportSettings::LocalFolder) {
        if (HtmlExportSettings::isDropboxPublicFolder(m_settings)) {
            const QString host = UrlRegistry::url(QStringLiteral("dropbox_public_host"));
            if (host.isEmpty()) {
                DialogSeam::information(this, QString(), tr("The Dropbox public address is not set up."));
                return;
            }
            // The id 42 and the sub folder site give the host followed by /u/42/site/index.html.
            // With an empty sub folder the text already ends with a slash, and no second one is
            // added.
            QString address = host + QStringLiteral("/u/") +
                              (m_settings.dropbox_id.isEmpty() ? QStringLiteral("xxxxx") : m_settings.dropbox_id) +
                              QLatin1Char('/') + m_settings.sub_folder;
            if (!address.endsWith(QLatin1Char('/')))
                address += QLatin1Char('/');
            openUrl(QUrl(address + QStringLiteral("index.html")));
        } else {
            openUrl(QUrl::fromLocalFile(generatedFolder()));
        }
        return;
    }
    const QString viewing = m_settings.ftpSettings()->viewing_url;
    if (m_settings.type_publication == HtmlExportSettings::Ftp && !viewing.isEmpty()) {
        // cleanPath() removes doubled slashes where the parts meet, but also shortens the scheme's
        // :// to :/, which the replacement restores.
        QString address = QDir::cleanPath(viewing + QLatin1Char('/') + m_settings.sub_folder);
        address.replace(QStringLiteral(":/"), QStringLiteral("://"));
        const QUrl url(address);
        // An address entered without its scheme fails here, and the user is asked for a viewing
        // url instead.
        if (isOpenableUrl(url))
            openUrl(url);
        else
            DialogSeam::information(this, QString(), tr("Please set a viewing url in your publication settings."));
        return;
    }
    // Reached with an empty viewing url, or with a publication type that is neither a local folder
    // nor FTP.
    DialogSeam::information(this, QString(), tr("Please set a viewing url in your publication settings."));
}

// QDialog's accept() and reject() both end here, so one override holds back OK, Cancel, Escape and
// the window's close button.
void WebPublicationDialog::done(int result)
{
    if (ui->page_pub_settings->isMobileMeBusy()) {
        qCDebug(tarviskDiagnostics, "busy");
        return;
    }
    // The running threads report to this dialog's slots, and the builder reads m_filters, so the
    // dialog has to outlast them.
    if (m_builder || m_publisher)
        return;
    QDialog::done(result);
}

void WebPublicationDialog::accept()
{
    // Stored without checks, so that incomplete settings are kept too. Cancel skips this step, but
    // a generation started earlier has already written the record.
    applySettings(false);
    QDialog::accept();
}
