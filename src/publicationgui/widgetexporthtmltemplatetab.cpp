/*
 * Lets the user choose a template folder and fill it with the built-in template. A picked folder
 * goes into the borrowed HtmlExportSettings at once, whereas the check box that turns the custom
 * template on is stored in applySettings(). refresh() brings the path field and the reset button
 * in line with the settings and the disk after a change.
 */
#include "widgetexporthtmltemplatetab.h"

#include "dialogseam.h"
#include "filesystemutil.h"
#include "htmlexportsettings.h"
#include "readonlyfield.h"
#include "ui_widgetexporthtmltemplatetab.h"

#include <QDir>
#include <QStandardPaths>

WidgetExportHtmlTemplateTab::WidgetExportHtmlTemplateTab(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WidgetExportHtmlTemplateTab>())
{
    ui->setupUi(this);
    ReadOnlyField::apply(ui->edit_location_template_folder);
}

WidgetExportHtmlTemplateTab::~WidgetExportHtmlTemplateTab() = default;

// Meant for one call with settings per widget: another would connect the handlers a second time,
// and the how-to text has given up its placeholder for the button's caption by then.
void WidgetExportHtmlTemplateTab::setSettings(GuiProxy *proxy, HtmlExportSettings *settings)
{
    m_proxy = proxy;
    m_settings = settings;
    if (!settings)
        return;
    // Set before toggled() is connected, so loading does not run the handler.
    ui->groupBox_html_customization->setChecked(settings->has_custom_template_folder);
    connect(ui->groupBox_html_customization, &QGroupBox::toggled, this,
            &WidgetExportHtmlTemplateTab::onToggledCustomTemplate);
    connect(ui->bt_location_template_folder, &QToolButton::clicked, this,
            &WidgetExportHtmlTemplateTab::onSearchTemplateCustomFolder);
    connect(ui->bt_reset_location_template_folder, &QPushButton::clicked, this,
            &WidgetExportHtmlTemplateTab::onResetCustomTemplateFiles);
    refresh();
    ui->label_html_template_howto_2->setText(
        ui->label_html_template_howto_2->text().arg(ui->bt_reset_location_template_folder->text()));
}

bool WidgetExportHtmlTemplateTab::applySettings()
{
    if (m_settings)
        m_settings->has_custom_template_folder = ui->groupBox_html_customization->isChecked();
    return true;
}

void WidgetExportHtmlTemplateTab::onToggledCustomTemplate(bool)
{
    refresh();
}

// A folder that is gone from the disk is shown as empty, but its path stays in the settings. Reset
// needs both the checked box and an existing folder.
void WidgetExportHtmlTemplateTab::refresh()
{
    QString path = m_settings ? m_settings->custom_path_export_html_template : QString();
    if (path.isEmpty() || !QDir(path).exists())
        path.clear();
    ui->edit_location_template_folder->setText(path);
    ui->edit_location_template_folder->setToolTip(path);
    ui->bt_reset_location_template_folder->setEnabled(ui->groupBox_html_customization->isChecked() && !path.isEmpty());
}

void WidgetExportHtmlTemplateTab::onSearchTemplateCustomFolder()
{
    if (!m_settings)
        return;
    QString start = m_settings->custom_path_export_html_template;
    if (start.isEmpty())
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/');
    // Cancelling returns an empty string and keeps the earlier folder.
    const QString folder = DialogSeam::getExistingDirectory(this, tr("Open template folder"), start);
    if (!folder.isEmpty())
        m_settings->custom_path_export_html_template = folder;
    refresh();
}

void WidgetExportHtmlTemplateTab::onResetCustomTemplateFiles()
{
    if (!m_settings || !ui->groupBox_html_customization->isChecked())
        return;
    const QString source = HtmlExportSettings::defaultTemplateFolder();
    const QString target = m_settings->custom_path_export_html_template;
    if (target.isEmpty() || !QDir(target).exists())
        return;
    // No is the default button, because going on deletes files in the user's folder.
    if (DialogSeam::question(this, QString(), tr("Confirm you want to replace existing templates files ?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // Both subfolders are removed before copying, so that files the built-in template does not
    // have cannot linger in them. Whatever else lies in the folder is not removed.
    FileSystemUtil::removeFolder(target + QStringLiteral("/res"), false);
    FileSystemUtil::removeFolder(target + QStringLiteral("/masks"), false);
    FileSystemUtil::copyFolder(source, target, QString());
}
