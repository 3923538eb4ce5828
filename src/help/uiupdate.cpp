#include "uiupdate.h"

#include "appversionmanager.h"
#include "bwlocalization.h"
#include "tarviskutils.h"
#include "updatedownload.h"
#include "urlregistry.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPushButton>
#include <QSizeGrip>

UIUpdate::UIUpdate(QWidget *parent, QNetworkAccessManager *manager) : QDialog(parent), m_manager(manager)
{
    m_ui.setupUi(this);
    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);
    m_ui.mLoadingContainer->hide();
    m_ui.lDownloadHomepage->setText(QStringLiteral("<a href=\"%1\" style=\"text-decoration: none;\">%2</a>")
                                        .arg(UrlRegistry::url(QStringLiteral("website")).toHtmlEscaped(),
                                             tr("Click here to access the downloads home page.")));
    QPushButton *download = m_ui.dbbButtons->button(QDialogButtonBox::Ok);
    download->setText(tr("Download"));
    download->setEnabled(false);
    m_ui.ttbTop->setType(TarviskDraggableBar::PictureTitleBar);
    m_ui.ttbTop->setWindow(this);
    m_ui.ttbTop->setButtons(TarviskTitleBar::CloseButton);
    m_ui.wFrame->installEventFilter(this);
    // What the server sends is shown, never followed.
    m_ui.teDetails->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_sizeGrip = new QSizeGrip(this);
    m_sizeGrip->resize(12, 12);
    placeSizeGrip();
    loadChanges(false);
}

UIUpdate::~UIUpdate()
{
    dropFetch();
}

void UIUpdate::setMessage(const QString &message)
{
    m_ui.lMessage->setText(message);
}

void UIUpdate::setDetailsHtml(const QString &html)
{
    m_ui.teDetails->setHtml(html);
}

void UIUpdate::setDownloadEnabled(bool enabled)
{
    m_ui.dbbButtons->button(QDialogButtonBox::Ok)->setEnabled(enabled);
}

void UIUpdate::dropFetch()
{
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void UIUpdate::loadChanges(bool local)
{
    dropFetch();
    QString fileName = QStringLiteral("changes.html");
    if (BwLocalization::currentLanguage() != QLatin1String("fr"))
        fileName.replace(QStringLiteral(".html"), QStringLiteral("_en.html"));
    if (!local) {
        const QString address = UrlRegistry::url(QStringLiteral("change_log"));
        if (address.isEmpty() || !m_manager) {
            // Nothing to ask: the same answer as a server without the page.
            showChanges(QString());
            return;
        }
        QNetworkReply *reply = UpdateDownload::get(m_manager, UpdateDownload::stampedUrl(address));
        m_reply = reply;
        connect(reply, &QNetworkReply::finished, this, [this, reply] { onDownloadFinished(reply); });
        return;
    }
    QFile file(AppVersionManager::versionFolder() + fileName);
    if (!file.exists())
        return;
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.read(UpdateDownload::maximumBodySize) : QByteArray();
    showChanges(QString::fromUtf8(bytes));
}

void UIUpdate::showChanges(const QString &html)
{
    if (html.contains(QLatin1String("changes marker"), Qt::CaseInsensitive))
        m_ui.teDetails->setHtml(html);
    else
        m_ui.teDetails->setHtml(QStringLiteral("Changes file not found at server"));
}

void UIUpdate::onDownloadFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    showChanges(QString::fromUtf8(UpdateDownload::body(reply)));
}

bool UIUpdate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_ui.wFrame || event->type() != QEvent::Paint)
        return QDialog::eventFilter(watched, event);
    // One white box around the change log: its rounded ends reach past the text, which draws
    // square corners, and no line cuts them off as empty bands.
    QPainter painter(m_ui.wFrame);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPen framePen(Qt::gray, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    TarviskUtils::drawRoundedFrameAround(&painter, m_ui.teDetails, framePen, QBrush(Qt::white, Qt::SolidPattern), 15);
    return true;
}

void UIUpdate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    placeSizeGrip();
}

void UIUpdate::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeSizeGrip();
}

void UIUpdate::placeSizeGrip()
{
    if (!m_sizeGrip)
        return;
    const int shadow = m_ui.ttbTop->shadowWidth();
    m_sizeGrip->move(width() - 3 - m_sizeGrip->width() - shadow, height() - 3 - m_sizeGrip->height() - shadow);
}
