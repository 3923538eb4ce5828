#ifndef QTCOPYDIALOG_H
#define QTCOPYDIALOG_H

#include "qtfilecopier.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QSet>

class QTimer;

namespace Ui
{
class QtCopyDialog;
}

// The progress window of one copier: the paths and bar of the request in progress, a bar for
// the batch, the bytes done, files and folders finished, rate and remaining time; the title
// repeats the percentage. It follows the copier's signals only. It shows itself once the
// copier has been busy for minimumDuration milliseconds (at once when a question comes),
// offers Cancel while the copier works and Close when it is idle, and with autoClose accepts
// itself when the copier is done. Questions about existing destinations and errors are asked
// in the error() slot, whose answers go back to the copier.
class QtCopyDialog : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int minimumDuration READ minimumDuration WRITE setMinimumDuration)
    Q_PROPERTY(bool autoClose READ autoClose WRITE setAutoClose)
public:
    explicit QtCopyDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    QtCopyDialog(QtFileCopier *copier, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~QtCopyDialog() override;

    // Ignored while the copier given is not Idle.
    void setFileCopier(QtFileCopier *copier);
    QtFileCopier *fileCopier() const { return m_fileCopier; }
    void setMinimumDuration(int milliseconds);
    int minimumDuration() const;
    void setAutoClose(bool autoClose) { m_autoClose = autoClose; }
    bool autoClose() const { return m_autoClose; }

    // "hh:mm:ss", the hours growing past 24.
    static QString durationText(qint64 milliseconds);

public slots:
    // Cancel, Close, Escape and the close box: a working copier is told to cancel everything.
    void reject() override;
    void showProgress();
    void showDialog();

private slots:
    void error(int id, QtFileCopier::Error error, bool stopped);
    void stateChanged(QtFileCopier::State state);
    void started(int id);
    void copierDone(bool error);
    void dataTransferProgress(int id, qint64 progress);
    void finished(int id, bool error);
    void canceled();

private:
    struct RequestInfo {
        QString source;
        QString destination;
        qint64 size = 0;
    };

    void init();
    void loadRequests();
    // The record of the id; an id the dialog did not load enters an empty one.
    RequestInfo &request(int id);
    void finishDescendants(int id);
    void scheduleRefresh();
    static QString errorMessage(QtFileCopier::Error error);

    Ui::QtCopyDialog *ui = nullptr;
    QPointer<QtFileCopier> m_fileCopier;
    bool m_autoClose = false;
    QTimer *m_showTimer = nullptr;
    QElapsedTimer m_startTime;
    QMap<int, RequestInfo> m_requests;
    // Requests counted as finished, so that a folder's failure does not count its entries twice.
    QSet<int> m_finished;
    int m_finishedCount = 0;
    qint64 m_totalBytes = 0;
    qint64 m_currentBytes = 0;
    qint64 m_doneBytes = 0;
    qint64 m_currentElapsed = 0;
    qint64 m_doneElapsed = 0;
    int m_folderCount = 0;
    int m_finishedFolders = 0;
    int m_currentId = -1;
};

#endif // QTCOPYDIALOG_H
