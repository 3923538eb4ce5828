/*
 * Offers the readers that suit the collection's thematics and imports a chosen file with one of
 * them on a background thread, any number of times in a row. checkValidity() is the central step:
 * changes of reader, file or run state lead to it, and it derives the description and the buttons
 * from the selection, the path and the flags m_running, m_aborted and m_spent. startImport() sets
 * the run flags, the thread's signals update them, and importer_finished() clears them and
 * reports. The flags therefore have to be changed before checkValidity() is called, not after.
 */
#include "thirdpartyimportdialog.h"

#include "applicationsettings.h"
#include "debugwidget.h"
#include "dialogseam.h"
#include "guiproxy.h"
#include "masklayoutfactory.h"
#include "readonlyfield.h"
#include "stylizedmessagebox.h"
#include "thirdpartyimportthread.h"
#include "thirdpartyreadersitemdelegate.h"
#include "thirdpartyreadersmodel.h"
#include "thirdpartyreadersregistry.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPushButton>
#include <QStandardPaths>

namespace
{
// The reader of the program's own export folders has a dialog of its own.
constexpr int nativeReaderType = 3;
} // namespace

ThirdPartyImportDialog::ThirdPartyImportDialog(GuiProxy *proxy, QWidget *parent) : QDialog(parent), m_guiProxy(proxy)
{
    m_model = new ThirdPartyReadersModel(this);
    m_importer = new ThirdPartyImportThread(this);
    // Without a proxy or a mask factory the registry is asked with an empty list of thematics.
    MaskLayoutFactory *masks = proxy ? proxy->maskFactory() : nullptr;
    QStringList thematics = masks ? masks->thematics().values() : QStringList();
    thematics.sort();

    setupUi(this);
    ReadOnlyField::apply(leFile);
    // Hidden, yet startImport() still passes its checked state to the reader, so the state set in
    // the form decides about images.
    cbImportImages->hide();
    // Has to come before the connections below: setModel() gives the view a new selection model,
    // and a connection to the earlier one would no longer hear the user's choices.
    lvReaders->setModel(m_model);
    lvReaders->setItemDelegate(new ThirdPartyReadersItemDelegate(this));

    // Connected ahead of checkValidity() on the same signal. Slots run in the order of connection,
    // so Ok is judged with the flag already cleared.
    connect(lvReaders->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_running)
            setSpent(false);
    });
    connect(lvReaders->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ThirdPartyImportDialog::checkValidity);
    connect(leFile, &QLineEdit::textChanged, this, &ThirdPartyImportDialog::checkValidity);
    connect(m_importer, &QThread::started, this, &ThirdPartyImportDialog::importer_started);
    connect(m_importer, &ThirdPartyImportThread::requestNewRecordsUpdate, this,
            &ThirdPartyImportDialog::importer_requestNewRecordsUpdate);
    connect(m_importer, &ThirdPartyImportThread::aborted, this, &ThirdPartyImportDialog::importer_aborted);
    connect(m_importer, &ThirdPartyImportThread::finished, this, &ThirdPartyImportDialog::importer_finished);
    connect(m_importer, &ThirdPartyImportThread::message, this, &ThirdPartyImportDialog::appendLog);

    QMap<int, ThirdPartyReaderInfo> readers = ThirdPartyReadersRegistry::readerInfosFor(thematics);
    // The map is keyed by reader type, so one remove() is enough, and values() hands over the rest
    // in ascending order of type.
    readers.remove(nativeReaderType);
    m_model->setEntries(readers.values());

    checkValidity();
    setFixedSize(size());
}

ThirdPartyImportDialog::~ThirdPartyImportDialog() = default;

void ThirdPartyImportDialog::appendLog(const QString &line)
{
    DebugWidget::post(line, QStringLiteral("ThirdPartyImport"));
}

void ThirdPartyImportDialog::checkValidity()
{
    const QModelIndexList selected = lvReaders->selectionModel()->selectedIndexes();
    // With nothing selected, value(0) gives an invalid index instead of failing; the description
    // and Ok both test it with isValid().
    const QModelIndex index = selected.value(0);
    const ThirdPartyReaderInfo record = m_model->entry(index);
    // The language set in the application counts, not the system's: "fr" and "fr_CA" both show the
    // French text, any language other than French the English one.
    const bool french = QLocale(ApplicationSettings::instance()->appLanguage).language() == QLocale::French;
    tbDescription->setHtml(index.isValid() ? (french ? record.frenchDescription : record.englishDescription)
                                           : QString());
    if (m_running && !m_aborted) {
        setRunningButtons();
        return;
    }
    dbbButtons->button(QDialogButtonBox::Abort)->setEnabled(false);
    dbbButtons->button(QDialogButtonBox::Cancel)->setEnabled(true);
    // Until the thread has ended, also after Abort: a second start would only be refused.
    const QString path = leFile->text();
    // The path is looked up on disk at each call, and exists() accepts a folder as well as a file.
    // Whether the reader can use it is decided only by start().
    dbbButtons->button(QDialogButtonBox::Ok)
        ->setEnabled(!m_running && !m_spent && index.isValid() && !path.isEmpty() && QFileInfo::exists(path));
}

