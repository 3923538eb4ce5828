#include "webpreview.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace
{

class WebPreviewView : public QWebEngineView, public WebPreview
{
public:
    explicit WebPreviewView(QWidget *parent) : QWebEngineView(parent) {}
    QWidget *widget() override { return this; }
    QUrl url() const override { return QWebEngineView::url(); }
    void load(const QUrl &address) override
    {
        page()->profile()->clearHttpCache();
        QWebEngineView::load(address);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT WebPreview *tarviskCreateWebPreview(QWidget *parent, std::function<void(bool)> loaded,
                                                             std::function<void(int)> stopped)
{
    auto *view = new WebPreviewView(parent);
    view->setObjectName(QStringLiteral("web_preview"));
    // Without a cache the preview reads the files as they are on disk. The engine's own
    // profile: one of the dialog's could go while the engine still holds its page.
    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    profile->setHttpCacheType(QWebEngineProfile::NoCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    view->hide();
    // The answers stop with the parent, which the callbacks are about.
    QObject *context = parent ? static_cast<QObject *>(parent) : view;
    QObject::connect(view, &QWebEngineView::loadFinished, context, std::move(loaded));
    QObject::connect(
        view, &QWebEngineView::renderProcessTerminated, context,
        [stopped = std::move(stopped)](QWebEnginePage::RenderProcessTerminationStatus, int code) { stopped(code); });
    return view;
}
