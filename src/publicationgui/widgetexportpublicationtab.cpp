/*
 * Edits where the site is published: a local folder, possibly the public Dropbox folder, or an FTP
 * server. setSettings() loads the widgets from a borrowed HtmlExportSettings and must come first,
 * since the handlers do nothing without it. The target type, the local folder and the Dropbox id
 * are written to the settings as they change; the sub folder and the FTP fields wait for
 * applySettings(), which also checks them. refresh() derives the visible parts from the settings
 * and emits settingsChanged().
 */
#include "widgetexportpublicationtab.h"

#include "applicationsettings.h"
#include "dialogseam.h"
#include "helplauncher.h"
#include "htmlexportsettings.h"
#include "mobilemeinfowidget.h"
#include "readonlyfield.h"
#include "ui_widgetexportpublicationtab.h"
#include "urlregistry.h"

#include <QDesktopServices>
#include <QDir>
#include <QIntValidator>
#include <QRegularExpressionValidator>
#include <QUrl>

namespace
{
// cleanPath() drops a trailing slash, so a stored "web/site/" is shown as "web/site";
// applySettings() puts the slash back.
QString cleaned(const QString &path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(path);
}
} // namespace

WidgetExportPublicationTab::WidgetExportPublicationTab(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WidgetExportPublicationTab>())
{
    ui->setupUi(this);
    ReadOnlyField::apply(ui->edit_local_folder);
    // The validators block characters that cannot belong to a match, such as blanks. They do not
    // vouch for the finished text: this pattern wants two characters, yet a single letter can
    // stand in the field as an unfinished match, so applyFtpSettings() makes its own checks.
    const QRegularExpression folder(QStringLiteral("[A-Z|a-z|0-9|\\.|_|/|\\-|@][A-Z|a-z|0-9|\\.|_|/|\\-|@|\\_]+"));
    ui->edit_subfolder->setValidator(new QRegularExpressionValidator(folder, ui->edit_subfolder));
    ui->edit_ftp_folder->setValidator(new QRegularExpressionValidator(folder, ui->edit_ftp_folder));
    const QRegularExpression host(QStringLiteral("[A-Z|a-z|0-9|\\.|_|\\-|@]+"));
    ui->edit_ftp_host->setValidator(new QRegularExpressionValidator(host, ui->edit_ftp_host));
    connect(ui->bt_dropbox, &QToolButton::clicked, this, &WidgetExportPublicationTab::onSetDropbox);
    ui->edit_dropbox_id->setValidator(new QIntValidator(ui->edit_dropbox_id));
    connect(ui->edit_dropbox_id, &QLineEdit::textChanged, this, &WidgetExportPublicationTab::onDropboxChanged);
    ui->label_14->setText(UrlRegistry::url(QStringLiteral("dropbox_public_host")) + QStringLiteral("/u/"));
    // The link target is the help topic that is handed to showHelpTopic() when the label is
    // clicked.
    ui->label_how_to_find_my_dropbox_id->setText(
        QStringLiteral("<a href=\"dropbox\">%1</a>").arg(ui->label_how_to_find_my_dropbox_id->text()));
    ui->label_how_to_find_my_dropbox_id->hide();
    // The type travels as item data, so the handlers depend neither on the order of the entries
    // nor on their translated text.
    ui->cb_type_publication->addItem(QIcon(), tr("Local publication"), int(HtmlExportSettings::LocalFolder));
    ui->cb_type_publication->addItem(QIcon(), tr("Ftp publication"), int(HtmlExportSettings::Ftp));
    connect(ui->cb_type_publication, QOverload<int>::of(&QComboBox::activated), this,
            &WidgetExportPublicationTab::onChangeTypePublication);
    connect(ui->bt_choose_local_folder, &QToolButton::clicked, this, &WidgetExportPublicationTab::onChooseLocalFolder);
    ui->widget_mobileme->hide();
}

WidgetExportPublicationTab::~WidgetExportPublicationTab() = default;

bool WidgetExportPublicationTab::isMobileMeBusy() const
{
    return ui->widget_mobileme->isBusy();
}

// Null settings unbind the page and leave the widgets as they are.
void WidgetExportPublicationTab::setSettings(GuiProxy *proxy, HtmlExportSettings *settings)
{
    m_proxy = proxy;
    m_settings = settings;
    if (!settings)
        return;
    const FtpSettings *ftp = settings->ftpSettings();
    ui->edit_subfolder->setText(cleaned(settings->sub_folder));
    ui->edit_ftp_host->setText(ftp->host);
    ui->edit_ftp_login->setText(ftp->login);
    ui->edit_ftp_password->setText(ftp->password());
    ui->edit_ftp_folder->setText(ftp->folder);
    ui->edit_ftp_port->setValue(ftp->port);
    ui->cb_passive_mode->setChecked(ftp->passive);
    ui->edit_viewing_url->setText(ftp->viewing_url);
    ui->edit_local_folder->setText(cleaned(settings->custom_local_folder));
    ui->edit_dropbox_id->setText(settings->dropbox_id);
    // The hosted storage is not offered any more: such a target opens as FTP.
    if (settings->type_publication == HtmlExportSettings::MobileMe)
        settings->type_publication = HtmlExportSettings::Ftp;
    const int index = ui->cb_type_publication->findData(settings->type_publication);
    if (index >= 0)
        ui->cb_type_publication->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), so the matching page has to be brought up by
    // hand here.
    if (settings->type_publication == HtmlExportSettings::Ftp)
        onPubFtp();
    else if (settings->type_publication == HtmlExportSettings::LocalFolder)
        onPubLocal();
    refresh();
}

