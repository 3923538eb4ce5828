#ifndef UIUPDATE_H
#define UIUPDATE_H

#include "ui_uiupdate.h"

#include <QDialog>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

class QSizeGrip;

// The update check's dialog: its message, the program's change log (from the web site or the
// version folder), a link to the downloads page, Download and Cancel. The change log shows
// as rich text whose links do nothing; only the web site link below it opens.
class UIUpdate : public QDialog
{
    Q_OBJECT
public:
    // The change log is fetched through the manager (one of the dialog's own when null); the
    // remote one is asked for at once.
    explicit UIUpdate(QWidget *parent = nullptr, QNetworkAccessManager *manager = nullptr);
    ~UIUpdate() override;

    void setMessage(const QString &message);
    void setDetailsHtml(const QString &html);
    void setDownloadEnabled(bool enabled);
    // The remote change log, or the local one of the version folder ("changes.html" in French,
    // "changes_en.html" in any other language); a fetch still under way is dropped.
    void loadChanges(bool local);
    // The page when it holds the "changes marker", else a line saying it was not found.
    void showChanges(const QString &html);

    // Whether a remote change log is still being fetched.
    bool isLoading() const { return m_reply; }
    Ui_UIUpdate &form() { return m_ui; }
    QSizeGrip *sizeGrip() const { return m_sizeGrip; }

public slots:
    void onDownloadFinished(QNetworkReply *reply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeSizeGrip();
    void dropFetch();

    Ui_UIUpdate m_ui;
    QSizeGrip *m_sizeGrip = nullptr;
    QPointer<QNetworkAccessManager> m_manager;
    QPointer<QNetworkReply> m_reply;
};

#endif // UIUPDATE_H
