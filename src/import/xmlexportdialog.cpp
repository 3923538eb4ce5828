/*
 * Drives the export form: it fills the widgets from the collection's settings, works out the
 * destination folder, and hands the chosen filters and options to a builder thread. The builder
 * answers through signals, which put lines in a batched log and switch the buttons between idle
 * and running. Closing the dialog is refused during a run and otherwise stores the form in the
 * settings. The custom target is held in the dialog too, and working out the folder copies it into
 * the settings.
 */
#include "xmlexportdialog.h"

#include "collectionspace.h"
#include "collectionspacedata.h"
#include "dialogseam.h"
#include "gui_actionfilter.h"
#include "gui_collection.h"
#include "guiactionfiltermodel.h"
#include "guiproxy.h"
#include "stylizedmessagebox.h"
#include "xmlcollectionbuilder.h"
#include "xmlexportsettings.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMetaEnum>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace
{
// Null without a controller or an open collection's data, so each caller has its own path for
// missing settings.
XmlExportSettings *settingsOf(GuiProxy *controller)
{
    CollectionSpaceData *data = controller ? controller->collectionSpaceData() : nullptr;
    return data ? data->xmlExportSettings() : nullptr;
}
} // namespace

XmlExportDialog::XmlExportDialog(GuiProxy *controller, QWidget *parent) : QDialog(parent), m_controller(controller)
{
    m_filterModel = new GuiActionFilterModel(this, controller);
    m_outputTypeGroup = new QButtonGroup(this);
    m_builder = new XmlCollectionBuilder(controller, this);
    m_logTimer = new QTimer(this);
    m_logTimer->setSingleShot(true);
    // Lines arriving within about 16 ms reach the log as one append.
    m_logTimer->setInterval(16);
    connect(m_logTimer, &QTimer::timeout, this, &XmlExportDialog::flushLog);

    // The generated setup also connects the on_<widget>_<signal> slots by name, which is why the
    // Export, Abort and folder buttons have no connect() here.
    setupUi(this);
    cb_select_all->setText(QCoreApplication::translate("GraphicsView", "Select All"));
    connect(cb_select_all, &QCheckBox::toggled, this, &XmlExportDialog::onCheckSelectAll);

    lvFilters->setModel(m_filterModel);
    m_filterModel->setCheckable(true);

    const QMetaEnum types = QMetaEnum::fromType<XmlCollectionBuilder::OutputType>();
    for (int i = 0; i < types.keyCount(); ++i) {
        auto *button = new QRadioButton(QString::fromLatin1(types.key(i)), wOutputTypeContainer);
        // The enum value is the button id, so checkedId() yields what start() takes and what the
        // settings store: the CSV button has id 1. Renumbering the enum would change the meaning
        // of stored choices.
        m_outputTypeGroup->addButton(button, types.value(i));
        wOutputTypeContainerLayout->addWidget(button);
    }

    connect(m_filterModel, &QAbstractItemModel::dataChanged, this, &XmlExportDialog::checkValidity);
    connect(m_builder, &XmlCollectionBuilder::message, this, &XmlExportDialog::appendLog);
    connect(m_builder, &QThread::started, this, &XmlExportDialog::builder_started);
    connect(m_builder, &XmlCollectionBuilder::aborted, this, &XmlExportDialog::builder_aborted);
    // This is the builder's own finished(bool), which hides the QThread signal of the same name
    // that carries no result.
    connect(m_builder, &XmlCollectionBuilder::finished, this, &XmlExportDialog::builder_finished);

    QPalette palette = label_export_folder->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, Qt::transparent);
    label_export_folder->setPalette(palette);

    // Comes last because it runs slots that use the model, the radio buttons and the form's
    // widgets.
    loadSettings();
}

XmlExportDialog::~XmlExportDialog() = default;

