/*
 * Opens collections whose interface.xml is damaged or odd and checks what survives in the layout
 * tree and what the user is told. Small helpers assemble the XML from the inside out: entry() and
 * its variants make items, panel() wraps them and interfaceFile() adds the frame. A test writes
 * the file into the temporary home made by init(), loads the collection by its folder name,
 * compares the tree or the column count, and searches the messages caught by the DialogAnswerer.
 * The file must be written before loadCollection(), and the answerer must exist by then to collect
 * the messages.
 */
#include "applicationsettings.h"
#include "collectionspace.h"
#include "collectionspacedata.h"
#include "dbdata.h"
#include "dialoganswerer.h"
#include "gui_actionfilter.h"
#include "gui_actionpanel.h"
#include "gui_activeitemcontainer.h"
#include "gui_collection.h"
#include "gui_splitter.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

namespace
{

// A collection file whose layout is the given central panel content ("panels" of the
// central splitter) and tool bar actions.
QByteArray interfaceFile(const QString &panels, const QString &toolbarActions = QString())
{
    // Both texts go in with one arg() call, which does not look for place markers in the inserted
    // text, so a percent sign in the content stays as it is. The central panel stands before the
    // tool bar in the file, while treeIds() lists the tool bar first.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<collection><layout class=\"GUI_collection\">"
                          "<central_panel class=\"GUI_splitter\"><gui_id val=\"split\"/><panels>%1</panels>"
                          "</central_panel><toolbar_panel class=\"GUI_actionPanel\"><gui_id val=\"toolbar\"/>"
                          "<actions>%2</actions></toolbar_panel></layout></collection>")
        .arg(panels, toolbarActions)
        .toUtf8();
}

QString panel(const QString &actions)
{
    return QStringLiteral(
               "<OBJECT class=\"GUI_actionGraphicsView\"><gui_id val=\"panel\"/><actions>%1</actions></OBJECT>")
        .arg(actions);
}

QString entry(const QString &className, const QString &id, const QString &inner = QString())
{
    // A null id leaves the gui_id element out; an empty but non-null one would still write an
    // empty val.
    const QString idElement = id.isNull() ? QString() : QStringLiteral("<gui_id val=\"%1\"/>").arg(id);
    return QStringLiteral("<OBJECT class=\"%1\">%2%3</OBJECT>").arg(className, idElement, inner);
}

QString labelled(QString label, const QString &inner = QString())
{
    // Blanks separate the entries of a list value.
    label.replace(QLatin1Char(' '), QLatin1String("&amp;nbsp;"));
    // The escaped ampersand is undone by the XML reader: "Far away" is written as
    // "en@Far&amp;nbsp;away" and read as "en@Far&nbsp;away", one entry instead of two. The inner
    // XML follows the label as a sibling, not as its child.
    return QStringLiteral("<label class=\"GuiLocalizedSring\"><loc_string val=\"en@%1\"/></label>%2").arg(label, inner);
}

QString tagList(const QString &id, const QString &label, int number)
{
    return entry(QStringLiteral("GUI_tagList"), id,
                 labelled(label, QStringLiteral("<tag_id val=\"%1\"/>").arg(number)));
}

// A saved filter reading the tables, with one condition on the field when given.
QString savedFilter(const QString &id, const QString &label, const QString &tables, const QString &field)
{
    // An empty field gives an empty condition list. The table names form one value separated by
    // blanks, so "book gone" means two tables, and an empty value stands for every table, as the
    // data of unusableReferencesAreNamed() uses it.
    const QString condition =
        field.isEmpty()
            ? QString()
            : QStringLiteral("<OBJECT class=\"DBAtomicCondition\"><field val=\"%1\"/><comparator val=\"4\"/>"
                             "<value type=\"int\" val=\"1\"/></OBJECT>")
                  .arg(field);
    return entry(QStringLiteral("GUI_actionFilter"), id,
                 labelled(label, QStringLiteral("<filter class=\"DBFilterData\"><tables val=\"%1\"/>"
                                                "<conditions class=\"DBConditionSet\"><condition val=\"0\"/>"
                                                "<list_cond>%2</list_cond><not val=\"false\"/></conditions>"
                                                "<is_initialized val=\"true\"/></filter>")
                                     .arg(tables, condition)));
}

