#ifndef MASKDESIGNERTESTHOST_H
#define MASKDESIGNERTESTHOST_H

#include "itemrenderercontext.h"
#include "maskdesignerinterface.h"
#include "masklayoutitemdata.h"
#include "wysidatacommon.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QStringList>
#include <QUndoStack>
#include <QWidget>

#include <memory>

class MaskLayoutTabItemData;
class MaskLayoutWysiwygScene;
class MaskLayoutWysiwygView;
class MaskListFieldItem;
class MaskListFieldWidget;
class QStackedWidget;

// The designer window as its pages, components, field list and list commands see it: a window
// (shown offscreen) with the field list, the pages (a view and scene each, on one undo stack)
// and the inspector box, and a log of what it was told by the list commands.
class MaskDesignerTestHost : public MaskDesignerInterface
{
public:
    // With inspectors false the pages' views get none, as a view before its first set-up.
    explicit MaskDesignerTestHost(int pageCount = 1, bool inspectors = true);
    ~MaskDesignerTestHost() override;
    MaskDesignerTestHost(const MaskDesignerTestHost &) = delete;
    MaskDesignerTestHost &operator=(const MaskDesignerTestHost &) = delete;

    MaskLayoutWysiwygView *view(int page = 0) const;
    MaskLayoutWysiwygScene *scene(int page = 0) const;
    void showPage(int page);
    // The designer's data record class of an item: "WysiDataTabItem" for a tab item.
    static QString dataClassName(const MaskLayoutItemData &item);
    // The design record of a copy of the item, placed where the item's geometry says.
    static std::unique_ptr<WysiDataCommon> record(const MaskLayoutItemData &item);
    // A copy of the item on a page as a mask load puts it there: no undo step.
    WysiwygComponent *load(const MaskLayoutItemData &item, int page = 0);
    // A copy of the item added to a page through the scene's undoable addition.
    WysiwygComponent *add(const MaskLayoutItemData &item, int page = 0);

    // The field list's entry of a key; null when there is none.
    MaskListFieldItem *entry(const QString &key) const;
    QStringList entryKeys() const;

    // Mouse input on a page's viewport, given scene points.
    QPoint viewportPoint(const QPointF &scenePos, int page = 0) const;
    void press(const QPointF &scenePos, int page = 0, Qt::MouseButton button = Qt::LeftButton);
    void release(const QPointF &scenePos, int page = 0, Qt::MouseButton button = Qt::LeftButton);
    void click(const QPointF &scenePos, int page = 0);
    void hover(const QPointF &scenePos, int page = 0);
    // A click in the middle of a component, below a tab item's tab bar.
    void select(WysiwygComponent *component, int page = 0);
    // Runs the deletions that the scenes put off until the current event was over.
    static void finishEvents();

    // MaskDesignerInterface
    ItemRendererContext *rendererContext() override { return &context; }
    OpenCollectionInterface *collection() const override { return openCollection; }
    QStringList usedFieldCodes() const override;
    WysiwygComponent *findComponent(const QString &key, int *page = nullptr) const override;
    void addFieldToList(const QString &xml, int row) override;
    void removeFieldFromList(const QString &key) override;
    void undoRedoFinished() override { calls << QStringLiteral("undoRedoFinished"); }

    QUndoStack undoStack;
    ItemRendererContext context;
    OpenCollectionInterface *openCollection = nullptr;
    // "add <key>" and "remove <key>" for each call of the list operations, "undoRedoFinished".
    QStringList calls;
    QWidget window;
    MaskListFieldWidget *list = nullptr;
    QStackedWidget *pages = nullptr;
    QWidget *inspectorBox = nullptr;
};

// Mask items for the tests, each at its geometry (pos and size, z 0).
namespace MaskDesignerTestItems
{
template <class Item>
std::unique_ptr<Item> make(const QString &code, const QRect &geometry, const QString &label = QString())
{
    auto item = std::make_unique<Item>();
    item->setFieldCode(code);
    if (!label.isEmpty())
        item->fieldLabel().setText(label);
    item->geometry().pos = geometry.topLeft();
    item->geometry().size = geometry.size();
    item->geometry().z = 0;
    return item;
}
// Tabs by label: "Pictures" a gallery tab, "Files" a files tab, any other label a text tab
// whose code is the label in lower case.
std::unique_ptr<MaskLayoutTabItemData> tabs(const QStringList &labels, const QRect &geometry);
// An item of a kind as the tests name it ("date", "number", "ean", "cotation", "string",
// "loan", "rank", "image", "check", "deco", "tab"), with that code (a tab item: that tab
// identifier, and the tabs Notes and Pictures) and a label of its own.
std::unique_ptr<MaskLayoutItemData> ofKind(const QString &kind, const QRect &geometry, const QString &code);
// The mask item of a component; null for a record without one.
MaskLayoutItemData *itemOf(const WysiwygComponent *component);
// What an item's dump holds under a key: the "val" of its first element of that name, or the
// "val"s of its child elements joined by "|".
QString storedValue(const MaskLayoutItemData *item, const QString &key);
} // namespace MaskDesignerTestItems

#endif // MASKDESIGNERTESTHOST_H
