/*
 * Checks WebSynchroList both as a container and as an XML file. Short "key:id" strings stand for
 * entries: one helper builds a list from them and another turns a list back, so contents, order
 * and duplicates can be compared in one step. The file tests save or write into subfolders of one
 * temporary directory and load the result into a separate list. Where the list's own reader and
 * writer are compared with the general XmlObjectMapping, the same object is used through a
 * reference to that base type. Tests that come with a "_data" function run once for each of its
 * rows.
 */
#include "testsupport.h"
#include "websynchrolist.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The lists of "synchronization.xml" and "$publish_log.xml": their file form, comparison and
// lookups, and hostile files (they come from the site folder, which anyone may have edited).
class TestWebSynchroList : public QObject
{
    Q_OBJECT
private slots:
    void fileForm();
    void roundTripKeepsOrder();
    void compare_data();
    void compare();
    void lookups();
    void hostileFiles_data();
    void hostileFiles();
    void unsafeKeysDropped_data();
    void unsafeKeysDropped();
    void destroyedOncePerItem();
    void sameAsTheGeneralMapping_data();
    void sameAsTheGeneralMapping();
    void otherFormsRead_data();
    void otherFormsRead();

private:
    static WebSynchroList listOf(const QStringList &pairs);
    static QStringList pairsOf(const WebSynchroList &list);
    QTemporaryDir m_dir;
};

// Splits each string at its first colon: "a:1" gives key "a" and id "1", and "f1/listing.html:"
// gives an empty id. A key in the test data therefore cannot contain a colon, while an id can.
// Entries are appended as they come, so duplicates and order are kept.
WebSynchroList TestWebSynchroList::listOf(const QStringList &pairs)
{
    WebSynchroList list;
    for (const QString &pair : pairs)
        list.appendItem(pair.section(QLatin1Char(':'), 0, 0), pair.section(QLatin1Char(':'), 1));
    return list;
}

// Each item of a list goes exactly once, with the last list sharing it; the sanitizer reports a
// second destruction, a count tells a missing one.
void TestWebSynchroList::destroyedOncePerItem()
{
    QStringList destroyed;
    auto watch = [&destroyed](const WebSynchroList &list, const QString &owner) {
        for (const WebSynchroListItem &item : list.items()) {
            const QString name = owner + item.key;
            // The name is built beforehand and captured by value. QObject emits destroyed() from
            // its own destructor, when the key member of the derived item no longer exists.
            QObject::connect(&item, &QObject::destroyed, [&destroyed, name] { destroyed << name; });
        }
    };
    auto *list = new WebSynchroList(listOf({"a:1", "b:2", "c:3"}));
    watch(*list, QStringLiteral("list "));
    // A copy shares the items: destroying it destroys none.
    delete new WebSynchroList(*list);
    // Still empty after the copy was deleted, because the original list holds the same items.
    QVERIFY(destroyed.isEmpty());
    // An edited copy has items of its own.
    auto *edited = new WebSynchroList(*list);
    // The edit makes the copy take its own items, so watch() has to come after it; before the edit
    // it would connect to the items still shared with the original list.
    edited->setItem(QStringLiteral("b"), QStringLiteral("changed"));
    watch(*edited, QStringLiteral("edited "));
    QVERIFY(destroyed.isEmpty());
    delete list;
    destroyed.sort();
    // All three original items go here although the edited copy is still alive. Had the copy kept
    // sharing "a" or "c" after its edit, those names would be absent at this point.
    QCOMPARE(destroyed, QStringList({"list a", "list b", "list c"}));
    destroyed.clear();
    delete edited;
    // Sorted because the order in which a list destroys its items is not part of what is tested.
    destroyed.sort();
    QCOMPARE(destroyed, QStringList({"edited a", "edited b", "edited c"}));
}

// The reverse of listOf(), in list order, so one comparison covers keys, ids, order and count.
QStringList TestWebSynchroList::pairsOf(const WebSynchroList &list)
{
    QStringList pairs;
    for (const WebSynchroListItem &item : list.items())
        pairs << item.key + QLatin1Char(':') + item.id;
    return pairs;
}