// The message about the layout among those shown; empty when there is none.
QString layoutMessage(const DialogAnswerer &answers)
{
    QStringList about;
    for (const QString &text : answers.messageTexts())
        if (text.contains(QLatin1String("layout")))
            about << text;
    return about.join(QLatin1Char('\n'));
}

void walk(GUI_element *element, QStringList &ids)
{
    // An item that is no GUI_element arrives here as null from the failed cast below and leaves no
    // trace in the identifiers.
    if (!element)
        return;
    // The parent goes before its children and these in their stored order, so the flat list also
    // pins down the order of the tree.
    ids << element->guiId();
    if (auto *splitter = qobject_cast<GUI_splitter *>(element)) {
        for (GUI_panel *child : splitter->panels())
            walk(child, ids);
    } else if (auto *actions = qobject_cast<GUI_actionPanel *>(element)) {
        for (XmlObjectMapping *item : actions->items())
            walk(qobject_cast<GUI_element *>(item), ids);
    } else if (auto *folder = qobject_cast<GUI_activeItemContainer *>(element)) {
        for (GUI_activeItem *item : folder->items())
            walk(item, ids);
    }
}

// The identifiers of the tree, tool bar first; "?" stands for one the program made.
QStringList treeIds(GUI_collection *layout, const QStringList &expected)
{
    QStringList ids;
    walk(layout->toolbarPanel(), ids);
    walk(layout->centralPanel(), ids);
    // A made identifier is replaced by "?" only if it is not empty and not one of the expected
    // names. An item that kept a wrong known name, or got none at all, therefore stays visible and
    // fails the comparison, as does a tree with too many or too few elements.
    for (int i = 0; i < ids.size() && i < expected.size(); ++i)
        if (expected.at(i) == QLatin1String("?") && !ids.at(i).isEmpty() && !expected.contains(ids.at(i)))
            ids[i] = QStringLiteral("?");
    return ids;
}

} // namespace

// Layout files from outside: what opening keeps of them, and what it says.
class TestHostileLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opening_data();
    void opening();
    void dumpOfAFolderDropsItsFolders();
    void listColumnsFollowTheLists_data();
    void listColumnsFollowTheLists();
    void unusableReferencesAreNamed_data();
    void unusableReferencesAreNamed();

private:
    // Declared first and so destroyed last: the answerer goes before the home folder, in the same
    // order as in cleanup().
    std::unique_ptr<TestSupport::TempHome> m_home;
    std::unique_ptr<DialogAnswerer> m_answers;
};

void TestHostileLayout::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_hostilelayout"));
}

void TestHostileLayout::init()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    // Makes sure the shared settings object points into the temporary home before a test writes or
    // opens a collection there.
    QCOMPARE(ApplicationSettings::instance()->spacesFolderPath(), m_home->spacesPath());
    m_answers = std::make_unique<DialogAnswerer>();
}

void TestHostileLayout::cleanup()
{
    m_answers.reset();
    m_home.reset();
}

