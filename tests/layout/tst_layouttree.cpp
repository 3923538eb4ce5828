/*
 * Parses XML text into the tree of splitters, panels, folders and items that a GUI_collection
 * holds, then looks things up in that tree, changes it and writes it back. Several tests parse the
 * same literal, each into a tree of its own, so a change made by one does not reach another;
 * others start from a new tree, a single element or a data file. Passes over the whole tree go
 * through localize(), where the mode of the context decides whether splitter sizes are stored or
 * restored, or picture names collected. The static GUI language set in the round trip outlives its
 * test.
 */
#include "collectionregistry.h"
#include "dbatomiccondition.h"
#include "gui_actioncustomview.h"
#include "gui_actionfilter.h"
#include "gui_actiongraphicsview.h"
#include "gui_actionpanel.h"
#include "gui_actionsimple.h"
#include "gui_activeitemcontainer.h"
#include "gui_collection.h"
#include "gui_searchitem.h"
#include "gui_splitter.h"
#include "gui_splitterregistry.h"
#include "gui_taglist.h"
#include "gui_viewpanel.h"
#include "guilocalizationcontext.h"
#include "testsupport.h"

#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

#include <memory>

namespace
{

// A layout as templates hold it: a splitter with the panel of filters and the view panel;
// a folder with a simple list in the tool bar panel.
const char *layoutXml = R"(<layout>
    <central_panel class="GUI_splitter">
        <gui_id val="split"/>
        <orientation val="1"/>
        <panels>
            <OBJECT class="GUI_actionGraphicsView">
                <gui_id val="panel"/>
                <actions>
                    <OBJECT class="GUI_actionFilter"><gui_id val="all"/><pixmap val="all.png"/>
                        <label class="GuiLocalizedSring"><loc_string val="en@All&amp;nbsp;records"/></label></OBJECT>
                    <OBJECT class="GUI_searchItem"><gui_id val="search"/></OBJECT>
                    <OBJECT class="GUI_activeItemContainer"><gui_id val="folder"/>
                        <items>
                            <OBJECT class="GUI_actionSimple"><gui_id val="new"/><type_simple_action val="0"/></OBJECT>
                            <OBJECT class="GUI_activeItemContainer"><gui_id val="inner"/><items>
                                <OBJECT class="GUI_actionFilter"><gui_id val="deep"/></OBJECT></items></OBJECT>
                        </items>
                    </OBJECT>
                </actions>
                <picture val=":tarvisk/panels/top.png"/>
            </OBJECT>
            <OBJECT class="GUI_viewPanel"><gui_id val="views"/></OBJECT>
        </panels>
    </central_panel>
    <toolbar_panel class="GUI_actionPanel">
        <gui_id val="toolbar"/>
        <actions>
            <OBJECT class="GUI_activeItemContainer"><gui_id val="tools"/><items>
                <OBJECT class="GUI_tagList"><gui_id val="list"/><tag_id val="3"/></OBJECT></items></OBJECT>
        </actions>
    </toolbar_panel>
    <current_gui_element_id val="all"/>
</layout>)";

// Reduces items to their identifiers in the order given, so that one comparison covers membership,
// order and count, and a failure prints readable names instead of pointers.
QStringList ids(const QList<GUI_actionItem *> &items)
{
    QStringList result;
    for (GUI_actionItem *item : items)
        result << item->guiId();
    return result;
}