void XmlExportDialog::loadSettings()
{
    XmlExportSettings *settings = settingsOf(m_controller);
    if (!settings) {
        // With nothing stored, every filter is chosen, so Export is enabled from the start.
        onCheckSelectAll(true);
        updateTargetLabels();
        return;
    }
    m_filterModel->setCheckedFilterIds(settings->selected_filters);
    // A stored type that matches no button gives null and leaves the radio buttons as they are.
    if (QAbstractButton *button = m_outputTypeGroup->button(settings->output_type))
        button->setChecked(true);
    cbExportImages->setChecked(settings->export_images);
    cbExportAttachments->setChecked(settings->export_attachments);
    onCheckSelectAll(settings->select_all);
    // Must be set before updateTargetLabels(), which writes m_customTarget back into the settings
    // by way of exportFolderPath(); the other order would replace the stored target with an empty
    // one.
    m_customTarget = settings->custom_target;
    updateTargetLabels();
}

void XmlExportDialog::saveSettings()
{
    XmlExportSettings *settings = settingsOf(m_controller);
    if (!settings)
        return;
    settings->selected_filters = m_filterModel->checkedFilterIds();
    settings->output_type = m_outputTypeGroup->checkedId();
    settings->export_images = cbExportImages->isChecked();
    settings->export_attachments = cbExportAttachments->isChecked();
    settings->custom_target = m_customTarget;
    settings->select_all = cb_select_all->isChecked();
}

void XmlExportDialog::onCheckSelectAll(bool checked)
{
    // The slot also runs from loadSettings(); without the blocker, changing the box there would
    // emit toggled and enter the slot again.
    const QSignalBlocker blocker(cb_select_all);
    cb_select_all->setChecked(checked);
    lvFilters->setEnabled(!checked);
    checkValidity();
}