void ThirdPartyImportDialog::setSpent(bool spent)
{
    // Without a change the default button is left alone. The function does not enable or disable
    // anything, so callers follow it with checkValidity().
    if (m_spent == spent)
        return;
    m_spent = spent;
    // Moves the Enter key along with the state: to Cancel after an import that added records, back
    // to Ok once a new choice is made.
    dbbButtons->button(spent ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok)->setDefault(true);
}

void ThirdPartyImportDialog::setRunningButtons()
{
    dbbButtons->button(QDialogButtonBox::Abort)->setEnabled(true);
    dbbButtons->button(QDialogButtonBox::Cancel)->setEnabled(false);
    dbbButtons->button(QDialogButtonBox::Ok)->setEnabled(false);
}

void ThirdPartyImportDialog::importer_started()
{
    appendLog(QStringLiteral("* Import started..."));
    // started() is queued from the thread, so Abort may have been pressed before it arrives;
    // setting the buttons then would switch Abort on again.
    if (!m_aborted)
        setRunningButtons();
}

void ThirdPartyImportDialog::importer_requestNewRecordsUpdate(const QVector<DBRecordSnapshot> &records, bool notify)
{
    // Counted even without a proxy, since the records are already committed when this signal is
    // sent.
    m_imported += records.size();
    if (m_guiProxy)
        m_guiProxy->updateNewRecords(records, notify);
}

void ThirdPartyImportDialog::importer_aborted()
{
    m_aborted = true;
    checkValidity();
}

void ThirdPartyImportDialog::importer_finished(bool success)
{
    // Both flags fall before checkValidity() below, which would otherwise still show the buttons
    // of a run.
    m_running = false;
    m_aborted = false;
    appendLog(QStringLiteral("* Import finished, success: %1").arg(QVariant(success).toString()));
    QStringList lines;
    // Every run's end is told, a quiet success too: the dialog stays open for another import.
    if (success)
        lines << tr("%n record(s) imported", "", m_imported);
    // Read from the reader of the last accepted start; after a start refused for its type or file
    // there is no reader and the count is 0.
    const int skipped = m_importer->skippedItemCount();
    if (skipped > 0)
        lines << tr("%1 records were not imported (no matching thematic)").arg(skipped);
    if (!success)
        lines << tr("An error occur while importing the data.\nYou can see the errors on error console");
    // Once records are in the collection, leaving the dialog cancels nothing. The buttons show
    // the end before the report does: Abort stays off behind it.
    if (m_imported > 0)
        dbbButtons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("QDialogButtonBox", "Close"));
    // A success that added nothing does not count: with 12 records skipped and 0 imported Ok stays
    // usable, with 5 imported it goes off.
    setSpent(success && m_imported > 0);
    checkValidity();
    if (!lines.isEmpty())
        StylizedMessageBox::information(this, QString(), lines.join(QLatin1Char('\n')), QString(), QString(),
                                        QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
}

void ThirdPartyImportDialog::on_tbFile_clicked()
{
    const QString start =
        leFile->text().isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : leFile->text();
    const QString path = DialogSeam::getOpenFileName(this, tr("Choose the file to import"), start, QString());
    // A cancelled file dialog changes nothing, and a spent import stays spent.
    if (path.isEmpty())
        return;
    // The same file chosen again is a choice too: it may be imported once more.
    setSpent(false);
    leFile->setText(path);
    // Needed besides the textChanged connection: setText() with the same path emits no signal, and
    // Ok would stay off although setSpent(false) has just allowed it.
    checkValidity();
}

void ThirdPartyImportDialog::on_dbbButtons_clicked(QAbstractButton *button)
{
    switch (dbbButtons->standardButton(button)) {
    case QDialogButtonBox::Ok:
        startImport();
        break;
    case QDialogButtonBox::Abort:
        // Emits aborted() before it returns, so m_aborted is set and Abort is off by then, while
        // m_running stays until finished(bool).
        m_importer->abort();
        break;
    case QDialogButtonBox::Cancel:
        reject();
        break;
    default:
        break;
    }
}

void ThirdPartyImportDialog::startImport()
{
    const QModelIndexList selected = lvReaders->selectionModel()->selectedIndexes();
    const ThirdPartyReaderInfo record = m_model->entry(selected.value(0));
    // On a refusal the thread has sent its reason as a message, which appendLog() has posted, but
    // it sends no finished(bool); the end is therefore reported by hand and the dialog stays open.
    if (!m_importer->start(m_guiProxy, record.type, cbImportImages->isChecked(), leFile->text())) {
        importer_finished(false);
        return;
    }
    // Not too late after the start: the thread's records come through the event loop, which cannot
    // deliver them before this function returns.
    m_imported = 0;
    // At once: the thread's started() comes through the event loop, and a second click
    // meanwhile would be refused as a second start.
    m_running = true;
    m_aborted = false;
    setRunningButtons();
}

void ThirdPartyImportDialog::done(int result)
{
    // Cancel, Escape and the window's close button all end here through reject(). m_running also
    // covers the time after the thread has ended but before its last lines and finished(bool) have
    // been delivered.
    if (m_running || m_importer->isRunning())
        return;
    QDialog::done(result);
}