// The lines of a written document with the attributes of each element sorted: the order of
// attributes carries no meaning, and the DOM writes them in the order of its hash.
QStringList attributesInOrder(const QString &xml)
{
    // The leading space belongs to the match, so the sorted attributes can be joined with nothing
    // between them and still stand apart. The object is static so that the pattern is compiled
    // once.
    static const QRegularExpression attribute(QStringLiteral(" ([\\w:]+)=\"([^\"]*)\""));
    QStringList lines = xml.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        QStringList attributes;
        for (auto match = attribute.globalMatch(line); match.hasNext();)
            attributes << match.next().captured(0);
        // With one attribute there is nothing to sort, and with none first() and last() below
        // would have no element to return.
        if (attributes.size() < 2)
            continue;
        // Both ends have to be found before sorting, while first() and last() still name the
        // outermost attributes of the line. For <a c="1" b="2"/> start is 2 and end is 8 + 6 = 14,
        // and the part between becomes b before c. That whole part is replaced, so a line may hold
        // no more than one element with attributes, or the text between two elements would be
        // lost.
        const int start = line.indexOf(attributes.first());
        const int end = line.lastIndexOf(attributes.last()) + attributes.last().size();
        std::sort(attributes.begin(), attributes.end());
        line = line.left(start) + attributes.join(QString()) + line.mid(end);
    }
    return lines;
}

} // namespace

// The layout tree of a collection's window: its file form, lookups and passes.
class TestLayoutTree : public QObject
{
    Q_OBJECT
private slots:
    void newTreeAsWritten();
    void orientation();
    // Qt Test pairs a slot ending in _data with the test of the same name: it runs the data slot
    // first, then the test once for each row. Both names have to change together.
    void lookups_data();
    void lookups();
    void actionItemsInOrder();
    void selectFirstFilter();
    void identifiersMadeOnReading();
    void kindNames_data();
    void kindNames();
    void splitterSizesThroughRegistry();
    void picturesInUse();
    void tagListFilter();
    void noSecondColourStaysNone();
    void roundTrip();
    void fileFormReadsAndWritesBack();
    void nextFreeTagListId_data();
    void nextFreeTagListId();
};

// Fixes the text of a tree nobody has touched. Lines are trimmed and empty ones dropped, so
// indentation does not count, but the indexes below do: a new key in the written form shifts every
// index after it.
void TestLayoutTree::newTreeAsWritten()
{
    GUI_collection layout;
    QStringList lines = layout.toXml(QStringLiteral("layout"), false, true).split('\n', Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.trimmed();
    const QStringList start{"<layout class=\"GUI_collection\">", "<central_panel class=\"GUI_splitter\">"};
    QCOMPARE(lines.mid(0, 2), start);
    // value() gives an empty string past the end of the list, so a document that came out too
    // short fails the comparison instead of stopping the program on an index out of range.
    QCOMPARE(lines.value(3), QStringLiteral("<max_size val=\"(-1 -1)\"/>"));
    QCOMPARE(lines.value(5), QStringLiteral("<orientation val=\"0\"/>"));
    QCOMPARE(lines.value(6), QStringLiteral("<panels/>"));
    QCOMPARE(lines.value(8), QStringLiteral("<toolbar_panel class=\"GUI_actionPanel\">"));
    QCOMPARE(lines.value(12), QStringLiteral("<actions/>"));
    QCOMPARE(lines.value(13), QStringLiteral("<orientation val=\"0\"/>"));
    QCOMPARE(lines.value(15), QStringLiteral("<current_gui_element_id val=\"\"/>"));
}

void TestLayoutTree::orientation()
{
    GUI_actionPanel panel;
    // The number 5 matches neither Qt::Horizontal (1) nor Qt::Vertical (2), and still the element
    // is read without an error and comes out as horizontal.
    QVERIFY(panel.fromXml(QStringLiteral("<p><orientation val=\"5\"/></p>"), QStringLiteral("p"), nullptr));
    QCOMPARE(panel.orientation(), Qt::Horizontal);
    // Set afresh so that the written 1 comes from the setter and not from the 5 read above.
    panel.setOrientation(Qt::Horizontal);
    QVERIFY(panel.toXml(QStringLiteral("p"), false, false).contains(QStringLiteral("<orientation val=\"1\"/>")));
    panel.setOrientation(Qt::Vertical);
    QCOMPARE(panel.orientation(), Qt::Vertical);
}

void TestLayoutTree::lookups_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("parent");

    QTest::newRow("central panel") << "split"
                                   << "";
    QTest::newRow("panel in the splitter") << "panel"
                                           << "split";
    QTest::newRow("item of the panel") << "all"
                                       << "panel";
    QTest::newRow("item in a folder") << "new"
                                      << "folder";
    QTest::newRow("list in a folder of the tool bar") << "list"
                                                      << "tools";
    // Left out when the file is read.
    QTest::newRow("folder inside a folder") << "inner"
                                            << "<none>";
    QTest::newRow("filter two folders down") << "deep"
                                             << "<none>";
    QTest::newRow("unknown") << "nothing"
                             << "<none>";
}

