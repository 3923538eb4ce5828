#ifndef MASKLAYOUTTABSUBITEMDATA_H
#define MASKLAYOUTTABSUBITEMDATA_H

#include "dbtablefielddata.h"
#include "guilocalizedsring.h"
#include "xmlobjectmapping.h"

class GuiLocalizationContext;

// One tab of a tab item: a text tab with its own column, the record's gallery or its files.
class MaskLayoutTabSubItemData : public XmlObjectMapping
{
    Q_OBJECT
public:
    MaskLayoutTabSubItemData() = default;
    MaskLayoutTabSubItemData(const MaskLayoutTabSubItemData &other);
    MaskLayoutTabSubItemData &operator=(const MaskLayoutTabSubItemData &other);

    void mapFields(XmlObjectMappingContext &context) override;

    static QString textTabType() { return QStringLiteral("#textfield"); }
    static QString galleryTabType() { return QStringLiteral("#gallery"); }
    static QString filesTabType() { return QStringLiteral("#files"); }
    // "reserved_" + "text_tab_": the prefix of every text tab's column.
    static QString textTabColumnPrefix();

    bool isTextTab() const { return m_tabType == textTabType(); }
    bool isGalleryTab() const { return m_tabType == galleryTabType(); }
    bool isFilesTab() const { return m_tabType == filesTabType(); }
    bool isMediaTab() const { return isGalleryTab() || isFilesTab(); }
    bool hasTextColumn() const { return isTextTab() && !m_fieldCode.isEmpty(); }

    QString fieldCode() const { return m_fieldCode; }
    void setFieldCode(const QString &code) { m_fieldCode = code; }
    QString tabType() const { return m_tabType; }
    void setTabType(const QString &type) { m_tabType = type; }
    GuiLocalizedSring &tabLabel() { return m_tabLabel; }
    const GuiLocalizedSring &tabLabel() const { return m_tabLabel; }

    DBTableFieldData columnDescriptor() const;
    void localize(GuiLocalizationContext &context);

private:
    GuiLocalizedSring m_tabLabel;
    QString m_fieldCode;
    QString m_tabType;
};

#endif // MASKLAYOUTTABSUBITEMDATA_H
