#include "dbfilterdata.h"
#include "gui_actionfilterinterface.h"
#include "htmlfilterbuilder.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldstringdata.h"
#include "opencollectioninterface.h"
#include "sitefiltersource.h"
#include "testcollection.h"
#include "testopencollection.h"
#include "websynchrocontext.h"

#include <QIcon>
#include <QJSEngine>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace
{
using Collection = TestOpenCollection;

class Filter : public GUI_actionFilterInterface
{
public:
    DBFilterData data;
    QString id;
    QString label;
    const DBFilterData *filterData() const override { return &data; }
    QString guiId() const override { return id; }
    QString labelText() const override { return label; }
    QIcon panelIcon(OpenCollectionInterface *, const QColor &, const QRect &) const override { return QIcon(); }
};

class Filters : public SiteFilterSource
{
public:
    QList<Filter *> filters;
    QStringList grouping;
    bool ascending = true;
    const GUI_actionFilterInterface *findFilter(const QString &guiId) const override
    {
        for (Filter *filter : filters) {
            if (filter->id == guiId)
                return filter;
        }
        return nullptr;
    }
    QStringList categoryColumns(const GUI_actionFilterInterface *, const QStringList &) const override
    {
        return grouping;
    }
    bool categoriesAscendant(const GUI_actionFilterInterface *) const override { return ascending; }
};

const QString hostile = QStringLiteral("<img src=x onerror=alert(1)>'\\");
} // namespace

// The files of one published filter from a real collection of two masks: the data script a
// browser evaluates, the order of its records, its pages, what a second run keeps, and the
// filters that cannot be read.
class TestHtmlFilterBuilder : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dataScript();
    void groupingOrder_data();
    void groupingOrder();
    void pages();
    void unchangedRunKeepsSignatures();
    void failingStatementStops();
    void unknownTablesWriteAnEmptyScript();

private:
    void addMask(const QString &name);
    void addRecord(const QString &table, const QString &title, bool trashed = false);
    Filter *addFilter(const QString &id, const QString &label, const QStringList &tables);
    void build(const QString &id, WebSynchroContext *ctx);
    QJSValue script(const QString &id, QJSEngine *engine);
    static void write(const QString &path, const QByteArray &text);

    std::unique_ptr<Collection> m_collection;
    Filters m_filters;
    std::unique_ptr<QTemporaryDir> m_templates;
    std::unique_ptr<QTemporaryDir> m_site;
    QString m_output;
};

void TestHtmlFilterBuilder::write(const QString &path, const QByteArray &text)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

void TestHtmlFilterBuilder::init()
{
    m_collection = std::make_unique<Collection>();
    m_collection->masks.setCollectionPath(m_collection->records.path());
    QVERIFY(QDir().mkpath(m_collection->masks.maskFolderPath()));
    addMask(QStringLiteral("books"));
    addMask(QStringLiteral("films"));
    m_collection->masks.reload();
    m_collection->records.useMasks(m_collection->masks.masks());
    QVERIFY(m_collection->records.openAndSync());
    m_templates = std::make_unique<QTemporaryDir>();
    const QString t = m_templates->path() + QLatin1Char('/');
    write(t + "listing.html", "<head><!--@TARVISK:HEAD_LISTING--></head><h1><!--@TARVISK:FILTER_TITLE--></h1>"
                              "<p><!--@TARVISK:COLLECTION_TITLE--></p><!--@TARVISK:HEAD_MASK-->");
    write(t + "mask.html", "<head><!--@TARVISK:HEAD_MASK--></head>");
    write(t + "masks/#default_result.inc", "<b>@TARVISK:field(title)</b>");
    write(t + "masks/#default.html", "@TARVISK:field(title) @TARVISK:field(notes)");
    m_site = std::make_unique<QTemporaryDir>();
    m_output = m_site->path() + QLatin1Char('/');
}

void TestHtmlFilterBuilder::cleanup()
{
    qDeleteAll(m_filters.filters);
    m_filters.filters.clear();
    m_filters.grouping.clear();
    m_collection.reset();
    m_templates.reset();
    m_site.reset();
}

void TestHtmlFilterBuilder::addMask(const QString &name)
{
    auto *mask = new MaskLayoutData;
    mask->setName(name);
    for (const QString &field : {QStringLiteral("title"), QStringLiteral("notes")}) {
        auto *item = new MaskLayoutFieldStringData;
        item->setFieldCode(field);
        item->setPlacement(0);
        mask->appendItem(item);
    }
    QVERIFY(m_collection->masks.saveMask(mask));
    delete mask;
}