void TestLayoutTree::lookups()
{
    QFETCH(QString, id);
    QFETCH(QString, parent);
    GUI_collection layout;
    QVERIFY(layout.fromXml(QString::fromUtf8(layoutXml), QStringLiteral("layout"), nullptr));
    GUI_element *found = nullptr;
    // Starts as a pointer that is neither null nor usable, so that the row of the central panel
    // proves that findElement() sets the holder to null itself. It must not be dereferenced before
    // the lookup has written it.
    GUI_element *holder = reinterpret_cast<GUI_element *>(1);
    found = layout.findElement(id, &holder);
    // Nothing is asked of the holder after a miss. Returning here also keeps the made-up address
    // above from being followed.
    if (parent == QLatin1String("<none>")) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QCOMPARE(found->guiId(), id);
    // An expected holder that is missing is compared as an empty string, so the row fails with
    // both names shown instead of crashing on a null pointer.
    if (parent.isEmpty())
        QVERIFY(!holder);
    else
        QCOMPARE(holder ? holder->guiId() : QString(), parent);
}

// Covers the flat lists drawn from the tree and the removal of an item that sits in a folder. The
// graphics panel comes before the tool bar: "all" stands in the panel itself, "new" in its folder
// and "list" in the folder of the tool bar.
void TestLayoutTree::actionItemsInOrder()
{
    GUI_collection layout;
    QVERIFY(layout.fromXml(QString::fromUtf8(layoutXml), QStringLiteral("layout"), nullptr));
    // Folders descend one level; search items and folders are not items of their own.
    QCOMPARE(ids(layout.findActionItems()), (QStringList{"all", "new", "list"}));
    QStringList filters;
    for (GUI_actionFilter *filter : layout.findActionFilters())
        filters << filter->guiId();
    // "new" drops out because a simple action is no filter, while the tag list stays: it counts as
    // a GUI_actionFilter too.
    QCOMPARE(filters, (QStringList{"all", "list"}));
    auto *toolbar = layout.toolbarPanel();
    auto *list = qobject_cast<GUI_activeItem *>(layout.findElement(QStringLiteral("list")));
    QVERIFY(list);
    // The tool bar panel is asked, although the list lies in its folder "tools": folderOf() and
    // removeItem() both reach into folders.
    QCOMPARE(toolbar->folderOf(list)->guiId(), QStringLiteral("tools"));
    QCOMPARE(toolbar->removeItem(list), list);
    QVERIFY(!layout.findElement(QStringLiteral("list")));
    // The second removal gives null because the item has left the tree. The order matters: the
    // pointer is still valid here, and from the removal on it is this test that has to delete the
    // object.
    QVERIFY(!toolbar->removeItem(list));
    delete list;
    QCOMPARE(toolbar->itemAt(0)->guiId(), QStringLiteral("tools"));
    // Taking the list out leaves its folder in place as the one item of the tool bar, and an index
    // past the end gives null.
    QVERIFY(!toolbar->itemAt(1));
    QCOMPARE(toolbar->indexOfItem(toolbar->itemAt(0)), 0);
}

