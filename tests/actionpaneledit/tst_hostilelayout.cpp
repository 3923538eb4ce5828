#include "applicationsettings.h"
#include "collectionspace.h"
#include "collectionspacedata.h"
#include "dialoganswerer.h"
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
    const QString idElement = id.isNull() ? QString() : QStringLiteral("<gui_id val=\"%1\"/>").arg(id);
    return QStringLiteral("<OBJECT class=\"%1\">%2%3</OBJECT>").arg(className, idElement, inner);
}

void walk(GUI_element *element, QStringList &ids)
{
    if (!element)
        return;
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

private:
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
    QTest::newRow("repeated gui_id") << interfaceFile(panel(filter + entry("GUI_tagList", "keep")),
                                                      entry("GUI_actionFilter", "split"))
                                     << true << QStringList{"toolbar", "split", "?", "panel", "keep", "?"}
                                     << QStringList{"The gui_id \"split\" stood twice",
                                                    "The gui_id \"keep\" stood twice", "GUI_tagList"};
    QTest::newRow("missing gui_id") << interfaceFile(panel(entry("GUI_actionFilter", QString()) +
                                                           entry("GUI_actionFilter", QString())))
                                    << true << QStringList{"toolbar", "split", "panel", "?", "?"} << QStringList();

    QString deep;
    for (int i = 0; i < 10000; ++i)
        deep += QStringLiteral("<OBJECT class=\"GUI_splitter\"><panels>");
    for (int i = 0; i < 10000; ++i)
        deep += QStringLiteral("</panels></OBJECT>");
    QTest::newRow("10000 nested splitters") << interfaceFile(deep) << false << QStringList{"?", "?"}
                                            << QStringList{"nests its elements deeper than 256 levels"};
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
    QCOMPARE(treeIds(space.data()->layout(), ids), ids);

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
    m_answers->clear();
    space.close(nullptr);
    for (const QString &text : m_answers->messageTexts())
        QVERIFY2(!text.contains(QLatin1String("layout")), qPrintable(text));
}

void TestHostileLayout::dumpOfAFolderDropsItsFolders()
{
    // Dumps from drags and commands are read the same way as files.
    GUI_activeItemContainer folder;
    QVERIFY(folder.fromXml(QStringLiteral("<dump><gui_id val=\"f\"/><items>%1%2</items></dump>")
                               .arg(entry("GUI_activeItemContainer", "g"), entry("GUI_tagList", "l")),
                           QStringLiteral("dump"), nullptr));
    QCOMPARE(folder.items().size(), 1);
    QCOMPARE(folder.items().first()->guiId(), QStringLiteral("l"));
}

QTEST_MAIN(TestHostileLayout)
#include "tst_hostilelayout.moc"
