#include "uiexcelimport.h"

#include "applicationsettings.h"
#include "bwlocalization.h"
#include "dialogseam.h"
#include "excelfieldmappingdelegate.h"
#include "excelfieldmappingmodel.h"
#include "excelimportthread.h"
#include "excelmodel.h"
#include "guiproxy.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "stylizedmessagebox.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMap>
#include <QStandardPaths>
#include <QTextCodec>
#include <QTimer>

UIExcelImport::UIExcelImport(GuiProxy *proxy, QWidget *parent) : QWizard(parent), m_proxy(proxy)
{
    m_mappingModel = new ExcelFieldMappingModel(proxy, this);
    m_thread = new ExcelImportThread(this);
    setupUi(this);
    resize(800, 600);

    setButtonText(QWizard::CancelButton, BwLocalization::translate("QDialogButtonBox", "Close"));
    setButtonText(QWizard::CommitButton, tr("excel-import: Import"));
    setButtonText(QWizard::FinishButton, tr("excel-import: Import"));
    wpMaskFields->setCommitPage(true);
    wpImport->setFinalPage(true);

    tvFields->setItemDelegate(new ExcelFieldMappingDelegate(tvFields));
    tvFields->setModel(m_mappingModel);

    // One name per codec, whatever its case.
    QMap<QString, QString> codecs;
    const QList<QByteArray> names = QTextCodec::availableCodecs();
    for (const QByteArray &name : names)
        codecs.insert(QString::fromLatin1(name).toLower(), QString::fromLatin1(name));
    cbTextCodec->addItems(codecs.values());

    if (MaskLayoutFactory *masks = proxy ? proxy->maskFactory() : nullptr) {
        const QStringList maskNames = masks->maskNames();
        for (const QString &name : maskNames) {
            const MaskLayoutData *mask = masks->mask(name);
            cbMask->addItem(mask ? mask->title(true) : name, name);
        }
    }
    if (cbMask->count() > 0 && cbMask->currentIndex() != 0)
        cbMask->setCurrentIndex(0);
    else if (cbMask->count() > 0)
        on_cbMask_currentIndexChanged(0);

    connect(etvPreview->excelModel(), &ExcelModel::currentSheetIndexChanged, this,
            &UIExcelImport::excelPreviewModel_currentSheetIndexChanged);
    connect(m_thread, &ExcelImportThread::progress, this, &UIExcelImport::thread_progress);
    connect(m_thread, &ExcelImportThread::finished, this, &UIExcelImport::thread_finished);

    restoreSettings();
}

UIExcelImport::~UIExcelImport()
{
    // The thread aborts and waits while the models it reads are still there.
    delete m_thread;
}

bool UIExcelImport::openExcelFile(const QString &path, const QString &codec)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    ExcelModel *model = etvPreview->excelModel();
    const bool opened = model->open(path, codec);
    m_unreadablePath = opened ? QString() : path;
    m_unreadableWhy = opened ? QString() : model->errorString();
    QString remembered;
    {
        const QSignalBlocker blocker(cbSheet);
        remembered = cbSheet->currentText();
        cbSheet->clear();
        for (int i = 0; i < model->sheetCount(); ++i)
            cbSheet->addItem(model->sheetName(i), i);
        cbSheet->setCurrentIndex(-1);
    }
    cbSheet->setCurrentIndex(model->currentSheetIndex());
    if (!remembered.isEmpty()) {
        const int same = cbSheet->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (same >= 0)
            cbSheet->setCurrentIndex(same);
    }
    return opened;
}

int UIExcelImport::selectedSheetIndex() const
{
    return cbSheet->currentIndex() < 0 ? -1 : cbSheet->currentData().toInt();
}

QString UIExcelImport::selectedTextCodec() const
{
    return cbTextCodec->currentText();
}

QString UIExcelImport::selectedMaskName() const
{
    return cbMask->currentData().toString();
}

void UIExcelImport::on_leExcelFile_textChanged(const QString &text)
{
    openExcelFile(text, selectedTextCodec());
}

