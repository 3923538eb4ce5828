#ifndef XMLEXPORTDIALOG_H
#define XMLEXPORTDIALOG_H

#include "ui_xmlexportdialog.h"

#include <QDialog>
#include <QStringList>

class GuiActionFilterModel;
class GuiProxy;
class QButtonGroup;
class QTimer;
class XmlCollectionBuilder;

// The modal dialog that exports saved filters of the open collection to a folder: the filters
// ticked (or all), the output type, pictures and attachments, the destination; the export runs
// in an XmlCollectionBuilder and is followed in the log, may be aborted, and ends with a link
// to the folder. The choices live in the collection's XmlExportSettings. It refuses to close
// while an export runs.
class XmlExportDialog : public QDialog, public Ui::XmlExportDialog
{
    Q_OBJECT
public:
    XmlExportDialog(GuiProxy *controller, QWidget *parent = nullptr);
    ~XmlExportDialog() override;

    GuiActionFilterModel *filterModel() const { return m_filterModel; }
    QButtonGroup *outputTypeGroup() const { return m_outputTypeGroup; }
    XmlCollectionBuilder *builder() const { return m_builder; }

public slots:
    void onCheckSelectAll(bool checked);
    void onClickFolder(const QString &folder);
    void appendLog(const QString &line);
    void checkValidity();
    void builder_started();
    void builder_aborted();
    void builder_finished(bool success);
    void on_tbCustomTarget_clicked();
    void on_pbAbort_clicked();
    void on_pbExport_clicked();
    void on_lExportPath_linkActivated(const QString &link);
    // Ignored while an export runs; otherwise the form goes back into the settings first.
    void done(int result) override;
    void accept() override;

private:
    void loadSettings();
    void saveSettings();
    bool isValid() const;
    QString exportFolderPath();
    void updateTargetLabels();
    static QString folderLink(const QString &folder);
    // Appends the lines that came since the last time, in one go.
    void flushLog();

    GuiProxy *m_controller = nullptr;
    GuiActionFilterModel *m_filterModel = nullptr;
    QButtonGroup *m_outputTypeGroup = nullptr;
    XmlCollectionBuilder *m_builder = nullptr;
    QString m_customTarget;
    // Lines not shown yet: an export says a line per record, far more than the log can take
    // one at a time without holding up the window.
    QStringList m_pendingLines;
    QTimer *m_logTimer = nullptr;
};

#endif // XMLEXPORTDIALOG_H
