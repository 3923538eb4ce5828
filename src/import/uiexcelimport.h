#ifndef UIEXCELIMPORT_H
#define UIEXCELIMPORT_H

#include "ui_uiexcelimport.h"

#include <QPointer>
#include <QWizard>

class ExcelFieldMappingModel;
class ExcelImportThread;
class GuiProxy;

// The Excel import: a workbook, a sheet and its rows (the preview frames them), a mask and the
// columns mapped onto its fields, then the import in a thread with progress and Abort. The
// choices of a successful import are stored and come back the next time.
class UIExcelImport : public QWizard, private Ui::UIExcelImport
{
    Q_OBJECT
public:
    enum Page { ExcelFilePage = 0, SheetRangePage, MaskFieldsPage, ImportPage };

    UIExcelImport(GuiProxy *proxy, QWidget *parent = nullptr);
    ~UIExcelImport() override;

    ExcelFieldMappingModel *mappingModel() const { return m_mappingModel; }
    ExcelImportThread *importThread() const { return m_thread; }

    bool validateCurrentPage() override;
    void initializePage(int id) override;
    void done(int result) override;

private slots:
    void on_leExcelFile_textChanged(const QString &text);
    void on_tbExcelFile_clicked();
    void on_cbSheet_currentIndexChanged(int index);
    void on_sbStartingRow_valueChanged(int value);
    void on_sbEndingRow_valueChanged(int value);
    void on_cbTextCodec_currentIndexChanged(int index);
    void on_cbMask_currentIndexChanged(int index);
    void on_pbAbort_clicked();
    void excelPreviewModel_currentSheetIndexChanged(int index);
    void disableFinishButton();
    void thread_progress(int value, int maximum);
    void thread_finished(bool succeeded);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool openExcelFile(const QString &path, const QString &codec);
    int selectedSheetIndex() const;
    QString selectedTextCodec() const;
    QString selectedMaskName() const;
    void restoreSettings();
    void saveSettings();
    void startImport();

    QPointer<GuiProxy> m_proxy;
    ExcelFieldMappingModel *m_mappingModel = nullptr;
    ExcelImportThread *m_thread = nullptr;
    // The workbook the preview last failed to open, and why: told when the page is left.
    QString m_unreadablePath;
    QString m_unreadableWhy;
};

#endif // UIEXCELIMPORT_H