void XmlExportDialog::onClickFolder(const QString &folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void XmlExportDialog::appendLog(const QString &line)
{
    m_pendingLines << line;
    // A running timer is not restarted, since a steady stream of lines would then keep putting off
    // the flush.
    if (!m_logTimer->isActive())
        m_logTimer->start();
}

void XmlExportDialog::flushLog()
{
    // Direct callers may flush before the timeout, so the shot still waiting is cancelled.
    m_logTimer->stop();
    if (m_pendingLines.isEmpty())
        return;
    pteLog->appendPlainText(m_pendingLines.join(QLatin1Char('\n')));
    m_pendingLines.clear();
}

bool XmlExportDialog::isValid() const
{
    return !m_filterModel->checkedFilters().isEmpty() || cb_select_all->isChecked();
}

void XmlExportDialog::checkValidity()
{
    pbExport->setEnabled(isValid());
}

QString XmlExportDialog::exportFolderPath()
{
    XmlExportSettings *settings = settingsOf(m_controller);
    CollectionSpace *space = m_controller ? m_controller->collectionSpace() : nullptr;
    const QString name = space ? space->name() : QString();
    if (!settings)
        return XmlExportSettings().targetFolderPath(name);
    // The target goes into the settings as soon as a path is asked for, not only when the dialog
    // closes, because targetFolderPath() is called on that same object.
    settings->custom_target = m_customTarget;
    return settings->targetFolderPath(name);
}

QString XmlExportDialog::folderLink(const QString &folder)
{
    // Both values go into one arg() call, so percent escapes in the URL, such as %20 for a space,
    // are not read as place markers.
    return QStringLiteral("<a href=\"%1\" style=\"text-decoration: none\">%2</a>")
        .arg(QUrl::fromLocalFile(QDir::fromNativeSeparators(folder)).toString(QUrl::FullyEncoded).toHtmlEscaped(),
             folder.toHtmlEscaped());
}

void XmlExportDialog::updateTargetLabels()
{
    const QString folder = QDir::toNativeSeparators(exportFolderPath());
    // The label shows the folder that will hold the export, the link the export folder itself: for
    // /data/out/x they show /data/out and /data/out/x.
    const QString parent = QDir::toNativeSeparators(QFileInfo(QDir::fromNativeSeparators(folder)).path());
    label_export_folder->setText(parent);
    label_export_folder->setToolTip(parent);
    lExportPath->setToolTip(folder);
    lExportPath->setText(folderLink(folder));
}

void XmlExportDialog::on_tbCustomTarget_clicked()
{
    const QString cleaned = QDir::cleanPath(m_customTarget);
    const QString start = !m_customTarget.isEmpty() && QFileInfo(cleaned).isDir()
                              ? cleaned
                              : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString chosen = DialogSeam::getExistingDirectory(this, tr("Choose a folder to export your data"), start);
    // An empty answer means the chooser was cancelled; the former target stays.
    if (chosen.isEmpty())
        return;
    m_customTarget = chosen;
    updateTargetLabels();
}

void XmlExportDialog::on_pbAbort_clicked()
{
    // Only asks the run to stop; Export and Close come back when builder_finished() is called.
    m_builder->abort();
    flushLog();
}

void XmlExportDialog::on_pbExport_clicked()
{
    const int type = m_outputTypeGroup->checkedId();
    QHash<QString, GUI_actionFilter *> filters;
    if (cb_select_all->isChecked()) {
        if (GUI_collection *layout = m_controller ? m_controller->layout() : nullptr) {
            // Keyed by identifier, so filters sharing one would leave a single entry.
            for (GUI_actionFilter *filter : layout->findActionFilters())
                filters.insert(filter->guiId(), filter);
        }
    } else {
        filters = m_filterModel->checkedFiltersById();
    }
    const QString folder = exportFolderPath();
    // Hidden entries count: the export removes them with the rest.
    const bool holdsEntries =
        !QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
    // Only an explicit Yes goes on, and No is the default button. A missing or empty folder has no
    // entries and raises no question.
    if (holdsEntries &&
        StylizedMessageBox::question(
            this, QString(), tr("The directory '%1' is not empty, do you want to continue?").arg(folder),
            tr("All the contents in the directory will be deleted if you click on 'Yes'.\nChoose 'No' to cancel."),
            QString(), QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No) != QDialogButtonBox::Yes)
        return;
    // A refused start has no run to report its end, so the slot is called directly to log the
    // failure and reset the buttons.
    if (!m_builder->start(type, cbExportImages->isChecked(), cbExportAttachments->isChecked(), filters, folder))
        builder_finished(false);
}

void XmlExportDialog::builder_started()
{
    // Each run's log starts anew; lines of this run already waiting follow the first.
    pteLog->clear();
    m_pendingLines.prepend(QStringLiteral("*** Export started..."));
    flushLog();
    lExportPath->clear();
    pbAbort->setEnabled(true);
    pbExport->setEnabled(false);
    dbbButtons->button(QDialogButtonBox::Close)->setEnabled(false);
}

void XmlExportDialog::builder_aborted()
{
    pbAbort->setEnabled(false);
}

void XmlExportDialog::builder_finished(bool success)
{
    appendLog(QStringLiteral("*** ") +
              (success ? tr("Export finished succefully") : tr("Error occured during Export")));
    flushLog();
    if (success) {
        // Taken from the builder, so the link names the folder this run wrote to.
        const QString folder = QDir::toNativeSeparators(m_builder->exportPath());
        lExportPath->setText(folderLink(folder));
        lExportPath->setToolTip(folder);
    }
    pbAbort->setEnabled(false);
    pbExport->setEnabled(isValid());
    dbbButtons->button(QDialogButtonBox::Close)->setEnabled(true);
}

void XmlExportDialog::on_lExportPath_linkActivated(const QString &link)
{
    QDesktopServices::openUrl(QUrl(link));
}

void XmlExportDialog::done(int result)
{
    // accept() and reject() both end here, so the check also covers Escape and the window's close
    // button, which the disabled Close button does not.
    if (m_builder->isRunning())
        return;
    saveSettings();
    QDialog::done(result);
}

void XmlExportDialog::accept()
{
    QDialog::accept();
}
