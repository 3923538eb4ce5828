#include "abstractsearchresult.h"
#include "testsupport.h"
#include "varianttree.h"

#include <QDomDocument>
#include <QMultiMap>
#include <QtTest>

// Web replies as variant trees: the conversion of an element, the path walk over maps and
// lists (values of one key latest first), the results built on them and their dump.
class TestVariantTree : public QObject
{
    Q_OBJECT
private slots:
    void walk_data();
    void walk();
    void result();
    void equality_data();
    void equality();
    void dump();
    void depthBounded();

private:
    static QVariantMap fixture(const QString &name);
};

namespace
{

// Values as texts; a map shows its keys.
QStringList texts(const QList<QVariant> &values)
{
    QStringList out;
    for (const QVariant &value : values) {
        if (value.userType() == QMetaType::QVariantMap)
            out << QStringLiteral("map(%1)").arg(QStringList(value.toMap().keys()).join(QLatin1Char(',')));
        else
            out << value.toString();
    }
    return out;
}

QVariantMap multi(std::initializer_list<std::pair<QString, QVariant>> entries)
{
    QMultiMap<QString, QVariant> map;
    for (const auto &entry : entries)
        map.insert(entry.first, entry.second);
    return QVariantMap(map);
}

} // namespace

QVariantMap TestVariantTree::fixture(const QString &name)
{
    QDomDocument document;
    if (!document.setContent(TestSupport::readData(QStringLiteral("search_engine/") + name)))
        return QVariantMap();
    return elementToVariantMap(document.documentElement());
}

void TestVariantTree::walk_data()
{
    QTest::addColumn<QVariantMap>("tree");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("expected");

    const QVariantMap item = fixture(QStringLiteral("item.xml"));
    QTest::newRow("repeated children latest first") << item << "author" << QStringList{"Y", "X"};
    QTest::newRow("child before attribute of same name") << item << "id" << QStringList{"8", "7"};
    QTest::newRow("empty child left out") << item << "tags" << QStringList();
    QTest::newRow("text child drops its attributes") << item << "price" << QStringList{"12.50"};
    QTest::newRow("loose text lost") << item << "note" << QStringList{"map(b)"};
    QTest::newRow("into a child map") << item << "note/b" << QStringList{"bold"};
    QTest::newRow("only a comment: empty map") << item << "remark" << QStringList{"map()"};
    QTest::newRow("first key missing") << item << "missing/title" << QStringList();
    QTest::newRow("empty path") << item << "" << QStringList();
    QTest::newRow("leading slash") << item << "/title" << QStringList();
    QTest::newRow("empty key present") << multi({{QString(), "e"}}) << "" << QStringList{"e"};

    const QVariantMap pinned = fixture(QStringLiteral("walk-goes-on-in-same-map.xml"));
    QTest::newRow("a/b pinned: child then same map") << pinned << "a/b" << QStringList{"1", "2"};
    QTest::newRow("backslash") << pinned << "a\\b" << QStringList{"1", "2"};
    QTest::newRow("double slash") << pinned << "a//b" << QStringList{"1", "2"};
    QTest::newRow("dot segment") << pinned << "./a/b" << QStringList{"1", "2"};
    QTest::newRow("dot-dot segment") << pinned << "a/x/../b" << QStringList{"1", "2"};
    QTest::newRow("trailing slash") << pinned << "a/" << QStringList{"map(b)"};

    const QVariantList maps{QVariantMap{{"b", 1}}, QVariantMap{{"b", 2}, {"c", 3}}};
    QTest::newRow("list of maps in order") << QVariantMap{{"a", maps}} << "a/b" << QStringList{"1", "2"};
    QTest::newRow("list of texts, key never matched")
        << QVariantMap{{"a", QVariantList{"t1", "t2"}}} << "a/b" << QStringList{"t1", "t2"};
    QTest::newRow("nested list") << QVariantMap{{"a", QVariantList{QVariantList{QVariantMap{{"b", 1}}}, "x"}}} << "a/b"
                                 << QStringList{"1", "x"};
    QTest::newRow("leaf while keys remain") << QVariantMap{{"a", "plain"}} << "a/b" << QStringList();
    QVariantHash hash;
    hash.insert(QStringLiteral("b"), 5);
    QTest::newRow("hash walked as a map") << QVariantMap{{"a", hash}} << "a/b" << QStringList{"5"};
}

void TestVariantTree::walk()
{
    QFETCH(QVariantMap, tree);
    QFETCH(QString, path);
    QFETCH(QStringList, expected);
    const AbstractSearchResult result(QStringLiteral("book"), tree);
    QCOMPARE(texts(result.variantTreeValues(path)), expected);
    if (expected.isEmpty())
        QVERIFY(!result.variantTreeValue(path).isValid());
    else
        QCOMPARE(texts({result.variantTreeValue(path)}).first(), expected.first());
}