void TestWebSynchroList::fileForm()
{
    WebSynchroList list = listOf({"index.html:a"});
    const QString folder = m_dir.path() + QStringLiteral("/form/");
    list.saveTo(folder, WebSynchroList::synchronizationFileName());
    QFile file(folder + QStringLiteral("synchronization.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.startsWith(QLatin1String("<?xml")), qPrintable(text));
    // Read with the DOM parser and not with loadFrom(), so that a writer and a reader sharing the
    // same mistake cannot hide it from the test.
    QDomDocument document;
    QVERIFY(document.setContent(text));
    const QDomElement root = document.documentElement();
    // The layout is undefined > items > OBJECT > key, id. Only OBJECT carries a class attribute;
    // the root and "items" must be without one.
    QCOMPARE(root.tagName(), QStringLiteral("undefined"));
    QVERIFY(!root.hasAttribute(QStringLiteral("class")));
    const QDomElement items = root.firstChildElement();
    QCOMPARE(items.tagName(), QStringLiteral("items"));
    QVERIFY(items.nextSiblingElement().isNull());
    QVERIFY(!items.hasAttribute(QStringLiteral("class")));
    const QDomElement object = items.firstChildElement();
    QCOMPARE(object.tagName(), QStringLiteral("OBJECT"));
    QCOMPARE(object.attribute(QStringLiteral("class")), QStringLiteral("WebSynchroListItem"));
    // The order of the two children is part of the file form: "key" first, then "id", each with
    // its text in the "val" attribute.
    QCOMPARE(object.firstChildElement().tagName(), QStringLiteral("key"));
    QCOMPARE(object.firstChildElement().attribute(QStringLiteral("val")), QStringLiteral("index.html"));
    QCOMPARE(object.firstChildElement().nextSiblingElement().tagName(), QStringLiteral("id"));
    QCOMPARE(object.firstChildElement().nextSiblingElement().attribute(QStringLiteral("val")), QStringLiteral("a"));
    QCOMPARE(WebSynchroList::publishLogFileName(), QStringLiteral("$publish_log.xml"));
    QCOMPARE(WebSynchroList::hostingSignatureFileName(), QStringLiteral("$signature_hosting.txt"));
}

void TestWebSynchroList::roundTripKeepsOrder()
{
    const QString folder = m_dir.path() + QStringLiteral("/trip/");
    // The keys are not in alphabetical order, so a list that sorted itself on saving or loading
    // would fail. The last one adds an apostrophe and accented letters.
    WebSynchroList written = listOf({"index.html:a", "f1/listing.html:b", "db/it_books_1_img_b_l'été.jpg:c"});
    written.saveTo(folder, WebSynchroList::publishLogFileName());
    // Starts with an entry that is not in the file: loading has to replace the contents, not add
    // to them.
    WebSynchroList read = listOf({"stale:x"});
    read.loadFrom(folder, WebSynchroList::publishLogFileName());
    QCOMPARE(pairsOf(read), pairsOf(written));
}

void TestWebSynchroList::compare_data()
{
    QTest::addColumn<QStringList>("fresh");
    QTest::addColumn<QStringList>("old");
    QTest::addColumn<QStringList>("updated");
    QTest::addColumn<QStringList>("removed");
    // "a" is missing from the old list and "b" has another id there (2 against 3), so both are
    // updated. "c" exists only in the old list and is removed.
    QTest::newRow("new, changed and gone")
        << QStringList{"a:1", "b:2"} << QStringList{"b:3", "c:4"} << QStringList{"a", "b"} << QStringList{"c"};
    QTest::newRow("identical") << QStringList{"a:1", "b:2"} << QStringList{"a:1", "b:2"} << QStringList()
                               << QStringList();
    QTest::newRow("signature case counts")
        << QStringList{"a:x"} << QStringList{"a:X"} << QStringList{"a"} << QStringList();
    // The old list gives "a" the ids 2 and then 1. The later one counts and equals the fresh id,
    // so nothing is reported.
    QTest::newRow("later duplicate wins")
        << QStringList{"a:1"} << QStringList{"a:2", "a:1"} << QStringList() << QStringList();
    QTest::newRow("both empty") << QStringList() << QStringList() << QStringList() << QStringList();
}

void TestWebSynchroList::compare()
{
    QFETCH(QStringList, fresh);
    QFETCH(QStringList, old);
    QStringList updated;
    QStringList removed;
    // The direction matters: the list called on is the fresh state and the argument is the old
    // one. Swapped, new files would be reported as removed.
    listOf(fresh).compare(listOf(old), updated, removed);
    QTEST(updated, "updated");
    QTEST(removed, "removed");
}

void TestWebSynchroList::lookups()
{
    WebSynchroList list = listOf({"a:1", "b:2", "a:3"});
    QCOMPARE(list.item(QStringLiteral("a")).id, QStringLiteral("1"));
    // An unknown key gives an item whose key and id are both empty, which is how a caller can tell
    // that nothing was found.
    QVERIFY(list.item(QStringLiteral("z")).key.isEmpty());
    QVERIFY(list.item(QStringLiteral("z")).id.isEmpty());
    list.setItem(QStringLiteral("a"), QStringLiteral("9"));
    list.setItem(QStringLiteral("c"), QStringLiteral("4"));
    // setItem() changes the first entry of its key in place, so "a:1" becomes "a:9" while the
    // later "a:3" stays. The unknown key "c" is appended at the end.
    QCOMPARE(pairsOf(list), (QStringList{"a:9", "b:2", "a:3", "c:4"}));
    list.removeItem(QStringLiteral("a"));
    // One call removes one entry, the first with that key, and the second "a" becomes the one that
    // lookups find.
    QCOMPARE(pairsOf(list), (QStringList{"b:2", "a:3", "c:4"}));
    QCOMPARE(list.toMap().value(QStringLiteral("a")), QStringLiteral("3"));
    // "c" has moved up by one place since the removal, so a lookup must not depend on a position
    // remembered from before it.
    QCOMPARE(list.item(QStringLiteral("c")).id, QStringLiteral("4"));
    list.clear();
    QCOMPARE(list.count(), 0);
    QVERIFY(list.item(QStringLiteral("c")).key.isEmpty());

    // Read back, then several keys at once: a key given twice takes its first two entries.
    const QString folder = m_dir.path() + QStringLiteral("/lookups/");
    listOf({"a:1", "b:2", "a:3", "c:4", "a:5", "d:6"}).saveTo(folder, WebSynchroList::publishLogFileName());
    list.loadFrom(folder, WebSynchroList::publishLogFileName());
    QCOMPARE(list.item(QStringLiteral("d")).id, QStringLiteral("6"));
    // Each mention of a key takes one entry: the two "a" remove "a:1" and "a:3" and leave "a:5".
    // The unknown "z" is ignored.
    list.removeItems({QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("z")});
    QCOMPARE(pairsOf(list), (QStringList{"b:2", "a:5", "d:6"}));
    QCOMPARE(list.item(QStringLiteral("a")).id, QStringLiteral("5"));
    // "d" went from sixth to third place; setting it has to change that entry and not append a
    // second one.
    list.setItem(QStringLiteral("d"), QStringLiteral("7"));
    QCOMPARE(pairsOf(list), (QStringList{"b:2", "a:5", "d:7"}));
}

void TestWebSynchroList::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    // The length is given because the data begins with a zero byte, at which a plain C string
    // would already end.
    QTest::newRow("not XML") << QByteArray("\x00\x01garbage<<<", 12);
    // The entry itself is well formed, so the unexpected root name is the sole reason to refuse
    // this file.
    QTest::newRow("other root") << QByteArray("<root><items><OBJECT class=\"WebSynchroListItem\"><key val=\"a\"/>"
                                              "<id val=\"1\"/></OBJECT></items></root>");
    QTest::newRow("no items") << QByteArray("<undefined/>");
    QTest::newRow("cut short") << QByteArray("<undefined><items><OBJECT class=\"WebSynchroListItem\"><key val=\"a");
    QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE undefined [<!ENTITY a \"aaaaaaaaaa\">";
    // Each entity from "b" to "j" consists of ten references to the one before. "a" has 10
    // characters, "b" 100, and so on, so "j" would expand to 10^10 characters.
    for (int i = 1; i < 10; ++i)
        bomb += QStringLiteral("<!ENTITY %1 \"&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;\">")
                    .arg(QChar('a' + i))
                    .arg(QChar('a' + i - 1))
                    .toLatin1();
    bomb += "]><undefined><items><OBJECT class=\"WebSynchroListItem\"><key val=\"&j;\"/><id val=\"1\"/></OBJECT>"
            "</items></undefined>";
    QTest::newRow("entity bomb") << bomb;
    QTest::newRow("entity opening elements, used 3,000 times")
        << TestSupport::readData(QStringLiteral("xmlmapping/doctype-entity-nesting.xml"));
    // The layout the list writes, around a value its reader takes only through the parser.
    const auto written = [](const QByteArray &key) {
        return "<?xml version='1.0' encoding='UTF-8'?>\n<undefined>\n    <items>\n"
               "        <OBJECT class=\"WebSynchroListItem\">\n            <key val=\"" +
               key + "\"/>\n            <id val=\"1\"/>\n        </OBJECT>\n    </items>\n</undefined>\n";
    };
    // 0xC3 starts a two-byte UTF-8 sequence, but the full stop after it is not a continuation
    // byte.
    QTest::newRow("written form, bytes that are not UTF-8") << written("a\xC3.html");
    // The three bytes are valid UTF-8 for U+FFFE, a character that XML 1.0 does not allow. The
    // refusal has to come from the character check and not from the decoding.
    QTest::newRow("written form, a character XML refuses") << written("a\xEF\xBF\xBE.html");
    // 20,000 elements are opened and none is closed. A reader that called itself for each level
    // would nest just as deeply before it reached the end of the data.
    QByteArray deep = "<undefined><items>";
    for (int i = 0; i < 20000; ++i)
        deep += "<OBJECT>";
    QTest::newRow("deep nesting") << deep;
}

void TestWebSynchroList::hostileFiles()
{
    QFETCH(QByteArray, content);
    const QString folder = m_dir.path() + QStringLiteral("/hostile/");
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("synchronization.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    // The list is filled beforehand: a load that fails has to leave it empty, not with its earlier
    // entry, and must not keep part of a damaged file.
    WebSynchroList list = listOf({"before:1"});
    list.loadFrom(folder, WebSynchroList::synchronizationFileName());
    QCOMPARE(list.count(), 0);
}

void TestWebSynchroList::unsafeKeysDropped_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("kept");
    QTest::newRow("plain") << "index.html" << true;
    QTest::newRow("nested") << "db/it_books_1.js" << true;
    // Only a whole path component of dots is refused; two dots within a name are ordinary
    // characters.
    QTest::newRow("dots inside a name") << "a..b/c.d" << true;
    QTest::newRow("parent") << "../x" << false;
    QTest::newRow("parent inside") << "db/../../x" << false;
    QTest::newRow("dot") << "./x" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("trailing slash") << "a/" << false;
    QTest::newRow("empty component") << "a//b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("line feed") << "a\nb" << false;
    QTest::newRow("empty") << "" << false;
}

void TestWebSynchroList::unsafeKeysDropped()
{
    QFETCH(QString, key);
    QFETCH(bool, kept);
    // The rule is checked twice, here on the key alone and below through a file that contains it.
    QCOMPARE(WebSynchroList::isSafeKey(key), kept);
    const QString folder = m_dir.path() + QStringLiteral("/keys/");
    WebSynchroList written;
    written.appendItem(QStringLiteral("first.html"), QStringLiteral("1"));
    // Placed between two good entries, to show that a refused key costs its own entry and not
    // those before or after it. Writing does not filter; the key is dropped when the file is read.
    written.appendItem(key, QStringLiteral("2"));
    written.appendItem(QStringLiteral("last.html"), QStringLiteral("3"));
    written.saveTo(folder, WebSynchroList::publishLogFileName());
    WebSynchroList read;
    // Has to be announced before the load. Qt Test also fails a test whose announced message does
    // not arrive, so this checks that dropping a key gives a warning.
    if (!kept)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outside its folder")));
    read.loadFrom(folder, WebSynchroList::publishLogFileName());
    QStringList expected{"first.html:1"};
    if (kept)
        expected << key + QStringLiteral(":2");
    expected << QStringLiteral("last.html:3");
    QCOMPARE(pairsOf(read), expected);
}

void TestWebSynchroList::sameAsTheGeneralMapping_data()
{
    QTest::addColumn<QStringList>("pairs");
    QTest::newRow("empty") << QStringList();
    QTest::newRow("plain") << QStringList{"index.html:a1b2", "db/it_books_1.js:3f", "f1/listing.html:"};
    // The key ends at the first colon, so both key and id contain characters with a meaning in
    // markup, among them quotes and several forms of "]]>".
    QTest::newRow("markup characters") << QStringList{"a&b<c>d\"e'f.html:x]]>y]>z]]]>"};
    QTest::newRow("accents") << QStringList{"db/it_books_1_img_b_l'été.jpg:ñ€"};
    // U+FEFF at the start of a value is part of the text here, unlike at the start of a file, and
    // has to be treated the same way by both writers and both readers.
    QTest::newRow("byte order marks inside") << QStringList{QStringLiteral("\uFEFFa.html:\uFEFF"), "b.html:1"};
    QTest::newRow("outside the usual form")
        << QStringList{"a.html:1", "b.html:two\tparts", "c.html:line\nbreak\r", "d\U0001F600.html:4"};
    // The id is "x", U+0001, "y", U+FFFE, "z". What becomes of the two forbidden characters is not
    // fixed here, just that both ways agree on it.
    QTest::newRow("characters XML cannot hold")
        << QStringList{QStringLiteral("a.html:x\x01y") + QChar(0xFFFE) + QLatin1Char('z'), "b.html:2"};
}

// The list's own writer and reader give what the general mapping gives: the same bytes, and
// the same entries read back from them.
void TestWebSynchroList::sameAsTheGeneralMapping()
{
    QFETCH(QStringList, pairs);
    const QString folder = m_dir.path() + QStringLiteral("/general/");
    WebSynchroList list = listOf(pairs);
    list.saveTo(folder, QStringLiteral("own.xml"));
    // Through the base type the same items are written by the general mapping instead of by the
    // list's own saveTo().
    XmlObjectMapping &general = list;
    QVERIFY(general.saveToFile(folder + QStringLiteral("general.xml"), QString(), nullptr));
    QFile own(folder + QStringLiteral("own.xml"));
    QFile reference(folder + QStringLiteral("general.xml"));
    QVERIFY(own.open(QIODevice::ReadOnly) && reference.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), reference.readAll());

    WebSynchroList read;
    // Both readers get the file the general mapping wrote, so a difference in the result comes
    // from the reading alone.
    read.loadFrom(folder, QStringLiteral("general.xml"));
    WebSynchroList expected;
    XmlObjectMapping &generalRead = expected;
    QVERIFY(generalRead.loadFromFile(folder + QStringLiteral("general.xml"), QString(), nullptr));
    QCOMPARE(pairsOf(read), pairsOf(expected));
    // A lookup right after loading has to find the same first entry. The empty row is skipped
    // because it has no first item.
    if (!pairs.isEmpty())
        QCOMPARE(read.item(pairs.first().section(QLatin1Char(':'), 0, 0)).id, expected.items().first().id);
}

void TestWebSynchroList::otherFormsRead_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("pairs");
    // The same opening lines as the list's own writer produces. Rows that use it depart from the
    // usual form after a start that matches it, so a reader has to cope with a mismatch found part
    // of the way in.
    const QByteArray header = "<?xml version='1.0' encoding='UTF-8'?>\n<undefined>\n";
    QTest::newRow("no declaration")
        << QByteArray("<undefined><items><OBJECT class=\"WebSynchroListItem\"><key val=\"a\"/><id val=\"1\"/>"
                      "</OBJECT></items></undefined>")
        << QStringList{"a:1"};
    QTest::newRow("a comment and single quotes")
        << header + "<items><!-- kept by hand --><OBJECT class='WebSynchroListItem'><key val='a'/><id val='1'/>"
                    "</OBJECT></items></undefined>\n"
        << QStringList{"a:1"};
    // Elements are matched by name, so swapping the two still gives key "a" and id "1".
    QTest::newRow("id before key")
        << header + "<items>\n<OBJECT class=\"WebSynchroListItem\"><id val=\"1\"/><key val=\"a\"/></OBJECT>\n"
                    "</items>\n</undefined>\n"
        << QStringList{"a:1"};
    // The list of pairs is left empty on purpose of the check below: this row is compared with the
    // general mapping and has no fixed result of its own.
    QTest::newRow("a line break inside a value")
        << header + "<items><OBJECT class=\"WebSynchroListItem\"><key val=\"a\"/><id val=\"1\n2\"/></OBJECT>"
                    "</items></undefined>\n"
        << QStringList();
}

// Files the program did not write itself read as the general mapping reads them.
void TestWebSynchroList::otherFormsRead()
{
    QFETCH(QByteArray, content);
    const QString folder = m_dir.path() + QStringLiteral("/forms/");
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("list.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), qint64(content.size()));
    file.close();
    WebSynchroList read;
    read.loadFrom(folder, QStringLiteral("list.xml"));
    WebSynchroList expected;
    XmlObjectMapping &general = expected;
    QVERIFY(general.loadFromFile(folder + QStringLiteral("list.xml"), QString(), nullptr));
    QCOMPARE(pairsOf(read), pairsOf(expected));
    QFETCH(QStringList, pairs);
    if (!pairs.isEmpty())
        QCOMPARE(pairsOf(read), pairs);
}

QTEST_GUILESS_MAIN(TestWebSynchroList)
#include "tst_websynchrolist.moc"
