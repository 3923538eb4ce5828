/*
 * Takes an export folder, runs its data.xml through a background ThirdPartyImportThread and hands
 * the new records to the GuiProxy. The folder comes from the collection or from the user's choice,
 * and dataFile() turns it into the path that checkValidity() tests and Ok starts. From a
 * successful start, m_running governs the buttons and keeps done() from closing the dialog, until
 * importer_finished() clears it, reports and closes. A refused start takes the same way out by a
 * direct call, because the thread sends no finished(bool) for it.
 */
#include "tarviskimportdialog.h"

#include "collectionspacedata.h"
#include "debugwidget.h"
#include "dialogseam.h"
#include "guiproxy.h"
#include "readonlyfield.h"
#include "stylizedmessagebox.h"
#include "thirdpartyimportthread.h"
#include "xmlexportsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>

namespace
{
// Must be the type for which the readers registry creates the reader of data.xml.
// thirdpartyimportdialog.cpp takes the same number out of its list, so the two constants have to
// change together.
constexpr int nativeReaderType = 3;
} // namespace

TarviskImportDialog::TarviskImportDialog(GuiProxy *proxy, QWidget *parent) : QDialog(parent), m_guiProxy(proxy)
{
    m_importer = new ThirdPartyImportThread(this);
    setupUi(this);
    ReadOnlyField::apply(edit_folder);
    CollectionSpaceData *data = proxy ? proxy->collectionSpaceData() : nullptr;
    m_folder = data ? data->nativeImportFilePath() : QString();

    connect(m_importer, &QThread::started, this, &TarviskImportDialog::importer_started);
    connect(m_importer, &ThirdPartyImportThread::requestNewRecordsUpdate, this,
            &TarviskImportDialog::importer_requestNewRecordsUpdate);
    connect(m_importer, &ThirdPartyImportThread::aborted, this, &TarviskImportDialog::importer_aborted);
    // This is the thread's own finished(bool), not QThread::finished: it comes after the run's
    // last log lines, so the slot may close the dialog.
    connect(m_importer, &ThirdPartyImportThread::finished, this, &TarviskImportDialog::importer_finished);
    connect(m_importer, &ThirdPartyImportThread::message, this, &TarviskImportDialog::appendLog);

    checkValidity();
    setFixedSize(size());
}

// The importer is a child of the dialog and is deleted with it; its destructor cancels the run and
// blocks until the thread has ended.
TarviskImportDialog::~TarviskImportDialog() = default;

QString TarviskImportDialog::dataFile() const
{
    // An empty folder would otherwise give "/data.xml", a path at the root of the disk.
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir())
        return QString();
    // A folder chosen in the dialog ends with a slash: "/exp/a/" first gives "/exp/a//data.xml",
    // which cleanPath() reduces to "/exp/a/data.xml".
    return QDir::cleanPath(m_folder + QStringLiteral("/data.xml"));
}

void TarviskImportDialog::appendLog(const QString &line)
{
    DebugWidget::post(line, QStringLiteral("TarviskImport"));
}

void TarviskImportDialog::checkValidity()
{
    if (m_running) {
        // Ok stays off after Abort too, until the thread has ended: a second start would be refused.
        dbbButtons->button(QDialogButtonBox::Ok)->setEnabled(false);
        // Abort is left as it is here, so a call during the run does not bring it back once
        // importer_aborted() has switched it off.
        dbbButtons->button(QDialogButtonBox::Cancel)->setEnabled(false);
        return;
    }
    dbbButtons->button(QDialogButtonBox::Abort)->setEnabled(false);
    dbbButtons->button(QDialogButtonBox::Cancel)->setEnabled(true);
    const QString file = dataFile();
    dbbButtons->button(QDialogButtonBox::Ok)->setEnabled(!file.isEmpty() && QFileInfo(file).isFile());
}

void TarviskImportDialog::setRunningButtons()
{
    dbbButtons->button(QDialogButtonBox::Abort)->setEnabled(true);
    dbbButtons->button(QDialogButtonBox::Cancel)->setEnabled(false);
    dbbButtons->button(QDialogButtonBox::Ok)->setEnabled(false);
}

void TarviskImportDialog::importer_started()
{
    appendLog(QStringLiteral("* Import started..."));
}

void TarviskImportDialog::importer_requestNewRecordsUpdate(const QVector<DBRecordSnapshot> &records, bool notify)
{
    if (m_guiProxy)
        m_guiProxy->updateNewRecords(records, notify);
}

void TarviskImportDialog::importer_aborted()
{
    // Abort is only a request: m_running stays set, and a run that is already inserting its
    // records goes on and can still end in success.
    dbbButtons->button(QDialogButtonBox::Abort)->setEnabled(false);
    checkValidity();
}

void TarviskImportDialog::importer_finished(bool success)
{
    // Cleared before close(), which ends in done() and would be ignored while the flag is set.
    m_running = false;
    appendLog(QStringLiteral("* Import finished, success: %1").arg(QVariant(success).toString()));
    QStringList lines;
    // The thread keeps its reader until the next start, so the count can still be read after the
    // run.
    const int skipped = m_importer->skippedItemCount();
    if (skipped > 0)
        lines << tr("%1 records were not imported (no matching thematic/mask)").arg(skipped);
    if (!success)
        lines << tr("An error occur while importing the data.\nYou can see the errors on error console");
    if (!lines.isEmpty())
        StylizedMessageBox::information(this, windowTitle(), lines.join(QLatin1Char('\n')), QString(), QString(),
                                        QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    close();
}

void TarviskImportDialog::on_tbFile_clicked()
{
    const QString start =
        m_folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : m_folder;
    const QString chosen = DialogSeam::getExistingDirectory(this, tr("Choose the folder to import"), start);
    if (chosen.isEmpty())
        return;
    const QString cleaned = QDir::cleanPath(chosen);
    // Tested before m_folder is touched, so a wrong choice leaves the earlier folder in force.
    if (!QFileInfo(cleaned + QStringLiteral("/data.xml")).isFile()) {
        StylizedMessageBox::information(
            this, windowTitle(),
            tr("The chosen folder is not valid to import !\nUsualy import tarvisk folder ends with '%1'")
                .arg(XmlExportSettings::extractFolderSuffix()),
            QString(), QString(), QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
        return;
    }
    m_folder = cleaned + QLatin1Char('/');
    edit_folder->setText(m_folder);
    // No signal of edit_folder is connected to the check, so Ok has to be judged anew here.
    checkValidity();
}

void TarviskImportDialog::on_dbbButtons_clicked(QAbstractButton *button)
{
    switch (dbbButtons->standardButton(button)) {
    case QDialogButtonBox::Ok: {
        // Stored before the start, so the folder is remembered even when the reader refuses it.
        if (CollectionSpaceData *data = m_guiProxy ? m_guiProxy->collectionSpaceData() : nullptr)
            data->setNativeImportFilePath(m_folder);
        if (!m_importer->start(m_guiProxy, nativeReaderType, true, dataFile())) {
            importer_finished(false);
            return;
        }
        m_running = true;
        setRunningButtons();
        break;
    }
    case QDialogButtonBox::Abort:
        // The thread object emits aborted() inside this call, so importer_aborted() has already
        // run when it returns.
        m_importer->abort();
        break;
    case QDialogButtonBox::Cancel:
        reject();
        break;
    default:
        break;
    }
}

void TarviskImportDialog::done(int result)
{
    // Escape and the window's close button arrive here through reject(). m_running outlasts the
    // thread itself, until finished(bool) has been delivered.
    if (m_running || m_importer->isRunning())
        return;
    QDialog::done(result);
}
