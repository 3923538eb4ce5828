#ifndef MASKLAYOUTTABITEMDATA_H
#define MASKLAYOUTTABITEMDATA_H

#include "masklayoutitemdata.h"
#include "masklayouttabsubitemdata.h"
#include "xmlobjectmappingvaluevector.h"

#include <QRectF>
#include <QSizeF>

// A bar of tabs over one content area: text tabs (each with a column of its own), the
// record's gallery and its files. Geometry is in the item's own coordinates.
class MaskLayoutTabItemData : public MaskLayoutItemData
{
    Q_OBJECT
public:
    MaskLayoutTabItemData() = default;

    void mapFields(XmlObjectMappingContext &context) override;

    QVector<MaskLayoutTabSubItemData> &tabs() { return m_tabs.vector; }
    const QVector<MaskLayoutTabSubItemData> &tabs() const { return m_tabs.vector; }
    QString tabId() const { return m_tabId; }
    void setTabId(const QString &id) { m_tabId = id; }
    int moveButtonWidth() const { return m_moveButtonWidth; }
    int tabBarHeight() const { return m_tabBarHeight; }

    bool hasFilesTab() const;
    bool hasGalleryTab() const;
    QStringList textFieldCodes() const;
    void addTab(const QString &label, const QString &type, const QString &fieldCode);
    // Gives the item an identifier of its own when it has none.
    void ensureTabId();

    QSizeF tabSize(int index, int current, bool editMode, ItemRendererContext *context) const;
    QRectF tabRect(int index, int current, bool editMode, ItemRendererContext *context) const;
    QRectF removeTabButtonRect(const QRect &area, bool editMode) const;
    QRectF addTabButtonRect(int current, bool editMode, ItemRendererContext *context) const;
    QRectF moveLeftButtonRect(int index, int current, bool editMode, ItemRendererContext *context) const;
    QRectF moveRightButtonRect(int index, int current, bool editMode, ItemRendererContext *context) const;
    void paintTabs(QPainter *painter, const QRect &area, int current, bool editMode,
                   ItemRendererContext *context) const;

    QString identifier() const override;
    QString label() const override;
    void localize(GuiLocalizationContext &context) override;
    QSize defaultSize() const override;
    QList<DBTableFieldData> columnDescriptors() const override;

private:
    void paintTab(QPainter *painter, const QRectF &area, int index, int current, bool editMode,
                  ItemRendererContext *context) const;
    static void drawGlossy(QPainter *painter, const QRectF &rect, ItemRendererContext *context);

    XmlObjectMappingValueVector<MaskLayoutTabSubItemData> m_tabs;
    int m_moveButtonWidth = 23;
    int m_tabBarHeight = 25;
    QString m_tabId;
};

#endif // MASKLAYOUTTABITEMDATA_H