void TestHostileLayout::opening_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("ids");
    // Texts the one message about the layout holds; none when empty.
    QTest::addColumn<QStringList>("told");

    // This well-formed filter stands beside several of the bad entries to show that dropping one
    // entry leaves its siblings in place.
    const QString filter = entry(QStringLiteral("GUI_actionFilter"), QStringLiteral("keep"));
    QTest::newRow("sound") << interfaceFile(panel(filter) + entry("GUI_viewPanel", "views")) << true
                           << QStringList{"toolbar", "split", "panel", "keep", "views"} << QStringList();
    QTest::newRow("unregistered class") << interfaceFile(panel(entry("NoSuchItem", "ghost") + filter)) << true
                                        << QStringList{"toolbar", "split", "panel", "keep"}
                                        << QStringList{"\"NoSuchItem\"", "\"ghost\"",
                                                       "\"actions\" of GUI_actionGraphicsView \"panel\"", "unknown"};
    QTest::newRow("mask item in actions")
        << interfaceFile(panel(filter + entry("MaskLayoutFieldStringData", "field"))) << true
        << QStringList{"toolbar", "split", "panel", "keep"}
        << QStringList{"\"MaskLayoutFieldStringData\"", "\"field\"", "neither a panel nor a panel item"};
    // The inner folder goes together with its content, so "keep" is missing from the expected
    // tree, while "new", which follows it in the outer folder, stays.
    QTest::newRow("folder in a folder")
        << interfaceFile(
               panel(entry("GUI_activeItemContainer", "outer",
                           "<items>" + entry("GUI_activeItemContainer", "inner", "<items>" + filter + "</items>") +
                               entry("GUI_actionSimple", "new") + "</items>")))
        << true << QStringList{"toolbar", "split", "panel", "outer", "new"}
        << QStringList{"\"inner\"", "\"items\" of GUI_activeItemContainer \"outer\"", "a folder cannot hold a folder"};
    QTest::newRow("item in panels") << interfaceFile(filter + panel(QString())) << true
                                    << QStringList{"toolbar", "split", "panel"}
                                    << QStringList{"\"GUI_actionFilter\"", "\"keep\"",
                                                   "\"panels\" of GUI_splitter \"split\"",
                                                   "a panel item cannot stand among panels"};
    QTest::newRow("panel in the tool bar") << interfaceFile(QString(), entry("GUI_viewPanel", "views") + filter) << true
                                           << QStringList{"toolbar", "keep", "split"}
                                           << QStringList{"\"views\"", "\"actions\" of GUI_actionPanel \"toolbar\"",
                                                          "a panel cannot stand among panel items"};
    QTest::newRow("layout root in panels")
        << interfaceFile(entry("GUI_collection", QString()) + panel(QString())) << true
        << QStringList{"toolbar", "split", "panel"} << QStringList{"\"GUI_collection\"", "neither a panel"};
    QTest::newRow("element that is no entry")
        << interfaceFile(panel("<script>x</script>" + filter)) << true
        << QStringList{"toolbar", "split", "panel", "keep"} << QStringList{"\"script\"", "not a list entry"};
    // The first holder in tool bar order keeps a repeated identifier: the tool bar's filter stays
    // "split" and the central splitter gets a new one, although the splitter comes first in the
    // file. Inside the panel the filter keeps "keep" and the list after it is renamed.
    QTest::newRow("repeated gui_id") << interfaceFile(panel(filter + entry("GUI_tagList", "keep")),
                                                      entry("GUI_actionFilter", "split"))
                                     << true << QStringList{"toolbar", "split", "?", "panel", "keep", "?"}
                                     << QStringList{"The gui_id \"split\" stood twice",
                                                    "The gui_id \"keep\" stood twice", "GUI_tagList"};
    // Missing identifiers are filled in without a message; the tree comparison requires them to be
    // non-empty.
    QTest::newRow("missing gui_id") << interfaceFile(panel(entry("GUI_actionFilter", QString()) +
                                                           entry("GUI_actionFilter", QString())))
                                    << true << QStringList{"toolbar", "split", "panel", "?", "?"} << QStringList();

    // The openings come first, then as many closings, so the text is well-formed. With two
    // elements per round it is over 20000 levels deep, which is the sole reason to refuse it.
    QString deep;
    for (int i = 0; i < 10000; ++i)
        deep += QStringLiteral("<OBJECT class=\"GUI_splitter\"><panels>");
    for (int i = 0; i < 10000; ++i)
        deep += QStringLiteral("</panels></OBJECT>");
    QTest::newRow("10000 nested splitters") << interfaceFile(deep) << false << QStringList{"?", "?"}
                                            << QStringList{"nests its elements deeper than 256 levels"};
    // As with the nested splitters, a refused file still leaves a layout with a tool bar and a
    // central panel behind, which the two "?" stand for.
    QTest::newRow("not XML") << QByteArray("<collection><layout class=\"GUI_collection\"><central_panel>") << false
                             << QStringList{"?", "?"} << QStringList{"can't be read"};
}

