#ifndef WIDGETEXPORTHTMLSETTINGS_H
#define WIDGETEXPORTHTMLSETTINGS_H

#include "dbtablefielddata.h"
#include "maskhtmexportsettings.h"

#include <QList>
#include <QWidget>

#include <memory>

class MaskLayoutData;
class OpenCollectionInterface;
class QComboBox;
namespace Ui
{
class WidgetExportHtmlSettings;
}

// The "Fields" page of the web publication dialog: what one mask publishes (the two fields of
// the result list, up to 15 fields of the detail page, the attached files and images). Edits
// a copy of the mask's settings; commit() writes it back and renews the publish id only when
// the stored form changes. Never saves the mask file itself.
class WidgetExportHtmlSettings : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetExportHtmlSettings(QWidget *parent = nullptr);
    ~WidgetExportHtmlSettings() override;

    // Binds the editor to the mask and its settings (normally the mask's own) and fills it.
    void setMask(OpenCollectionInterface *collection, MaskLayoutData *mask, MaskHtmExportSettings *settings);
    // False while no mask is bound.
    bool commit();
    MaskLayoutData *mask() const { return m_mask; }

public slots:
    void onNbHtmlFieldChanged(int index);
    void onDetailedFieldsChanged(int index);

private:
    QList<DBTableFieldData> maskFields() const;
    void fillFieldCombo(QComboBox *combo, const QList<DBTableFieldData> &fields) const;

    std::unique_ptr<Ui::WidgetExportHtmlSettings> ui;
    MaskHtmExportSettings m_working;
    MaskHtmExportSettings *m_source = nullptr;
    MaskLayoutData *m_mask = nullptr;
    OpenCollectionInterface *m_collection = nullptr;
};

#endif // WIDGETEXPORTHTMLSETTINGS_H