void TestLayoutTree::selectFirstFilter()
{
    GUI_collection layout;
    QVERIFY(layout.fromXml(QString::fromUtf8(layoutXml), QStringLiteral("layout"), nullptr));
    // The file already names "all" as the current element, so another identifier is set first;
    // otherwise the check below would pass even if selectFirstFilter() did nothing.
    layout.setCurrentGuiElementId(QStringLiteral("list"));
    layout.selectFirstFilter();
    QCOMPARE(layout.currentGuiElementId(), QStringLiteral("all"));

    GUI_collection empty;
    // Without a filter in the tree the current identifier is cleared. Keeping the old one would
    // leave the collection pointing at an element it does not have.
    empty.setCurrentGuiElementId(QStringLiteral("stale"));
    empty.selectFirstFilter();
    QCOMPARE(empty.currentGuiElementId(), QString());
}

// Reads three items: one without a gui_id element, one with an empty value and one with a value.
// The first two get identifiers of their own that differ from each other, and the third keeps what
// the file says.
void TestLayoutTree::identifiersMadeOnReading()
{
    GUI_actionPanel panel;
    QVERIFY(panel.fromXml(QStringLiteral("<p><actions><OBJECT class=\"GUI_actionItem\"/>"
                                         "<OBJECT class=\"GUI_actionItem\"><gui_id val=\"\"/></OBJECT>"
                                         "<OBJECT class=\"GUI_actionItem\"><gui_id val=\"kept\"/></OBJECT>"
                                         "</actions></p>"),
                          QStringLiteral("p"), nullptr));
    const QList<GUI_actionItem *> items = panel.actionItems();
    QCOMPARE(items.size(), 3);
    QVERIFY(!items.at(0)->guiId().isEmpty());
    QVERIFY(!items.at(1)->guiId().isEmpty());
    QVERIFY(items.at(0)->guiId() != items.at(1)->guiId());
    QCOMPARE(items.at(2)->guiId(), QStringLiteral("kept"));
    const QString made = items.at(0)->guiId();
    // A second call leaves an existing identifier alone. Lookups, the current element and the
    // stored splitter sizes all go by identifier, so a new one would cut those ties.
    items.at(0)->generateGuiId();
    QCOMPARE(items.at(0)->guiId(), made);
}

void TestLayoutTree::kindNames_data()
{
    QTest::addColumn<QString>("className");
    // Matters for the GUI_actionCustomView rows alone, where 0 gives "Stat view" and 3 an empty
    // name; the test ignores it for the other classes.
    QTest::addColumn<int>("customType");
    QTest::addColumn<QString>("kind");

    QTest::newRow("folder") << "GUI_activeItemContainer" << 0 << "Folder";
    QTest::newRow("filter") << "GUI_actionFilter" << 0 << "Intelligent list";
    QTest::newRow("simple list") << "GUI_tagList" << 0 << "Simple list";
    QTest::newRow("statistics") << "GUI_actionCustomView" << 0 << "Stat view";
    QTest::newRow("other custom view") << "GUI_actionCustomView" << 3 << "";
    QTest::newRow("simple action") << "GUI_actionSimple" << 0 << "";
    QTest::newRow("search") << "GUI_searchItem" << 0 << "";
    QTest::newRow("item") << "GUI_actionItem" << 0 << "";
}

void TestLayoutTree::kindNames()
{
    QFETCH(QString, className);
    QFETCH(int, customType);
    // The object is created from nothing but the class name in the XML. The smart pointer owns it,
    // so it is freed even when a failed check leaves the function early.
    std::unique_ptr<XmlObjectMapping> record(
        XmlObjectMapping::createFromXml(QStringLiteral("<OBJECT class=\"%1\"/>").arg(className)));
    // The cast gives null both for an object that is no active item and for a null pointer, so the
    // check below covers a class name that could not be created as well.
    auto *item = qobject_cast<GUI_activeItem *>(record.get());
    QVERIFY(item);
    if (auto *custom = qobject_cast<GUI_actionCustomView *>(item)) {
        // The kind is worked out from this field when typeName() is called, so it has to be set
        // before the comparison at the end.
        custom->type_custom_view = customType;
        QCOMPARE(custom->pixmap, QStringLiteral(":/filter_8.png"));
        QVERIFY(!custom->hasCounter());
    }
    QTEST(item->typeName(), "kind");
}