void TestHostileLayout::opening()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, opens);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, told);
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/Hostile/interface.xml"), file);

    CollectionSpace space;
    QCOMPARE(space.loadCollection(QStringLiteral("Hostile"), nullptr), opens);
    QCOMPARE(space.isOpen(), opens);
    // Checked for refused files too, so the layout must exist even after a failed load.
    QCOMPARE(treeIds(space.data()->layout(), ids), ids);

    // The search is wider than that of layoutMessage(), as an unreadable file is reported in its
    // own words, and the messages stay separate so that they can be counted.
    QStringList about;
    for (const QString &text : m_answers->messageTexts())
        if (text.contains(QLatin1String("layout")) || text.contains(QLatin1String("can't be read")))
            about << text;
    if (told.isEmpty()) {
        QVERIFY2(about.isEmpty(), qPrintable(about.join('\n')));
    } else {
        // Once, whatever the number of repairs.
        QCOMPARE(about.size(), 1);
        for (const QString &part : told)
            QVERIFY2(about.first().contains(part), qPrintable(about.first() + " lacks " + part));
    }
    // Taken by the opening: saving and closing say nothing more.
    QVERIFY(space.data()->layout()->layoutMessages().isEmpty());
    // Dropping the opening's messages first makes the loop below see just those of closing.
    m_answers->clear();
    space.close(nullptr);
    for (const QString &text : m_answers->messageTexts())
        QVERIFY2(!text.contains(QLatin1String("layout")), qPrintable(text));
}

void TestHostileLayout::dumpOfAFolderDropsItsFolders()
{
    // Dumps from drags and commands are read the same way as files.
    GUI_activeItemContainer folder;
    // The second argument names the root element of the text. The inner folder "g" is left out
    // without failing the read, and the list "l" remains.
    QVERIFY(folder.fromXml(QStringLiteral("<dump><gui_id val=\"f\"/><items>%1%2</items></dump>")
                               .arg(entry("GUI_activeItemContainer", "g"), entry("GUI_tagList", "l")),
                           QStringLiteral("dump"), nullptr));
    QCOMPARE(folder.items().size(), 1);
    QCOMPARE(folder.items().first()->guiId(), QStringLiteral("l"));
}

void TestHostileLayout::listColumnsFollowTheLists_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("lists");
    QTest::addColumn<int>("columns");
    // Texts the message about the layout holds; none when empty.
    QTest::addColumn<QStringList>("told");

    // Lists are numbered from 0 and the column count has to reach the highest number plus one: 0
    // alone needs 1 column, 0 and 3 need 4.
    const QString favourites = tagList("fav", "Favourites", 0);
    const QString lent = tagList("lent", "Lent", 3);
    QTest::newRow("as the lists need") << 4 << favourites + lent << 4 << QStringList();
    QTest::newRow("far above the lists") << 2147483647 << favourites + lent << 4 << QStringList{"2147483647", "need 4"};
    QTest::newRow("above, without lists") << 40 << QString() << 0 << QStringList{"40", "need 0"};
    QTest::newRow("below a list") << 1 << favourites + lent << 4 << QStringList{"asked for 1", "need 4"};
    // A list that is left out does not count towards the columns, so the one at 0 needs 1, which
    // is what the file asks for; the expected texts concern the bad list alone.
    QTest::newRow("list numbered -1") << 1 << favourites + tagList("bad", "Wishes", -1) << 1
                                      << QStringList{"\"Wishes\"", "left out", "-1"};
    // The file asks for 1001, which would suit a list at 1000. With that list out of range and
    // dropped, the list at 0 needs 1, so both the list and the number are reported.
    QTest::newRow("list numbered past the range")
        << 1001 << favourites + tagList("far", "Far away", 1000) << 1
        << QStringList{"\"Far away\"", "left out", "1000", "asked for 1001", "need 1"};
}