void TestVariantTree::result()
{
    QDomDocument document;
    QVERIFY(document.setContent(TestSupport::readData(QStringLiteral("search_engine/item.xml"))));
    AbstractSearchResult fromElement(QStringLiteral("comics"), document.documentElement());
    QCOMPARE(fromElement.thematic(), QStringLiteral("comics"));
    QCOMPARE(fromElement.variantTreeValue(QStringLiteral("title")).toString(), QStringLiteral("Abc"));
    QVERIFY(!fromElement.isEmpty());
    QVERIFY(fromElement.group().isEmpty());
    QMultiMap<QString, QVariant> groups;
    groups.insert(QStringLiteral("#Group"), QStringLiteral("Old"));
    groups.insert(QStringLiteral("#Group"), QStringLiteral("Latest"));
    QCOMPARE(AbstractSearchResult(QString(), QVariantMap(groups)).group(), QStringLiteral("Latest"));
    fromElement.thematicRef() = QStringLiteral("book");
    QCOMPARE(fromElement.thematic(), QStringLiteral("book"));
    QVERIFY(AbstractSearchResult().isEmpty());
}

void TestVariantTree::equality_data()
{
    QTest::addColumn<AbstractSearchResult>("left");
    QTest::addColumn<AbstractSearchResult>("right");
    QTest::addColumn<bool>("equal");
    const QVariantMap xy = multi({{"k", "x"}, {"k", "y"}});
    const QVariantMap yx = multi({{"k", "y"}, {"k", "x"}});
    QTest::newRow("built apart") << AbstractSearchResult("book", xy)
                                 << AbstractSearchResult("book", multi({{"k", "x"}, {"k", "y"}})) << true;
    QTest::newRow("order of one key's values")
        << AbstractSearchResult("book", xy) << AbstractSearchResult("book", yx) << false;
    QTest::newRow("thematic") << AbstractSearchResult("book", xy) << AbstractSearchResult("comics", xy) << false;
}

void TestVariantTree::equality()
{
    QFETCH(AbstractSearchResult, left);
    QFETCH(AbstractSearchResult, right);
    QFETCH(bool, equal);
    QCOMPARE(left == right, equal);
    QCOMPARE(left != right, !equal);
}

void TestVariantTree::dump()
{
    const QVariantMap data{{"a", QVariantList{"x", QVariantMap{{"b", 1}}}}, {"t", "v"}};
    const AbstractSearchResult result(QStringLiteral("book"), data);
    QCOMPARE(result.dump(), QStringLiteral("a\n\t#list\n\t\tx\n\t\tb\n\t\t\t1\nt\n\tv\n"));
    QCOMPARE(dumpResults({result, result}), result.dump() + QStringLiteral("------------------\n") + result.dump() +
                                                QStringLiteral("------------------\n"));
    QString text;
    QDebug(&text) << result;
    QCOMPARE(text, QStringLiteral("(\"%1\") ").arg(result.dump().replace("\n", "\\n").replace("\t", "\\t")));
}

// A hostile tree deeper than the bound converts and walks to a bounded depth, without running out of stack.
void TestVariantTree::depthBounded()
{
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("e"));
    document.appendChild(parent);
    for (int i = 0; i < 2 * VariantTree::maxDepth; ++i) {
        QDomElement child = document.createElement(QStringLiteral("e"));
        child.setAttribute(QStringLiteral("n"), i);
        parent.appendChild(child);
        parent = child;
    }
    QVariantMap map = elementToVariantMap(document.documentElement());
    int depth = 0;
    while (map.contains(QStringLiteral("e"))) {
        map = map.value(QStringLiteral("e")).toMap();
        ++depth;
    }
    QVERIFY2(depth < VariantTree::maxDepth, qPrintable(QString::number(depth)));
    QVariant nested = QStringLiteral("leaf");
    for (int i = 0; i < 2 * VariantTree::maxDepth; ++i)
        nested = QVariantList{nested};
    QVERIFY(
        AbstractSearchResult(QString(), QVariantMap{{"a", nested}}).variantTreeValues(QStringLiteral("a/b")).isEmpty());
    QCOMPARE(AbstractSearchResult(QString(), QVariantMap{{"a", QVariantList{QVariant(QVariantList{"near"})}}})
                 .variantTreeValues(QStringLiteral("a/b")),
             QVariantList{"near"});
}

QTEST_GUILESS_MAIN(TestVariantTree)
#include "tst_varianttree.moc"
