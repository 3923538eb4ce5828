#ifndef MASKLAYOUTDATA_H
#define MASKLAYOUTDATA_H

#include "categorysortingdata.h"
#include "dbtablefielddata.h"
#include "guilocalizedsring.h"
#include "maskhtmexportsettings.h"
#include "masklayouttheme.h"
#include "xmlobjectmapping.h"
#include "xmlobjectmappinglist.h"
#include "xmlobjectmappingvaluevector.h"

#include <QHash>
#include <QList>
#include <QSize>
#include <QVector>

class DBTableData;
class GuiLocalizationContext;
class MaskLayoutItemData;
class MaskLayoutTabItemData;

// One mask: the layout of one record table, stored as "<name>.xml" in the collection's
// "mask/" folder. Its name is its table's name, always lower case.
class MaskLayoutData : public XmlObjectMapping
{
    Q_OBJECT
public:
    explicit MaskLayoutData(QObject *parent = nullptr);
    ~MaskLayoutData() override;

    void mapFields(XmlObjectMappingContext &context) override;

    // Reads the file and takes its name from the file name (up to the first ".", lower case).
    // A mask name or field code that breaks the program's name rule is refused with the
    // reason (DBSqlUtil::sqlNameError): they become SQL identifiers and paths.
    bool load(const QString &path, QString *errorText = nullptr);
    // Writes "<name>.xml" atomically into the folder (created when needed). When the mask was
    // read from another file of that folder giving the same name (another letter case,
    // "name.suffix.xml"), that file is removed once the new one is in place, so it can't
    // shadow the saved edits. A mask saved under a new name leaves its old file alone.
    bool saveToFolder(const QString &folderPath, QString *errorText = nullptr);
    // The file the mask was last read from or saved to; empty for a new mask.
    QString filePath() const { return m_filePath; }

    QString name() const { return m_name.toLower(); }
    QString lowerName() const { return name(); }
    void setName(const QString &name) { m_name = name; }
    QString title(bool fallbackToName) const;
    void setTitle(const QString &title) { m_title.setText(title); }
    GuiLocalizedSring &titleText() { return m_title; }
    QString thematic() const { return m_thematic; }
    void setThematic(const QString &thematic) { m_thematic = thematic; }
    QString descriptionField() const { return m_descriptionField; }
    void setDescriptionField(const QString &code) { m_descriptionField = code; }
    QString effectiveDescriptionField() const;
    QSize size() const { return m_size; }
    void setSize(const QSize &size) { m_size = size; }
    int pageCount() const { return m_pageCount; }
    void setPageCount(int count) { m_pageCount = count; }
    QString pageName(int index) const;
    QVector<GuiLocalizedSring> &pageLabels() { return m_pageLabels.vector; }
    MaskLayoutTheme &theme() { return m_theme; }
    const MaskLayoutTheme &theme() const { return m_theme; }
    MaskHtmExportSettings *htmlExportSettings() { return &m_htmlExportSettings; }
    CategorySortingData &defaultCategorySorting() { return m_categorySorting; }
    const CategorySortingData &defaultCategorySorting() const { return m_categorySorting; }

    QList<MaskLayoutItemData *> items() const;
    QList<MaskLayoutItemData *> fieldItems(bool withoutTabsAndLoan) const;
    QList<MaskLayoutTabItemData *> tabItems() const;
    MaskLayoutItemData *item(const QString &code) const;
    QHash<QString, MaskLayoutItemData *> itemsByCode() const;
    void clearItems();
    void appendItem(MaskLayoutItemData *item);
    bool hasFilesTab() const;
    bool hasGalleryTab() const;
    QStringList tabFieldCodes() const;

    // The columns of the items, each pointing at its item, in item order.
    QVector<DBTableFieldData> columns() const;
    QVector<DBTableFieldData> columnDescriptors() const { return columns(); }
    // A new definition of the record table, owned by the caller.
    DBTableData *tableDefinition() const;

    void localize(GuiLocalizationContext &context);

    static QString systemFieldLabel(const QString &column);
    // Whether the name can name a record table (DBSqlUtil::NameUse::Table).
    static bool isValidName(const QString &name);

private:
    bool checkNames(const QString &path, QString *errorText) const;

    QSize m_size;
    MaskLayoutTheme m_theme;
    MaskHtmExportSettings m_htmlExportSettings;
    QString m_name;
    XmlObjectMappingList *m_items;
    GuiLocalizedSring m_title;
    QString m_descriptionField;
    QString m_thematic;
    CategorySortingData m_categorySorting;
    int m_pageCount = 2;
    XmlObjectMappingValueVector<GuiLocalizedSring> m_pageLabels;
    QString m_filePath;
};

#endif // MASKLAYOUTDATA_H