// Sends splitter sizes through a registry and back: one pass of localize() stores them, the sizes
// are then spoilt, and a second pass with the same registry restores them.
void TestLayoutTree::splitterSizesThroughRegistry()
{
    GUI_collection layout;
    QVERIFY(layout.fromXml(QString::fromUtf8(layoutXml), QStringLiteral("layout"), nullptr));
    auto *inner = new GUI_splitter;
    // The registry files each splitter under its identifier, so a nested splitter needs one that
    // differs from "split" to get an entry of its own.
    inner->setGuiId(QStringLiteral("inner-split"));
    layout.centralPanel()->addPanel(inner);
    layout.centralPanel()->setSizes({200, 600});
    inner->setSizes({10, 20, 30});

    CollectionRegistry registry;
    GuiLocalizationContext store(GuiLocalizationContext::StoreState);
    store.registry = &registry;
    layout.localize(&store);
    // The pass goes down into nested splitters and leaves one entry for each of the two, while the
    // panels and items of the layout add none.
    QCOMPARE(registry.objects().keys(), (QStringList{"inner-split", "split"}));
    QVERIFY(qobject_cast<GUI_splitterRegistry *>(registry.objects().value(QStringLiteral("split"))));

    // Both splitters get other sizes before the restore, one an empty list and the other a shorter
    // one, so a pass that did nothing could not satisfy the comparisons below.
    layout.centralPanel()->setSizes({});
    inner->setSizes({1});
    GuiLocalizationContext restore(GuiLocalizationContext::RestoreState);
    restore.registry = &registry;
    layout.localize(&restore);
    QCOMPARE(layout.centralPanel()->sizes(), (QList<int>{200, 600}));
    QCOMPARE(inner->sizes(), (QList<int>{10, 20, 30}));

    // A splitter without an entry keeps the sizes it has.
    CollectionRegistry empty;
    // The same context serves again with another registry, since the pointer is all that ties it
    // to one.
    restore.registry = &empty;
    layout.localize(&restore);
    QCOMPARE(inner->sizes(), (QList<int>{10, 20, 30}));
}

void TestLayoutTree::picturesInUse()
{
    GUI_collection layout;
    QVERIFY(layout.fromXml(QString::fromUtf8(layoutXml), QStringLiteral("layout"), nullptr));
    GuiLocalizationContext used(GuiLocalizationContext::UsedFiles);
    layout.localize(&used);
    // The comparison fixes the order as well: the picture of the item comes before the picture of
    // the panel that holds it. Names are listed as the file has them, with the ":" prefix kept,
    // and items that name no picture in the XML add no empty entries.
    QCOMPARE(used.usedFiles, (QStringList{"all.png", ":tarvisk/panels/top.png"}));
}

// A tag list filters by a column named after its number: tag_id 7 becomes the condition
// reserved_tag_7 = 1 over the tables handed in.
void TestLayoutTree::tagListFilter()
{
    GUI_tagList list;
    list.tag_id = 7;
    list.buildFilter({QStringLiteral("books"), QStringLiteral("films")});
    QCOMPARE(list.filter.tables(), (QStringList{"books", "films"}));
    const QList<DBCondition *> conditions = list.filter.conditions().conditions();
    QCOMPARE(conditions.size(), 1);
    auto *condition = qobject_cast<DBAtomicCondition *>(conditions.first());
    QVERIFY(condition);
    QCOMPARE(condition->field, QStringLiteral("reserved_tag_7"));
    QCOMPARE(condition->comparator, int(DBAtomicCondition::Equals));
    QCOMPARE(condition->value.toInt(), 1);
    // Building again still leaves one condition, so a call replaces the previous condition and
    // does not add to it. A list can therefore be rebuilt whenever its tables change.
    list.buildFilter({QStringLiteral("books")});
    QCOMPARE(list.filter.conditions().conditions().size(), 1);
}

