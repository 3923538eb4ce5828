#ifndef QTCOPYDIALOG_H
#define QTCOPYDIALOG_H

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;
class QtFileCopier;

// Shows the progress of a copier's work: shown once a copy has run for the minimum
// duration, closed when the copier is done if auto-close is on.
class QtCopyDialog : public QDialog
{
    Q_OBJECT
public:
    explicit QtCopyDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void setFileCopier(QtFileCopier *copier);
    QtFileCopier *fileCopier() const { return m_copier; }
    void setMinimumDuration(int milliseconds) { m_minimumDuration = milliseconds; }
    int minimumDuration() const { return m_minimumDuration; }
    void setAutoClose(bool autoClose) { m_autoClose = autoClose; }
    bool autoClose() const { return m_autoClose; }

private:
    void copier_started();
    void copier_done(bool error);

    QPointer<QtFileCopier> m_copier;
    QLabel *m_label = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_cancel = nullptr;
    int m_minimumDuration = 500;
    bool m_autoClose = true;
};

#endif // QTCOPYDIALOG_H
