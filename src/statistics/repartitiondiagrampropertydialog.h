#ifndef REPARTITIONDIAGRAMPROPERTYDIALOG_H
#define REPARTITIONDIAGRAMPROPERTYDIALOG_H

#include "dbtablefielddata.h"
#include "statcompdata.h"

#include <QDialog>
#include <QList>

#include <memory>

class PanelControllerInterface;

namespace Ui
{
class RepartitionDiagramPropertyDialog;
}

// "Stat Diagram Settings": a distribution component's title (in the interface language), its
// masks, the field it counts and, for a date field, how dates are grouped. Edits a copy of
// the record, written back on OK.
class RepartitionDiagramPropertyDialog : public QDialog
{
    Q_OBJECT
public:
    RepartitionDiagramPropertyDialog(QWidget *parent, PanelControllerInterface *guiProxy, StatCompData *record);
    ~RepartitionDiagramPropertyDialog() override;

    // The date groupings offered: their format texts, the year first.
    static QStringList dateFormats();
    // The fields offered for the record's tables, in the order shown.
    static QList<DBTableFieldData> offeredColumns(PanelControllerInterface *guiProxy, const StatCompData &record);
    // A record without a field gets the one the dialog shows chosen for it: the first offered,
    // grouped by year when it is a date.
    static void presetField(PanelControllerInterface *guiProxy, StatCompData *record);

public slots:
    void accept() override;
    void onListTable();
    void onFieldActivated(int index);

private:
    void updateTablesLabel();
    void fillFields();

    std::unique_ptr<Ui::RepartitionDiagramPropertyDialog> m_ui;
    PanelControllerInterface *m_guiProxy;
    StatCompData *m_record;
    StatCompData m_working;
};

#endif // REPARTITIONDIAGRAMPROPERTYDIALOG_H