void TestLayoutTree::noSecondColourStaysNone()
{
    GUI_actionGraphicsView view;
    QVERIFY(!view.bg_color_gradient.isValid());
    GUI_actionGraphicsView read;
    // Red stands in the target beforehand, so reading has to clear it. A reader that skipped a
    // missing colour would leave red behind and fail the check.
    read.bg_color_gradient = Qt::red;
    QVERIFY(read.fromXml(view.toXml(QStringLiteral("v"), false, false), QStringLiteral("v"), nullptr));
    QVERIFY(!read.bg_color_gradient.isValid());
    QCOMPARE(read.bg_color, QColor(QStringLiteral("#a1b0c7")));
    // The same target is read into once more, now from invalid to valid, which shows that "none"
    // is not a state it gets stuck in.
    view.bg_color_gradient = QColor(10, 20, 30);
    QVERIFY(read.fromXml(view.toXml(QStringLiteral("v"), false, false), QStringLiteral("v"), nullptr));
    QCOMPARE(read.bg_color_gradient, QColor(10, 20, 30));
}

void TestLayoutTree::roundTrip()
{
    GUI_collection layout;
    QVERIFY(layout.fromXml(QString::fromUtf8(layoutXml), QStringLiteral("layout"), nullptr));
    const QString written = layout.toXml(QStringLiteral("layout"), true, true);
    GUI_collection again;
    QVERIFY(again.fromXml(written, QStringLiteral("layout"), nullptr));
    // The second text is compared with the first and not with the literal, because reading drops
    // the folder inside a folder and the literal leaves out keys that writing adds.
    QCOMPARE(again.toXml(QStringLiteral("layout"), true, true), written);
    QCOMPARE(again.centralPanel()->orientation(), Qt::Horizontal);
    QCOMPARE(again.centralPanel()->panels().size(), 2);
    QVERIFY(qobject_cast<GUI_viewPanel *>(again.centralPanel()->panels().at(1)));
    // Panels made while reading become QObject children of their splitter, which therefore deletes
    // them along with itself.
    QCOMPARE(again.centralPanel()->panels().at(0)->parent(), again.centralPanel());
    auto *filter = qobject_cast<GUI_actionFilter *>(again.findElement(QStringLiteral("all")));
    QVERIFY(filter);
    // The language is a static member, so it has to be set before the label is asked for, and it
    // stays set for the tests that run afterwards.
    GuiLocalizedSring::guiLanguage = QStringLiteral("en");
    // The XML parser turns &amp;nbsp; in the literal into &nbsp;, and labelText() then gives a
    // space in its place and leaves out the "en@" prefix.
    QCOMPARE(filter->labelText(), QStringLiteral("All records"));
    QCOMPARE(again.currentGuiElementId(), QStringLiteral("all"));
}