void WidgetExportPublicationTab::onChangeTypePublication(int index)
{
    const int type = ui->cb_type_publication->itemData(index).toInt();
    if (type == HtmlExportSettings::LocalFolder)
        onPubLocal();
    else if (type == HtmlExportSettings::Ftp)
        onPubFtp();
}

// The type is stored as soon as it is switched, because refresh() and the Dropbox test read it
// from the settings and not from the combo box.
void WidgetExportPublicationTab::onPubLocal()
{
    if (!m_settings)
        return;
    m_settings->type_publication = HtmlExportSettings::LocalFolder;
    ui->stackedWidget_pub_settings->setCurrentWidget(ui->page_local);
    refresh();
}

void WidgetExportPublicationTab::onPubFtp()
{
    if (!m_settings)
        return;
    m_settings->type_publication = HtmlExportSettings::Ftp;
    ui->stackedWidget_pub_settings->setCurrentWidget(ui->page_ftp);
    refresh();
}

// Leaves the sub folder and the FTP fields alone: they may hold typed text that applySettings()
// has not stored yet, and reloading them from the settings would lose it.
void WidgetExportPublicationTab::refresh()
{
    if (!m_settings)
        return;
    const int type = m_settings->type_publication;
    ui->label_no_technical_support->setVisible(type != HtmlExportSettings::LocalFolder);
    const bool dropbox = HtmlExportSettings::isDropboxPublicFolder(*m_settings);
    ui->widget_dropbox_identifier->setVisible(dropbox);
    ui->label_how_to_find_my_dropbox_id->setVisible(ui->widget_dropbox_identifier->isVisible());
    if (type == HtmlExportSettings::LocalFolder)
        ui->label_type_publication->setPixmap(QPixmap(QStringLiteral(":/html_export/icon-pub-local.png")));
    else if (type == HtmlExportSettings::Ftp)
        ui->label_type_publication->setPixmap(QPixmap(QStringLiteral(":/html_export/icon-pub-ftp.png")));
    // The Dropbox offer appears only while the target is not already the public Dropbox folder.
    // Its wording and the button's caption follow isDropboxInstalled(), the same test
    // onSetDropbox() makes on a click.
    ui->widget_dropbox->hide();
    if (!dropbox) {
        ui->widget_dropbox->show();
        if (isDropboxInstalled()) {
            ui->label_dropbox_description->setText(
                tr("You have Dropbox storage installed in your system.\nDo you want use it to synchronize your "
                   "collection on the web ?"));
            ui->bt_dropbox->setText(tr("Use dropbox"));
        } else {
            ui->label_dropbox_description->setText(
                tr("You can use Dropbox storage to synchronize your collection on the web ?"));
            ui->bt_dropbox->setText(tr("Install dropbox"));
        }
    }
    ui->edit_local_folder->setText(cleaned(m_settings->custom_local_folder));
    // With no folder chosen the site still goes somewhere: the dialog's address line names it.
    ui->edit_local_folder->setPlaceholderText(tr("None: the site goes to the folder below"));
    emit settingsChanged();
}

// Looks for the folder Dropbox/Public in the user's home, not for the program, so a Dropbox kept
// elsewhere counts as not installed.
bool WidgetExportPublicationTab::isDropboxInstalled()
{
    return QDir(QDir::homePath()).exists(QStringLiteral("Dropbox/Public"));
}

// One button with two jobs. Without the folder it opens the installation page, or says that no
// address is set up, and changes no setting; with it, the public folder becomes the local target.
void WidgetExportPublicationTab::onSetDropbox()
{
    if (!m_settings)
        return;
    if (!isDropboxInstalled()) {
        const QString address = UrlRegistry::url(QStringLiteral("dropbox_install"));
        if (address.isEmpty())
            DialogSeam::information(window(), QString(), tr("The Dropbox installation page is not set up."));
        else
            QDesktopServices::openUrl(QUrl(address));
        return;
    }
    m_settings->custom_local_folder = QDir::cleanPath(QDir::homePath()) + QStringLiteral("/Dropbox/Public");
    refresh();
}

void WidgetExportPublicationTab::onDropboxChanged(const QString &text)
{
    if (m_settings)
        m_settings->dropbox_id = text;
}

// The name has the on_object_signal form that setupUi() connects by itself, so renaming the label
// or this method would cut the link without a compile error.
void WidgetExportPublicationTab::on_label_how_to_find_my_dropbox_id_linkActivated(const QString &link)
{
    // The manual's page on the identifier; the launcher tells when no manual is installed.
    showHelpTopic(link.isEmpty() ? QStringLiteral("dropbox") : link);
}

