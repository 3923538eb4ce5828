#ifndef MASKITEMEDITORREGISTRY_H
#define MASKITEMEDITORREGISTRY_H

#include <QString>
#include <QStringList>

class CardCollectionWidgetInterface;
class OpenCollectionInterface;
class MaskFieldQuery;
class MaskLayoutItemData;
class MaskLayoutItemWidget;
class QWidget;

// The editors of the item types by item class name. The editor library fills it at static
// initialisation, one pair of creators per item class; the items' createWidget and
// createMultiEditWidget ask it, so the data layer never links the widgets.
class MaskItemEditorRegistry
{
public:
    // The card's editor of an item: built with the parent, the proxy, label, field code and
    // geometry set; the host then attaches the item copy and the card.
    using WidgetCreator = MaskLayoutItemWidget *(*)(MaskLayoutItemData *item, QWidget *parent,
                                                    OpenCollectionInterface *proxy,
                                                    CardCollectionWidgetInterface *card);
    // The editor of the multiple-record dialog and the filter editor; null when the type
    // offers none.
    using MultiEditCreator = MaskLayoutItemWidget *(*)(MaskLayoutItemData *item, QWidget *parent,
                                                       OpenCollectionInterface *proxy, const MaskFieldQuery *query);

    MaskItemEditorRegistry() = delete;

    // Stores the pair under the class name (replacing an earlier one); returns the name.
    static QString registerEditors(const QString &className, WidgetCreator widget, MultiEditCreator multiEdit);
    static WidgetCreator widgetCreator(const QString &className);
    static MultiEditCreator multiEditCreator(const QString &className);
    static QStringList classNames();
};

#define MASK_ITEM_EDITORS_REGISTER(ItemClass, widgetCreator, multiEditCreator)                                         \
    static const QString maskItemEditorsRegistered_##ItemClass =                                                       \
        MaskItemEditorRegistry::registerEditors(QStringLiteral(#ItemClass), widgetCreator, multiEditCreator);

#endif // MASKITEMEDITORREGISTRY_H
