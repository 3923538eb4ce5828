#ifndef WIDGETEXPORTPUBLICATIONTAB_H
#define WIDGETEXPORTPUBLICATIONTAB_H

#include <QWidget>

#include <memory>

class GuiProxy;
class HtmlExportSettings;
class QLineEdit;
namespace Ui
{
class WidgetExportPublicationTab;
}

// The "Publishing" page of the web publication dialog: where the site goes (a local folder,
// perhaps a Dropbox "Public" folder, or an FTP server) and its sub folder. Edits the dialog's
// working copy; only the dialog decides whether it is kept.
class WidgetExportPublicationTab : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetExportPublicationTab(QWidget *parent = nullptr);
    ~WidgetExportPublicationTab() override;

    void setSettings(GuiProxy *proxy, HtmlExportSettings *settings);
    // Writes the fields into the record and checks them; messages only when asked for.
    bool applySettings(bool messages);
    // The hosted storage is never offered; its panel has no worker, so this stays false.
    bool isMobileMeBusy() const;
    static bool isDropboxInstalled();

signals:
    void settingsChanged();

public slots:
    void onChangeTypePublication(int index);
    void onPubLocal();
    void onPubFtp();
    void onChooseLocalFolder();
    void onSetDropbox();
    void onDropboxChanged(const QString &text);
    void on_label_how_to_find_my_dropbox_id_linkActivated(const QString &link);

private:
    void refresh();
    bool applyFtpSettings(bool messages);
    bool checkRequiredField(QLineEdit *edit, bool messages);
    void inform(const QString &text, QWidget *focus);

    std::unique_ptr<Ui::WidgetExportPublicationTab> ui;
    GuiProxy *m_proxy = nullptr;
    HtmlExportSettings *m_settings = nullptr;
};

#endif // WIDGETEXPORTPUBLICATIONTAB_H