void WidgetExportPublicationTab::onChooseLocalFolder()
{
    if (!m_settings)
        return;
    QString start = m_settings->custom_local_folder;
    if (start.isEmpty())
        start = ApplicationSettings::instance()->spacesFolderPath();
    QString folder = DialogSeam::getExistingDirectory(this, tr("Choose a destination folder"), start);
    if (folder.isEmpty())
        return;
    // The dialog usually returns a path without a slash at its end, so "/home/me/site" becomes
    // "/home/me/site/", while the root "/" stays as it is.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    m_settings->custom_local_folder = folder;
    refresh();
}

// Stores the page in the settings and returns false when the target cannot be used. The sub folder
// is written before the checks, so a false result does not mean the settings are untouched. With
// messages off, the same checks run without a message box.
bool WidgetExportPublicationTab::applySettings(bool messages)
{
    if (!m_settings)
        return false;
    // Brings the sub folder into its stored form, without slashes in front and with one at the
    // end: " /web/site" becomes "web/site/". An empty field becomes "/".
    QString sub = ui->edit_subfolder->text().trimmed();
    while (sub.startsWith(QLatin1Char('/')))
        sub.remove(0, 1);
    if (!sub.endsWith(QLatin1Char('/')))
        sub += QLatin1Char('/');
    m_settings->sub_folder = sub;
    if (m_settings->type_publication == HtmlExportSettings::MobileMe)
        return true;
    return applyFtpSettings(messages);
}

// Despite its name it also checks the sub folder for local targets. The FTP fields are required
// for an FTP target only, but they are stored for a local one too, so a half-filled server setup
// survives. A missing FTP field or a refused FTP folder returns before the FTP settings are
// touched; the sub folder checks come after they are written.
bool WidgetExportPublicationTab::applyFtpSettings(bool messages)
{
    if (m_settings->type_publication == HtmlExportSettings::Ftp) {
        for (QLineEdit *edit : {ui->edit_ftp_host, ui->edit_ftp_login, ui->edit_ftp_password}) {
            if (!checkRequiredField(edit, messages))
                return false;
        }
        // Tests the same simplified text that is stored further down, so that the checked and the
        // saved folder cannot differ.
        if (!HtmlExportSettings::isSafeFolder(ui->edit_ftp_folder->text().simplified())) {
            if (messages)
                inform(tr("The folder names may not be \".\" or \"..\"."), ui->edit_ftp_folder);
            return false;
        }
    }
    FtpSettings *ftp = m_settings->ftpSettings();
    ftp->host = ui->edit_ftp_host->text().simplified();
    ftp->login = ui->edit_ftp_login->text().simplified();
    // The password is kept as typed: blanks may belong to it.
    ftp->setPassword(ui->edit_ftp_password->text());
    ftp->folder = ui->edit_ftp_folder->text().simplified();
    ftp->viewing_url = ui->edit_viewing_url->text().simplified();
    ftp->port = ui->edit_ftp_port->text().toInt(nullptr, 10);
    ftp->passive = ui->cb_passive_mode->isChecked();

    const QString sub = ui->edit_subfolder->text().trimmed();
    if (HtmlExportSettings::isDropboxPublicFolder(*m_settings)) {
        // Slashes alone do not name a folder: "//" is reduced to nothing here and refused.
        QString bare = sub;
        bare.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
        if (bare.isEmpty()) {
            if (messages)
                inform(tr("You have to use a subfolder when using Dropbox"), ui->edit_subfolder);
            return false;
        }
    }
    // A chosen local folder receives the site only below a sub folder of its own, so that
    // the files already in it are never the site's.
    const bool local =
        m_settings->type_publication == HtmlExportSettings::LocalFolder && !m_settings->custom_local_folder.isEmpty();
    // A chosen local folder always goes through this check; other targets do only when something
    // was typed. The raw text decides that, because the stored form of an empty field is "/" and
    // so never empty. The check itself reads the stored form.
    if ((local || !sub.isEmpty()) && !HtmlExportSettings::isSafeSubFolder(m_settings->sub_folder)) {
        if (messages)
            inform(local ? tr("You have to use a subfolder when publishing into a folder")
                         : tr("The folder names may not be \".\" or \"..\"."),
                   ui->edit_subfolder);
        return false;
    }
    return true;
}

// Blanks alone count as missing, for the password too, although it is stored unsimplified. The
// field gets the focus even when messages are off.
bool WidgetExportPublicationTab::checkRequiredField(QLineEdit *edit, bool messages)
{
    if (!edit->text().simplified().isEmpty())
        return true;
    edit->setFocus(Qt::OtherFocusReason);
    if (messages)
        inform(tr("Ftp Settings is not valid !"), nullptr);
    return false;
}

// A null focus leaves the keyboard where it is, as checkRequiredField() needs after it has moved
// the focus itself.
void WidgetExportPublicationTab::inform(const QString &text, QWidget *focus)
{
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    DialogSeam::information(window(), QString(), text);
}