void TestHtmlFilterBuilder::addRecord(const QString &table, const QString &title, bool trashed)
{
    QSqlQuery query(m_collection->records.factory()->database());
    query.prepare(QStringLiteral("INSERT INTO %1 (title, notes, reserved_trash_tag) VALUES (?, ?, ?)").arg(table));
    query.addBindValue(title);
    query.addBindValue(hostile);
    query.addBindValue(trashed ? QVariant(1) : QVariant());
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
}

Filter *TestHtmlFilterBuilder::addFilter(const QString &id, const QString &label, const QStringList &tables)
{
    auto *filter = new Filter;
    filter->id = id;
    filter->label = label;
    filter->data.setTables(tables);
    m_filters.filters << filter;
    return filter;
}

void TestHtmlFilterBuilder::build(const QString &id, WebSynchroContext *ctx)
{
    ctx->currentFolder = id + QLatin1Char('/');
    HtmlFilterBuilder builder(m_collection.get(), &m_filters, QStringLiteral("My <books> é~"));
    builder.outputFolder = m_output;
    builder.templateFolder = m_templates->path() + QLatin1Char('/');
    builder.buildFilter(id, ctx);
}

QJSValue TestHtmlFilterBuilder::script(const QString &id, QJSEngine *engine)
{
    QFile file(m_output + id + QStringLiteral("/tarvisk-db-search.js"));
    if (!file.open(QIODevice::ReadOnly))
        return QJSValue(QStringLiteral("missing"));
    const QJSValue result = engine->evaluate(QString::fromUtf8(file.readAll()));
    if (result.isError())
        qWarning() << result.toString();
    return result;
}

void TestHtmlFilterBuilder::dataScript()
{
    addRecord(QStringLiteral("books"), QStringLiteral("B1"));
    addRecord(QStringLiteral("books"), QStringLiteral("B2 trashed"), true);
    addRecord(QStringLiteral("films"), QStringLiteral("F1"));
    addFilter(QStringLiteral("all"), hostile, {});
    WebSynchroContext ctx;
    build(QStringLiteral("all"), &ctx);
    QVERIFY2(ctx.errorMessage.isEmpty(), qPrintable(ctx.errorMessage));
    QJSEngine engine;
    QVERIFY(!script(QStringLiteral("all"), &engine).isError());
    const QJSValue global = engine.globalObject();
    QCOMPARE(global.property("CONST_TARVISK_ID_TABLE_ARRAY").toVariant().toStringList(),
             (QStringList{"books", "films"}));
    QCOMPARE(global.property("CONST_TARVISK_NB_TOTAL_FILTERS_ITEMS").toInt(), 2);
    QCOMPARE(global.property("CONST_TARVISK_NB_MAX_PER_PAGE").toInt(), 10);
    const QVariantList ids = global.property("CONST_TARVISK_ID_ARRAY").toVariant().toList();
    QCOMPARE(ids.size(), 4);
    QCOMPARE(ids.at(0).toInt(), 0);
    QCOMPARE(ids.at(2).toInt(), 1);
    const QVariantMap mapping = global.property("array_mapping_field").property(1).toVariant().toMap();
    QCOMPARE(mapping.value("title").toInt(), 0);
    QCOMPARE(mapping.value("notes").toInt(), 1);
    QCOMPARE(global.property("array_pattern_result").property(0).toString(),
             QStringLiteral("<b>@TARVISK:field(title)</b>"));
    // Every listed file exists.
    ctx.saveSynchronization(m_output);
    WebSynchroList listed;
    listed.loadFrom(m_output, WebSynchroList::synchronizationFileName());
    QVERIFY(listed.count() > 3);
    for (const WebSynchroListItem &item : listed.items())
        QVERIFY2(QFile::exists(m_output + item.key), qPrintable(item.key));
}

void TestHtmlFilterBuilder::groupingOrder_data()
{
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("ascending") << true << QStringList{"a", "b", "c"};
    QTest::newRow("descending") << false << QStringList{"c", "b", "a"};
}

void TestHtmlFilterBuilder::groupingOrder()
{
    QFETCH(bool, ascending);
    QFETCH(QStringList, expected);
    addRecord(QStringLiteral("books"), QStringLiteral("b"));
    addRecord(QStringLiteral("films"), QStringLiteral("c"));
    addRecord(QStringLiteral("books"), QStringLiteral("a"));
    addFilter(QStringLiteral("f"), QStringLiteral("F"), {});
    m_filters.grouping = QStringList{QStringLiteral("title")};
    m_filters.ascending = ascending;
    WebSynchroContext ctx;
    build(QStringLiteral("f"), &ctx);
    QVERIFY2(ctx.errorMessage.isEmpty(), qPrintable(ctx.errorMessage));
    QJSEngine engine;
    QVERIFY(!script(QStringLiteral("f"), &engine).isError());
    const QVariantList ids = engine.globalObject().property("CONST_TARVISK_ID_ARRAY").toVariant().toList();
    const QStringList tables{"books", "films"};
    QStringList titles;
    for (int i = 0; i + 1 < ids.size(); i += 2) {
        QSqlQuery query(m_collection->records.factory()->database());
        query.exec(QStringLiteral("SELECT title FROM %1 WHERE id = %2")
                       .arg(tables.value(ids.at(i).toInt()))
                       .arg(ids.at(i + 1).toLongLong()));
        QVERIFY(query.next());
        titles << query.value(0).toString();
    }
    QCOMPARE(titles, expected);
}