void TestLayoutTree::fileFormReadsAndWritesBack()
{
    // Written by hand in the form of the file, every key off its default value.
    const QString file = QString::fromUtf8(TestSupport::readData(QStringLiteral("actionpanel/layout.xml")));
    QVERIFY(!file.isEmpty());
    GUI_collection layout;
    QString error;
    QVERIFY2(layout.fromXml(file, QStringLiteral("layout"), &error), qPrintable(error));
    QVERIFY(layout.layoutMessages().isEmpty());

    GUI_splitter *central = layout.centralPanel();
    QCOMPARE(central->guiId(), QStringLiteral("split"));
    QCOMPARE(central->max_size, QSize(800, 600));
    QCOMPARE(central->min_size, QSize(10, 20));
    QCOMPARE(central->orientation(), Qt::Horizontal);
    // The number of panels is checked first because at() below requires an index within the list.
    QCOMPARE(central->panels().size(), 2);
    auto *panel = qobject_cast<GUI_actionGraphicsView *>(central->panels().at(0));
    QVERIFY(panel);
    // Each size limits one dimension and leaves the other at -1, the value a new tree writes for
    // both, so a mix-up of width and height or of the two sizes would show.
    QCOMPARE(panel->max_size, QSize(200, -1));
    QCOMPARE(panel->min_size, QSize(-1, 30));
    QCOMPARE(panel->orientation(), Qt::Vertical);
    QCOMPARE(panel->base_width_item, 150);
    QCOMPARE(panel->b_layout_text_below, false);
    QCOMPARE(panel->bg_selected_item_color, QColor(QStringLiteral("#102030")));
    QCOMPARE(panel->bg_color, QColor(QStringLiteral("#405060")));
    QCOMPARE(panel->bg_color_gradient, QColor(QStringLiteral("#708090")));
    QCOMPARE(panel->text_color1, QColor(QStringLiteral("#a0b0c0")));
    QCOMPARE(panel->text_color2, QColor(QStringLiteral("#d0e0f0")));
    QCOMPARE(panel->bg_number_box_color, QColor(QStringLiteral("#111111")));
    QCOMPARE(panel->text_number_box_color, QColor(QStringLiteral("#222222")));
    QCOMPARE(panel->picture, QStringLiteral("top.png"));
    QCOMPARE(panel->items().size(), 3);

    auto *filter = qobject_cast<GUI_actionFilter *>(panel->itemAt(0));
    QVERIFY(filter);
    QCOMPARE(filter->guiId(), QStringLiteral("filter"));
    QCOMPARE(filter->pixmap, QStringLiteral("shelf.png"));
    // One label carries both languages, and text() picks by the code it is given, whatever the
    // current GUI language is.
    QCOMPARE(filter->label.text(QStringLiteral("en")), QStringLiteral("Unread"));
    QCOMPARE(filter->label.text(QStringLiteral("fr")), QStringLiteral("Non lus"));
    QCOMPARE(filter->has_counter, false);
    QCOMPARE(filter->filter.tables(), QStringList{"books"});
    QCOMPARE(filter->filter.conditions().conditions().size(), 1);
    auto *condition = qobject_cast<DBAtomicCondition *>(filter->filter.conditions().conditions().first());
    QCOMPARE(condition->field, QStringLiteral("title"));
    QCOMPARE(condition->comparator, int(DBAtomicCondition::StartsWith));
    // The apostrophe has to come back exactly as it was, in the value here and again in the text
    // written at the end.
    QCOMPARE(condition->value.toString(), QStringLiteral("It's"));

    // A folder is an item of the panel like any other, so its own items are counted and indexed
    // from 0 apart from the three of the panel.
    auto *folder = qobject_cast<GUI_activeItemContainer *>(panel->itemAt(1));
    QVERIFY(folder);
    QCOMPARE(folder->label.text(QStringLiteral("en")), QStringLiteral("Lists"));
    QCOMPARE(folder->expandable, true);
    QCOMPARE(folder->expanded, false);
    QCOMPARE(folder->items().size(), 2);
    auto *list = qobject_cast<GUI_tagList *>(folder->itemAt(0));
    QVERIFY(list);
    QCOMPARE(list->tag_id, 12);
    QCOMPARE(list->pixmap, QStringLiteral(":tarvisk/panel_items/list.png"));
    QCOMPARE(list->has_counter, true);
    auto *stats = qobject_cast<GUI_actionCustomView *>(folder->itemAt(1));
    QVERIFY(stats);
    QCOMPARE(stats->type_custom_view, 3);
    QVERIFY(qobject_cast<GUI_searchItem *>(panel->itemAt(2)));

    auto *inner = qobject_cast<GUI_splitter *>(central->panels().at(1));
    QVERIFY(inner);
    QCOMPARE(inner->orientation(), Qt::Vertical);
    // value() gives null for an empty list, and casting null gives null again, so a nested
    // splitter without panels fails here instead of stopping the program.
    QVERIFY(qobject_cast<GUI_viewPanel *>(inner->panels().value(0)));

    GUI_actionPanel *toolbar = layout.toolbarPanel();
    QCOMPARE(toolbar->guiId(), QStringLiteral("toolbar"));
    QCOMPARE(toolbar->orientation(), Qt::Horizontal);
    auto *simple = qobject_cast<GUI_actionSimple *>(toolbar->itemAt(0));
    QVERIFY(simple);
    QCOMPARE(simple->type(), int(GUI_actionSimple::WebImport));
    QCOMPARE(simple->simple_action_param, QVariant(7));
    QCOMPARE(layout.currentGuiElementId(), QStringLiteral("filter"));

    // Line by line, so that a failure names the first line that differs.
    QCOMPARE(attributesInOrder(layout.toXml(QStringLiteral("layout"), true, true)), attributesInOrder(file));
}