void TestHostileLayout::listColumnsFollowTheLists()
{
    QFETCH(int, stored);
    QFETCH(QString, lists);
    QFETCH(int, columns);
    QFETCH(QStringList, told);
    QByteArray file = interfaceFile(panel(lists));
    // The closing tag occurs once in the text, so the database element lands after the layout and
    // inside the collection.
    file.replace("</collection>",
                 QStringLiteral("<database class=\"DBData\"><max_tag_id val=\"%1\"/></database></collection>")
                     .arg(stored)
                     .toUtf8());
    const QString path = m_home->writeFile(QStringLiteral("Documents/Tarvisk/Hostile/interface.xml"), file);

    CollectionSpace space;
    QVERIFY(space.loadCollection(QStringLiteral("Hostile"), nullptr));
    QCOMPARE(space.data()->database()->maxTagId, columns);
    const QString about = layoutMessage(*m_answers);
    if (told.isEmpty())
        QVERIFY2(about.isEmpty(), qPrintable(about));
    for (const QString &part : told)
        QVERIFY2(about.contains(part), qPrintable(about + " lacks " + part));
    // What no column can hold is gone from the panel.
    for (GUI_actionFilter *filter : space.data()->layout()->findActionFilters())
        QVERIFY(filter->guiId() == QLatin1String("fav") || filter->guiId() == QLatin1String("lent"));
    space.close(nullptr);

    // The settings keep the number the lists need.
    CollectionSpaceData reread;
    // A fresh object filled from the file shows the number on disk rather than the one in memory.
    reread.reset();
    QVERIFY(reread.loadFile(path));
    QCOMPARE(reread.database()->maxTagId, columns);
}

void TestHostileLayout::unusableReferencesAreNamed_data()
{
    QTest::addColumn<QString>("items");
    // Texts the message about the layout holds; none when empty.
    QTest::addColumn<QStringList>("told");

    // The three harmless forms: no table named, a field the book mask has, and a picture given by
    // a bare file name.
    QTest::newRow("sound") << savedFilter("all", "All", "", "") + savedFilter("titles", "Titles", "book", "title") +
                                  entry("GUI_actionFilter", "pic", labelled("Pictured", "<pixmap val=\"cover.png\"/>"))
                           << QStringList();
    QTest::newRow("missing table") << savedFilter("gone", "Gone things", "book gone", "")
                                   << QStringList{"\"Gone things\"", "\"gone\""};
    QTest::newRow("field that is no column") << savedFilter("odd", "Odd one", "book", "nosuchfield")
                                             << QStringList{"\"Odd one\"", "\"nosuchfield\"", "\"book\""};
    // With no table named the field is looked up in the tables of the collection, and "book" is
    // the one it has.
    QTest::newRow("field of every table") << savedFilter("every", "Everything", "", "nosuchfield")
                                          << QStringList{"\"Everything\"", "\"nosuchfield\"", "\"book\""};
    QTest::newRow("picture above the folder")
        << entry("GUI_actionFilter", "up", labelled("Climber", "<pixmap val=\"../../../outside.png\"/>"))
        << QStringList{"\"Climber\"", "\"../../../outside.png\"", "outside the collection folder"};
    QTest::newRow("picture by absolute path")
        << entry("GUI_actionFilter", "abs", labelled("Absolute", "<pixmap val=\"/etc/hostname\"/>"))
        << QStringList{"\"Absolute\"", "\"/etc/hostname\""};
}

void TestHostileLayout::unusableReferencesAreNamed()
{
    QFETCH(QString, items);
    QFETCH(QStringList, told);
    // The mask comes from the application's own templates and gives the collection its "book"
    // table; without it the sound row would name a missing table.
    QFile mask(ApplicationSettings::instance()->templatesFolderPath() + QStringLiteral("book/mask/book.xml"));
    QVERIFY(mask.open(QIODevice::ReadOnly));
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/Hostile/mask/book.xml"), mask.readAll());
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/Hostile/interface.xml"), interfaceFile(panel(items)));

    CollectionSpace space;
    // References that lead nowhere are reported but do not stop the collection from opening.
    QVERIFY(space.loadCollection(QStringLiteral("Hostile"), nullptr));
    const QString about = layoutMessage(*m_answers);
    if (told.isEmpty())
        QVERIFY2(about.isEmpty(), qPrintable(about));
    else
        QCOMPARE(m_answers->messageTexts().filter(QStringLiteral("layout")).size(), 1);
    for (const QString &part : told)
        QVERIFY2(about.contains(part), qPrintable(about + " lacks " + part));
    space.close(nullptr);
}

QTEST_MAIN(TestHostileLayout)
#include "tst_hostilelayout.moc"
