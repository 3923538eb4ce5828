#ifndef WEBPUBLICATIONDIALOG_H
#define WEBPUBLICATIONDIALOG_H

#include "htmlexportsettings.h"

#include <QDialog>
#include <QPointer>
#include <QUrl>

#include <memory>

class ControllerSiteFilterSource;
class GuiProxy;
class HtmlCollectionBuilder;
class HtmlCollectionPublisher;
class QLabel;
class QPlainTextEdit;
class WebPreview;
namespace Ui
{
class WebPublicationPropertyDialog;
}

// "Publish on web": the saved filters to publish, the target and the template; generates the
// site on the builder's thread, shows it in the phone's web view, uploads it on the publisher's
// thread and visits the published site. Works on a copy of the collection's publication
// settings, copied back before every generation and on Ok. Refuses to close while a thread
// object exists. Where the web view cannot run, the phone says why and offers the browser.
class WebPublicationDialog : public QDialog
{
    Q_OBJECT
public:
    WebPublicationDialog(QWidget *parent, GuiProxy *proxy);
    ~WebPublicationDialog() override;

    // Runs the dialog modally over the controller's collection.
    static void run(GuiProxy *proxy, QWidget *parent);
    // The addresses the browser may be asked to open: file, http and https.
    static bool isOpenableUrl(const QUrl &url);
    // Why the web view of the preview cannot run in this process; empty when it can. Chromium
    // ends the whole program when it starts as root with its sandbox, and it draws through
    // OpenGL unless Qt Quick draws in software.
    static QString previewUnavailableReason();

    QPlainTextEdit *logView() const;
    // A builder or a publisher object exists.
    bool isBusy() const;

public slots:
    void done(int result) override;
    void accept() override;

private slots:
    void updateLinks();
    void onAbortSynchronization();
    void onLogMessage(const QString &text);
    void onPreviewFinished();
    void onPublishFinished();
    void onLinkAdressClicked(const QUrl &url);
    void onMaskHtmlSettingsChanged(int index);
    void onRefreshSynchronizationWebContent();
    void onPreviewWebContent();
    void onPublishWebContent();
    void onVisitWebContent();
    void publishWebFiles();
    void onPreviewLoadFinished(bool ok);
    void onPreviewLinkActivated();

private:
    void refreshPreview();
    void setActionsEnabled(bool enabled);
    bool applySettings(bool checks);
    bool validatePublicationSettings();
    QStringList checkedFilterIds() const;
    void startGeneration();
    void fitPreviewIntoPhone();
    void fillFilters();
    void fillMasks();
    // Writes the shown mask's field choice into it; saves the mask when that changed it.
    bool commitShownMask();
    QString generatedFolder() const;
    QString collectionName() const;
    void openUrl(const QUrl &url);
    void createWebPreview();
    void showPreviewMessage(const QString &reason);
    void hidePreview();

    std::unique_ptr<Ui::WebPublicationPropertyDialog> ui;
    GuiProxy *m_proxy;
    QPointer<HtmlExportSettings> m_record;
    HtmlExportSettings m_settings;
    std::unique_ptr<ControllerSiteFilterSource> m_filters;
    QPointer<HtmlCollectionBuilder> m_builder;
    QPointer<HtmlCollectionPublisher> m_publisher;
    QPointer<QPlainTextEdit> m_logView;
    // Null where the web view cannot run; m_webEngine is the same object, valid while it is not null.
    QPointer<QWidget> m_webPreview;
    WebPreview *m_webEngine = nullptr;
    // Why the site is not shown, and the browser offered instead.
    QLabel *m_previewMessage = nullptr;
    QString m_previewFailure;
    QLabel *m_loading = nullptr;
    bool m_publishAfterGeneration = false;
};

#endif // WEBPUBLICATIONDIALOG_H