void TestLayoutTree::nextFreeTagListId_data()
{
    // The expected number is the lowest one that is neither used by a list nor held. The maximum
    // ends one past the highest number in use, the new one included, and never below its starting
    // value. For lists 0, 1 and 3 the free number is 2 and the maximum 3 + 1 = 4; for list 1 with
    // 0 held they are 2 and 3.
    QTest::addColumn<QList<int>>("lists");
    QTest::addColumn<QList<int>>("held");
    QTest::addColumn<int>("maxBefore");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("maxAfter");

    QTest::newRow("no list") << QList<int>() << QList<int>() << 0 << 0 << 1;
    QTest::newRow("gap") << QList<int>{0, 1, 3} << QList<int>() << 0 << 2 << 4;
    QTest::newRow("held by an edit that can bring a list back") << QList<int>{1} << QList<int>{0} << 0 << 2 << 3;
    QTest::newRow("columns already there") << QList<int>{0} << QList<int>() << 10 << 1 << 10;
    // A number no program run can make comes only from a file: no thousands of columns for it.
    QTest::newRow("number past the range") << QList<int>{5000} << QList<int>() << 0 << 0 << 1;
    QList<int> all;
    // The numbers 0 to 999 are the whole range, so with all of them taken the answer is -1, while
    // the maximum is still brought up to 1000.
    for (int id = 0; id <= 999; ++id)
        all << id;
    QTest::newRow("every number taken") << all << QList<int>() << 0 << -1 << 1000;
}

void TestLayoutTree::nextFreeTagListId()
{
    QFETCH(QList<int>, lists);
    QFETCH(QList<int>, held);
    QFETCH(int, maxBefore);
    GUI_collection layout;
    auto *panel = new GUI_actionGraphicsView;
    layout.centralPanel()->addPanel(panel);
    auto *folder = new GUI_activeItemContainer;
    layout.toolbarPanel()->appendItem(folder);
    for (int i = 0; i < lists.size(); ++i) {
        auto *list = new GUI_tagList;
        list->tag_id = lists.at(i);
        // Lists in folders and in the tool bar count too.
        if (i % 2)
            folder->appendItem(list);
        else
            panel->appendItem(list);
    }
    int maxTagId = maxBefore;
    // The maximum goes in with its starting value and is updated through the pointer by this call,
    // so it can be compared only afterwards.
    QTEST(layout.nextFreeTagListId(QSet<int>(held.cbegin(), held.cend()), &maxTagId), "expected");
    QTEST(maxTagId, "maxAfter");
}

// The test class is declared in a source file and not in a header, so the output of moc has to be
// included below it.
QTEST_MAIN(TestLayoutTree)
#include "tst_layouttree.moc"
