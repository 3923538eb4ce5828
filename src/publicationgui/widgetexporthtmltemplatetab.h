#ifndef WIDGETEXPORTHTMLTEMPLATETAB_H
#define WIDGETEXPORTHTMLTEMPLATETAB_H

#include <QWidget>

#include <memory>

class GuiProxy;
class HtmlExportSettings;
namespace Ui
{
class WidgetExportHtmlTemplateTab;
}

// The "Design" page of the web publication dialog: the site generated from a template folder
// of the user's own, which the page can fill with a copy of the built-in one.
class WidgetExportHtmlTemplateTab : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetExportHtmlTemplateTab(QWidget *parent = nullptr);
    ~WidgetExportHtmlTemplateTab() override;

    void setSettings(GuiProxy *proxy, HtmlExportSettings *settings);
    bool applySettings();

public slots:
    void onToggledCustomTemplate(bool checked);
    void onSearchTemplateCustomFolder();
    void onResetCustomTemplateFiles();

private:
    void refresh();

    std::unique_ptr<Ui::WidgetExportHtmlTemplateTab> ui;
    GuiProxy *m_proxy = nullptr;
    HtmlExportSettings *m_settings = nullptr;
};

#endif // WIDGETEXPORTHTMLTEMPLATETAB_H
