#ifndef WYSIMODULECOMMON_H
#define WYSIMODULECOMMON_H

#include "wysiwygmodulegeneric.h"

#include <QRect>
#include <QString>
#include <QStringList>

class ItemRendererContext;
class MaskDesignerInterface;
class MaskLayoutItemData;

// The controller of a component on a designer page: paints its mask item as the record card
// shows it, keeps the component above the item type's minimum size, names the item's
// inspector sheets and gives the component its delete button.
class WysiModuleCommon : public WysiwygModuleGeneric
{
    Q_OBJECT
public:
    WysiModuleCommon();

    // The mask item of the data record; null without record or item.
    MaskLayoutItemData *itemData() const;
    // The designer window of the component's page; null when the page has none.
    MaskDesignerInterface *designer() const;
    // What the items paint with: the designer's; null without a designer.
    ItemRendererContext *rendererContext() const;
    QString title() const;
    QStringList sheetNames() const;

    void initializeComponent(bool isNew) override;
    void paintContent(QPainter *painter) override;
    QList<WysiwygComponentButton *> componentButtons() override;
    QStringList inspectorSheetNames() const override;
    QString inspectorTitle() const override;

public slots:
    void action_remove() override;

protected:
    // The component's rectangle at the origin, from (0, 0) to (width - 1, height - 1).
    QRect contentRect() const;

private:
    QString m_title;
    QStringList m_sheetNames;
};

#endif // WYSIMODULECOMMON_H