void UIExcelImport::on_cbTextCodec_currentIndexChanged(int)
{
    openExcelFile(leExcelFile->text(), selectedTextCodec());
}

void UIExcelImport::on_tbExcelFile_clicked()
{
    const QString current = leExcelFile->text();
    const QString start = !current.isEmpty() && QFileInfo(current).isFile()
                              ? current
                              : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = DialogSeam::getOpenFileName(this, QString(), start, QStringLiteral("Excel Files (*.xls)"));
    if (!path.isEmpty())
        leExcelFile->setText(path);
}

void UIExcelImport::on_cbSheet_currentIndexChanged(int index)
{
    if (index < 0)
        return;
    ExcelModel *model = etvPreview->excelModel();
    const int sheet = cbSheet->itemData(index).toInt();
    if (model->isOpen() && model->currentSheetIndex() != sheet)
        model->setCurrentSheetIndex(sheet);
}

void UIExcelImport::excelPreviewModel_currentSheetIndexChanged(int index)
{
    ExcelModel *model = etvPreview->excelModel();
    if (model->isOpen() && index != -1) {
        sbStartingRow->setMaximum(model->rowCount());
        sbEndingRow->setMaximum(model->rowCount());
    }
    on_sbStartingRow_valueChanged(sbStartingRow->value());
    on_sbEndingRow_valueChanged(sbEndingRow->value());
}

void UIExcelImport::on_sbStartingRow_valueChanged(int value)
{
    etvPreview->setStartingRow(value - 1);
}

void UIExcelImport::on_sbEndingRow_valueChanged(int value)
{
    etvPreview->setEndingRow(value - 1);
}

void UIExcelImport::on_cbMask_currentIndexChanged(int index)
{
    MaskLayoutFactory *masks = m_proxy ? m_proxy->maskFactory() : nullptr;
    MaskLayoutData *mask = masks && index >= 0 ? masks->mask(cbMask->itemData(index).toString()) : nullptr;
    m_mappingModel->setMask(mask);
    m_mappingModel->setSourceModel(etvPreview->excelModel());
    QHeaderView *header = tvFields->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, 130);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(2, 180);
}

bool UIExcelImport::validateCurrentPage()
{
    QString refusal;
    QString why;
    switch (currentId()) {
    case ExcelFilePage:
        if (!ExcelModel::isValidFile(leExcelFile->text())) {
            refusal = tr("excel-import: You have to choose a valid Excel file to continue");
            if (m_unreadablePath == leExcelFile->text())
                why = m_unreadableWhy;
        }
        break;
    case SheetRangePage:
        if (etvPreview->excelModel()->currentSheetIndex() < 0)
            refusal = tr("excel-import: No sheet in the excel file or unsupported file format.");
        break;
    case MaskFieldsPage: {
        const ExcelFieldMappingModel::Mapping mapping = m_mappingModel->mapping();
        bool mapped = false;
        for (const auto &entry : mapping)
            mapped = mapped || !entry.first.isEmpty();
        if (!mapped)
            refusal = tr("excel-import: You have to map at least one field to continue.");
        break;
    }
    case ImportPage:
        // Finish runs the same import again; the wizard closes only after a success.
        startImport();
        return false;
    default:
        break;
    }
    if (refusal.isEmpty())
        return true;
    StylizedMessageBox::information(this, windowTitle(), refusal, why, QString(), QDialogButtonBox::Ok,
                                    QDialogButtonBox::NoButton);
    return false;
}

void UIExcelImport::initializePage(int id)
{
    if (id == MaskFieldsPage)
        m_mappingModel->setRowRange(qMakePair(etvPreview->startingRow(), etvPreview->endingRow()));
    else if (id == ImportPage)
        startImport();
    QWizard::initializePage(id);
}