void TestHtmlFilterBuilder::pages()
{
    addFilter(QStringLiteral("f"), hostile, {QStringLiteral("books")});
    WebSynchroContext ctx;
    build(QStringLiteral("f"), &ctx);
    const QString listing = HtmlFilterBuilder::readUtf8File(m_output + "f/listing.html");
    QVERIFY2(!listing.contains(QStringLiteral("<img")), qPrintable(listing));
    QVERIFY(listing.contains(QStringLiteral("<h1>&#60;img src=x onerror=alert(1)&#62;")));
    QVERIFY(listing.contains(QStringLiteral("<p>My &#60;books&#62; &#233;&#126;</p>")));
    const QString d = ctx.signatureOf(QStringLiteral("tarvisk-db-search.js"));
    QVERIFY(!d.isEmpty());
    QVERIFY(listing.contains(QStringLiteral("src='tarvisk-db-search.js?v=") + d + "'"));
    QVERIFY(listing.contains(QStringLiteral("<link href='../tarvisk.css?v=2' ")));
    // The other kind's marker stays.
    QVERIFY(listing.contains(QStringLiteral("<!--@TARVISK:HEAD_MASK-->")));
    const QString mask = HtmlFilterBuilder::readUtf8File(m_output + "f/mask.html");
    QVERIFY(mask.contains(QStringLiteral("tarvisk_loadMaskInfos();")));
    QVERIFY(mask.contains(QStringLiteral("src='../jquery.js'")));
}

void TestHtmlFilterBuilder::unchangedRunKeepsSignatures()
{
    addRecord(QStringLiteral("books"), QStringLiteral("B1"));
    addFilter(QStringLiteral("f"), QStringLiteral("F"), {});
    {
        WebSynchroContext ctx;
        build(QStringLiteral("f"), &ctx);
        ctx.saveSynchronization(m_output);
    }
    WebSynchroList first;
    first.loadFrom(m_output, WebSynchroList::synchronizationFileName());
    WebSynchroContext again;
    again.loadSynchronization(m_output);
    QSignalSpy logged(&again, &WebSynchroContext::logMessage);
    build(QStringLiteral("f"), &again);
    again.saveSynchronization(m_output);
    WebSynchroList second;
    second.loadFrom(m_output, WebSynchroList::synchronizationFileName());
    QCOMPARE(second.toMap(), first.toMap());
    QCOMPARE(logged.count(), 0);
}

void TestHtmlFilterBuilder::failingStatementStops()
{
    addRecord(QStringLiteral("books"), QStringLiteral("B1"));
    addFilter(QStringLiteral("f"), QStringLiteral("F"), {});
    m_filters.grouping = QStringList{QStringLiteral("no_such_column")};
    WebSynchroContext ctx;
    build(QStringLiteral("f"), &ctx);
    QVERIFY(ctx.isStopped());
    QVERIFY2(ctx.errorMessage.contains(QStringLiteral("no_such_column")), qPrintable(ctx.errorMessage));
    QVERIFY(!QFile::exists(m_output + "f/listing.html"));
}

void TestHtmlFilterBuilder::unknownTablesWriteAnEmptyScript()
{
    addRecord(QStringLiteral("books"), QStringLiteral("B1"));
    addFilter(QStringLiteral("f"), QStringLiteral("F"), {QStringLiteral("gone")});
    WebSynchroContext ctx;
    build(QStringLiteral("f"), &ctx);
    QVERIFY2(ctx.errorMessage.isEmpty(), qPrintable(ctx.errorMessage));
    QJSEngine engine;
    QVERIFY(!script(QStringLiteral("f"), &engine).isError());
    QCOMPARE(engine.globalObject().property("CONST_TARVISK_NB_TOTAL_FILTERS_ITEMS").toInt(), 0);
    QCOMPARE(engine.globalObject().property("CONST_TARVISK_ID_ARRAY").property("length").toInt(), 0);
    // An identifier no filter has builds nothing.
    build(QStringLiteral("nobody"), &ctx);
    QVERIFY(!QFile::exists(m_output + "nobody"));
}

QTEST_MAIN(TestHtmlFilterBuilder)
#include "tst_htmlfilterbuilder.moc"
