#ifndef SEARCHDRIVERPROPERTIESWIDGET_H
#define SEARCHDRIVERPROPERTIESWIDGET_H

#include "searchdriverfactory.h"
#include "ui_searchdriverpropertieswidget.h"
#include "xmlobjectmappinglist.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class CollectionSpace;
class QListWidgetItem;
class SearchDriverProperties;

// The "Online DB" page of the settings dialog: the drivers that suit the open collection (or
// all of them), ranked, ticked on and off and edited. It works on copies of the settings'
// records; saveBackendsProperties() hands them back when the dialog is confirmed.
class SearchDriverPropertiesWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SearchDriverPropertiesWidget(QWidget *parent = nullptr);
    ~SearchDriverPropertiesWidget() override;

    // The open collection (none: no thematics) and the registered driver types.
    void setDriverInfos(CollectionSpace *space, const QList<SearchDriverFactory::Infos> &infos);
    void setBackendsProperties(const XmlObjectMappingList &properties);
    void saveBackendsProperties(XmlObjectMappingList &properties) const;

    const XmlObjectMappingList &workingList() const { return m_working; }
    QListWidget *list() const { return m_form->lwBackends; }
    Ui::SearchDriverPropertiesWidget *form() const { return m_form; }

public slots:
    void onToggledShowAllPlugin(bool checked);
    void on_lwBackends_itemSelectionChanged();
    void on_lwBackends_itemDoubleClicked(QListWidgetItem *item);
    void on_lwBackends_itemChanged(QListWidgetItem *item);
    void on_sbEdit_clicked();
    void on_sbUp_clicked();
    void on_sbDown_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void refreshBackendList();
    // Under the list: what each listed driver lacks to be searched here.
    void updateServiceNotes();
    SearchDriverProperties *recordOf(const QListWidgetItem *item) const;
    void moveSelected(int step);

    Ui::SearchDriverPropertiesWidget *m_form;
    QHash<int, SearchDriverFactory::Infos> m_infosByType;
    QHash<int, SearchDriverProperties *> m_recordsByType;
    XmlObjectMappingList m_working;
    QList<SearchDriverProperties *> m_shown;
    bool m_showAll = false;
    QPointer<CollectionSpace> m_space;
};

#endif // SEARCHDRIVERPROPERTIESWIDGET_H