void UIExcelImport::startImport()
{
    ExcelImportParameters parameters;
    parameters.fileName = leExcelFile->text();
    parameters.sheetIndex = selectedSheetIndex();
    parameters.mask = selectedMaskName();
    parameters.startingRow = etvPreview->startingRow();
    parameters.endingRow = etvPreview->endingRow();
    parameters.textCodec = selectedTextCodec();
    parameters.fields = m_mappingModel->mapping();
    pbAbort->setEnabled(false);
    // The wizard enables Finish on the final page after this; off until the import ends.
    QTimer::singleShot(0, this, &UIExcelImport::disableFinishButton);
    if (m_thread->startImport(parameters, m_proxy)) {
        lInfos->clear();
        pbAbort->setEnabled(true);
    }
}

void UIExcelImport::disableFinishButton()
{
    if (QAbstractButton *finish = button(QWizard::FinishButton))
        finish->setEnabled(!m_thread->isRunning());
}

void UIExcelImport::thread_progress(int value, int maximum)
{
    pbProgress->setMaximum(maximum);
    pbProgress->setValue(value);
}

void UIExcelImport::on_pbAbort_clicked()
{
    pbAbort->setEnabled(false);
    m_thread->abort();
}

void UIExcelImport::thread_finished(bool succeeded)
{
    QStringList messages;
    const QString message = m_thread->message();
    if (!message.isEmpty())
        messages.append(message);
    if (succeeded) {
        saveSettings();
        messages.append(tr("excel-import: The excel import process was successful."));
    } else {
        messages.append(QCoreApplication::translate(
            "TarviskImportDialog",
            "An error occur while importing the data.\nYou can see the errors on error console"));
    }
    pbAbort->setEnabled(false);
    lInfos->setText(succeeded ? QString() : messages.join(QLatin1Char('\n')));
    if (QAbstractButton *finish = button(QWizard::FinishButton))
        finish->setEnabled(true);
    if (!succeeded)
        return;
    StylizedMessageBox::information(this, windowTitle(), messages.join(QLatin1Char('\n')), QString(), QString(),
                                    QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    QTimer::singleShot(0, this, &QWidget::close);
}

void UIExcelImport::restoreSettings()
{
    const ExcelImportParameters &stored = ApplicationSettings::instance()->excelImport.parameters();
    leExcelFile->setText(stored.fileName);
    cbTextCodec->setCurrentIndex(cbTextCodec->findText(stored.textCodec, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // The stored numbers come from a file: they are checked against this workbook first.
    if (etvPreview->excelModel()->isOpen()) {
        if (stored.sheetIndex >= 0 && stored.sheetIndex < cbSheet->count())
            cbSheet->setCurrentIndex(stored.sheetIndex);
        const auto restoreRow = [](QSpinBox *box, int row) {
            box->setValue(int(qBound(qint64(box->minimum()), qint64(row) + 1, qint64(box->maximum()))));
        };
        restoreRow(sbStartingRow, stored.startingRow);
        restoreRow(sbEndingRow, stored.endingRow);
    }
    const int mask = cbMask->findData(stored.mask, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (mask >= 0 && !stored.mask.isEmpty()) {
        if (cbMask->currentIndex() != mask)
            cbMask->setCurrentIndex(mask);
        m_mappingModel->setMapping(stored.fields);
    } else if (cbMask->count() > 0) {
        if (cbMask->currentIndex() != 0)
            cbMask->setCurrentIndex(0);
    }
}

void UIExcelImport::saveSettings()
{
    ApplicationSettings::instance()->excelImport.setParameters(m_thread->parameters());
}

void UIExcelImport::done(int result)
{
    if (result == QDialog::Rejected && m_thread->isRunning()) {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    QWizard::done(result);
}

void UIExcelImport::closeEvent(QCloseEvent *event)
{
    if (!m_thread->isRunning()) {
        QWizard::closeEvent(event);
        return;
    }
    StylizedMessageBox::information(
        this, windowTitle(), tr("excel-import: The import is processing, abort first before closing the window."),
        QString(), QString(), QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    if (m_thread->isRunning() || !m_thread->succeeded())
        event->ignore();
    else
        QWizard::closeEvent(event);
}
