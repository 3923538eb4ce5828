/*
 * Checks how mask definitions and template files become the per-table data and the script of a
 * published site. Each test saves masks in a temporary collection, writes template files, then
 * builds a context that opens the records and reads those templates. The tests compare the
 * resulting entries directly, or run the generated script in a JavaScript engine and read its
 * global arrays. Templates have to be on disk before the context is built, and search words
 * indexed before the script is written. The collection and the template folder are shared by the
 * helpers and renewed for each test.
 */
#include "htmlentityencode.h"
#include "htmlexportsettings.h"
#include "htmlfilterbuildercontext.h"
#include "maskhtmexportsettings.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldstringdata.h"
#include "opencollectioninterface.h"
#include "testcollection.h"
#include "testopencollection.h"

#include <QDirIterator>
#include <QJSEngine>
#include <QTextStream>
#include <QtTest>

namespace
{
using Collection = TestOpenCollection;
} // namespace

// The templates of a published filter's masks: which files are read, what the placeholders
// become, the fields the record files carry, and the data script lines a browser evaluates.
class TestMaskTemplates : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ownAndDefaultFiles();
    void defaultResultFields_data();
    void defaultResultFields();
    void detailedFields();
    void missingTemplates();
    void shippedMasksPublishFields_data();
    void shippedMasksPublishFields();
    void scriptEvaluates();
    void searchWords_data();
    void searchWords();

private:
    void makeMask(const QString &name, const QStringList &fields, const QString &description,
                  const QStringList &resultFields, const QStringList &detailedFields);
    void writeTemplate(const QString &name, const QByteArray &text);
    // The context of a filter over the given tables, its masks read.
    std::unique_ptr<HtmlFilterBuilderContext> context(const QStringList &tables);
    QJSValue evaluated(HtmlFilterBuilderContext *ctx, QJSEngine *engine);

    // Contexts receive this as a raw pointer. They are locals of the tests, so they are gone
    // before cleanup resets it.
    std::unique_ptr<Collection> m_collection;
    // Deleting the object removes the folder and the templates in it, so one data row can't read a
    // file another row wrote.
    std::unique_ptr<QTemporaryDir> m_templates;
};

// Qt Test runs this before each test function and again before each data row, so rows may reuse
// the table name "books".
void TestMaskTemplates::init()
{
    m_collection = std::make_unique<Collection>();
    // Masks and records share one collection folder; the mask folder below it has to exist before
    // makeMask saves into it.
    m_collection->masks.setCollectionPath(m_collection->records.path());
    QVERIFY(QDir().mkpath(m_collection->masks.maskFolderPath()));
    m_templates = std::make_unique<QTemporaryDir>();
    // writeTemplate puts its files in this subfolder, while the context is given the parent
    // folder.
    QVERIFY(QDir().mkpath(m_templates->path() + QStringLiteral("/masks")));
}

void TestMaskTemplates::cleanup()
{
    m_collection.reset();
    m_templates.reset();
}

// Saves a mask with string fields plus an image field, reads it back from disk, then sets the
// publication lists on the loaded copy.
void TestMaskTemplates::makeMask(const QString &name, const QStringList &fields, const QString &description,
                                 const QStringList &resultFields, const QStringList &detailedFields)
{
    auto *mask = new MaskLayoutData;
    mask->setName(name);
    for (const QString &field : fields) {
        auto *item = new MaskLayoutFieldStringData;
        item->setFieldCode(field);
        item->setPlacement(0);
        mask->appendItem(item);
    }
    // Every mask made here gets this image field, which is what firstImageField is expected to
    // find.
    auto *cover = new MaskLayoutFieldImageData;
    cover->setFieldCode(QStringLiteral("cover"));
    cover->setPlacement(0);
    mask->appendItem(cover);
    mask->setDescriptionField(description);
    QVERIFY(m_collection->masks.saveMask(mask));
    delete mask;
    m_collection->masks.reload();
    // Guards the dereference below: a mask that did not survive the save and reload stops the
    // helper here.
    QVERIFY(m_collection->masks.mask(name));
    // Set on the loaded mask: the lists may hold empty entries.
    MaskHtmExportSettings *settings = m_collection->masks.mask(name)->htmlExportSettings();
    // The save is already done, so these lists exist in memory alone; context() has to work from
    // this same loaded mask.
    settings->result_field_names = resultFields;
    settings->detailed_field_names = detailedFields;
}

void TestMaskTemplates::writeTemplate(const QString &name, const QByteArray &text)
{
    QFile file(m_templates->path() + QStringLiteral("/masks/") + name);
    // Without the Text flag the bytes reach the disk unchanged on every platform, which the CR LF
    // case in scriptEvaluates depends on. The file is closed when the local goes out of scope.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Returns null when the records can't be opened, so callers check the pointer first. The masks are
// handed over before openAndSync, as the tables follow from them.
std::unique_ptr<HtmlFilterBuilderContext> TestMaskTemplates::context(const QStringList &tables)
{
    m_collection->records.useMasks(m_collection->masks.masks());
    if (!m_collection->records.openAndSync())
        return nullptr;
    auto ctx = std::make_unique<HtmlFilterBuilderContext>();
    ctx->templateFolder = m_templates->path() + QLatin1Char('/');
    // The order of this list sets the indexes: the first table is maskInfo(0) and entry 0 of the
    // script's arrays.
    ctx->tables = tables;
    ctx->initMasks(m_collection.get());
    return ctx;
}

// Collects the script in a string instead of a file and runs it; its variables stay on the
// engine's global object, where the tests read them afterwards.
QJSValue TestMaskTemplates::evaluated(HtmlFilterBuilderContext *ctx, QJSEngine *engine)
{
    QString script;
    QTextStream stream(&script);
    ctx->dataStream = &stream;
    ctx->writeMaskArrays();
    stream.flush();
    // The stream is a local, so the context must not keep its address after this call.
    ctx->dataStream = nullptr;
    const QJSValue result = engine->evaluate(script);
    // evaluate reports a script exception as an error value; printing the script with it shows
    // which text broke the syntax.
    if (result.isError())
        qWarning() << result.toString() << script;
    return result;
}

// "books" has a result file of its own but no detail file, so one template comes from each kind of
// source.
void TestMaskTemplates::ownAndDefaultFiles()
{
    makeMask(QStringLiteral("books"), {"title", "authors", "year"}, QString(), {}, {});
    // Four placeholders give two used fields: the unknown name is not listed and the second
    // "title" adds nothing.
    writeTemplate(QStringLiteral("result#books.inc"),
                  "<b>@TARVISK:field(title)</b> @TARVISK:field(AUTHORS) @TARVISK:field(nope) @TARVISK:field(title)");
    writeTemplate(QStringLiteral("#default_result.inc"), "default result @TARVISK:field(year)");
    writeTemplate(QStringLiteral("#default.html"), "detail @TARVISK:field(authors) @TARVISK:field(year)");
    auto ctx = context({QStringLiteral("books")});
    QVERIFY(ctx);
    QCOMPARE(ctx->maskCount(), 1);
    HtmlFilterMaskInfo *info = ctx->maskInfo(0);
    QVERIFY(info);
    QCOMPARE(info->tableName, QStringLiteral("books"));
    QCOMPARE(info->firstImageField, QStringLiteral("cover"));
    // The template's spelling is kept; a name the table lacks stays in the text only; the
    // detail template's "authors" differs in case from "AUTHORS", so it is a name of its own.
    QCOMPARE(info->usedFields, (QStringList{"title", "AUTHORS", "authors", "year"}));
    QVERIFY(info->resultTemplate.contains(QStringLiteral("@TARVISK:field(nope)")));
    QVERIFY(info->resultTemplate.startsWith(QStringLiteral("<b>")));
    QVERIFY(info->detailTemplate.startsWith(QStringLiteral("detail ")));
    // An index past the last table gives null.
    QVERIFY(!ctx->maskInfo(1));

    QJSEngine engine;
    QVERIFY(!evaluated(ctx.get(), &engine).isError());
    // Maps each used field to its position in usedFields. "authors" takes position 2, which is why
    // "year" is 3.
    const QVariantMap mapping = engine.globalObject().property("array_mapping_field").property(0).toVariant().toMap();
    QCOMPARE(mapping.value("title").toInt(), 0);
    QCOMPARE(mapping.value("AUTHORS").toInt(), 1);
    QCOMPARE(mapping.value("year").toInt(), 3);
    QCOMPARE(engine.globalObject().property("CONST_TARVISK_MASK_FILENAME").toString(), QStringLiteral("mask.html"));
    QCOMPARE(engine.globalObject().property("CONST_TARVISK_LISTING_FILENAME").toString(),
             QStringLiteral("listing.html"));
}

void TestMaskTemplates::defaultResultFields_data()
{
    QTest::addColumn<QStringList>("resultFields");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("used");

    const QString hint = QStringLiteral("You have to customize html pub in mask");
    // With nothing configured, the description field fills the first slot and the second slot
    // becomes empty.
    QTest::newRow("description stands in") << QStringList() << "title"
                                           << "[@TARVISK:field(title)][]" << QStringList{"title"};
    QTest::newRow("no description") << QStringList() << QString() << "[" + hint + "][]" << QStringList();
    QTest::newRow("two fields") << QStringList{"year", "authors"} << "title"
                                << "[@TARVISK:field(year)][@TARVISK:field(authors)]" << QStringList{"year", "authors"};
    // An empty entry counts as not configured: slot 0 falls back to the description "title", while
    // "year" stays in slot 1.
    QTest::newRow("first empty") << QStringList{"", "year"} << "title"
                                 << "[@TARVISK:field(title)][@TARVISK:field(year)]" << QStringList{"title", "year"};
    // A configured field the table no longer has keeps its place; its values come out empty.
    QTest::newRow("gone field") << QStringList{"gone"} << QString() << "[@TARVISK:field(gone)][]"
                                << QStringList{"gone"};
}

// The template is just two bracketed placeholders, so an empty or misplaced slot shows in the
// exact comparison.
void TestMaskTemplates::defaultResultFields()
{
    QFETCH(QStringList, resultFields);
    QFETCH(QString, description);
    QFETCH(QString, expected);
    QFETCH(QStringList, used);
    makeMask(QStringLiteral("books"), {"title", "authors", "year"}, description, resultFields, {});
    writeTemplate(QStringLiteral("#default_result.inc"),
                  "[@TARVISK:field_default_result0][@TARVISK:field_default_result1]");
    // Present but empty, so the used fields come from the result template alone.
    writeTemplate(QStringLiteral("#default.html"), "");
    auto ctx = context({QStringLiteral("books")});
    QVERIFY(ctx);
    QCOMPARE(ctx->maskInfo(0)->resultTemplate, expected);
    QCOMPARE(ctx->maskInfo(0)->usedFields, used);
}

void TestMaskTemplates::detailedFields()
{
    // The empty first entry is replaced by the description field, giving title, year and authors
    // once "gone" is dropped. A result slot, by contrast, keeps a missing field.
    makeMask(QStringLiteral("books"), {"title", "authors", "year"}, QStringLiteral("title"), {},
             {"", "year", "gone", "authors"});
    writeTemplate(QStringLiteral("#default_result.inc"), "@TARVISK:field(authors)");
    writeTemplate(QStringLiteral("#default.html"), "<div>@TARVISK:detailed_default_fields</div>");
    auto ctx = context({QStringLiteral("books")});
    QVERIFY(ctx);
    const HtmlFilterMaskInfo *info = ctx->maskInfo(0);
    // "authors" came first from the result template; a detailed field the table lacks is left out.
    QCOMPARE(info->usedFields, (QStringList{"authors", "title", "year"}));
    // The labels come from the opened table, so the expected text follows whatever display names
    // it holds.
    const DBTableData *table = m_collection->tableFactory()->table(QStringLiteral("books"));
    QString lines;
    // The lines follow the configured order, not that of usedFields, which begins with "authors".
    for (const QString &field : QStringList{"title", "year", "authors"}) {
        lines += QStringLiteral("<div class='htmlDetailLine'><span class='htmlDetailFieldTitle' >") +
                 htmlEntityEncode(table->field(field).displayName().simplified()) +
                 QStringLiteral(" : </span><span class='htmlDetailFieldValue' >@TARVISK:field(") + field +
                 QStringLiteral(")</span></div>");
    }
    QCOMPARE(info->detailTemplate, QStringLiteral("<div>") + lines + QStringLiteral("</div>"));
}

void TestMaskTemplates::shippedMasksPublishFields_data()
{
    QTest::addColumn<QString>("path");
    const QString templates = HtmlExportSettings::defaultTemplateFolder() + QStringLiteral("../collections/templates/");
    QDirIterator it(templates, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Cleaning folds the "../" away. The row is then named by what follows "templates/", 10
        // characters long: "templates/x/mask/books.xml" gives "x/mask/books.xml".
        const QString path = QDir::cleanPath(it.next());
        if (path.contains(QLatin1String("/mask/")))
            QTest::newRow(qPrintable(path.mid(path.indexOf(QLatin1String("templates/")) + 10))) << path;
    }
}

void TestMaskTemplates::shippedMasksPublishFields()
{
    // A new user's first site shows each record's title and main fields with the built-in
    // template, before anyone opens the mask's publication settings.
    QFETCH(QString, path);
    // A separate copy read straight from the shipped file, giving the expected field names
    // independently of the collection.
    MaskLayoutData shipped;
    QVERIFY(shipped.load(path));
    // The copy fails if the target exists; the fresh folder of each row rules that out.
    QVERIFY(QFile::copy(path, m_collection->masks.maskFolderPath() + QFileInfo(path).fileName()));
    m_collection->masks.reload();
    // The table carries the file's name without its last suffix.
    const QString table = QFileInfo(path).completeBaseName();
    m_collection->records.useMasks(m_collection->masks.masks());
    QVERIFY(m_collection->records.openAndSync());
    auto ctx = std::make_unique<HtmlFilterBuilderContext>();
    // The built-in templates are wanted here, so the context is set up by hand instead of through
    // context(), which points to the temporary folder.
    ctx->templateFolder = HtmlExportSettings::defaultTemplateFolder();
    ctx->tables = QStringList{table};
    ctx->initMasks(m_collection.get());
    const HtmlFilterMaskInfo *info = ctx->maskInfo(0);
    QVERIFY(info);
    // value(0) yields an empty string for an empty list, so a mask without fields fails the
    // comparison instead of reading out of range.
    QCOMPARE(info->usedFields.value(0), QStringLiteral("title"));
    QVERIFY2(!info->resultTemplate.contains(QStringLiteral("You have to customize")), qPrintable(info->resultTemplate));
    QVERIFY(info->detailTemplate.contains(QStringLiteral("@TARVISK:field(title)")));
    // Every field named is one of the mask's.
    for (const QString &name :
         shipped.htmlExportSettings()->result_field_names + shipped.htmlExportSettings()->detailed_field_names)
        QVERIFY2(info->usedFields.contains(name), qPrintable(name));
    // Masks of one or two items are exempt, having too few fields to fill both result slots and
    // four detail lines.
    if (shipped.items().size() > 2) {
        QVERIFY(shipped.htmlExportSettings()->result_field_names.size() == 2);
        QVERIFY(info->detailTemplate.count(QStringLiteral("htmlDetailLine")) >= 4);
    }
}

void TestMaskTemplates::missingTemplates()
{
    makeMask(QStringLiteral("books"), {"title"}, QStringLiteral("title"), {}, {});
    // Registered before the context is built, since the warnings come from there. Each one has to
    // turn up or the test fails: two files for each of the two tables.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("analyzeResultTemplatePattern error.*result#books.inc"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("analyzeResultTemplatePattern error.*books.html"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("analyzeResultTemplatePattern error.*result#unknown.inc"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("analyzeResultTemplatePattern error.*unknown.html"));
    auto ctx = context({QStringLiteral("books"), QStringLiteral("unknown")});
    QVERIFY(ctx);
    QCOMPARE(ctx->maskCount(), 2);
    QVERIFY(ctx->maskInfo(0)->resultTemplate.isEmpty());
    QVERIFY(ctx->maskInfo(0)->detailTemplate.isEmpty());
    QVERIFY(ctx->maskInfo(1)->usedFields.isEmpty());
    QJSEngine engine;
    QVERIFY(!evaluated(ctx.get(), &engine).isError());
    // A table without templates still takes its place in the arrays, so indexes stay aligned with
    // the table list.
    QCOMPARE(engine.globalObject().property("array_pattern_result").property("length").toInt(), 2);
    // A missing entry would read as "undefined"; the empty string proves that entry 1 exists.
    QCOMPARE(engine.globalObject().property("array_pattern_mask").property(1).toString(), QString());
}

void TestMaskTemplates::scriptEvaluates()
{
    makeMask(QStringLiteral("books"), {"title"}, QStringLiteral("title"), {}, {});
    makeMask(QStringLiteral("films"), {"title", "director"}, QString(), {}, {});
    // Quotes, a line break, backslashes and a closing script tag could each end or distort a
    // string literal; the text has to come back unchanged after evaluation.
    const QByteArray result = "<a title=\"x\">@TARVISK:field(title)</a>\nline 2 \\ back\\\"slash </script><script>";
    writeTemplate(QStringLiteral("#default_result.inc"), result);
    // The three escaped bytes are U+2028 in UTF-8, a line separator that older JavaScript does not
    // accept inside a string literal.
    writeTemplate(QStringLiteral("films.html"), "é \xe2\x80\xa8 @TARVISK:field(director)\r\nend");
    writeTemplate(QStringLiteral("#default.html"), "@TARVISK:field(title)");
    auto ctx = context({QStringLiteral("books"), QStringLiteral("films")});
    QVERIFY(ctx);
    // Indexed before evaluated() runs, because the same script also carries the search index.
    ctx->indexSearchWords(0, QStringLiteral("Quote\" back\\slash"));
    QJSEngine engine;
    QVERIFY(!evaluated(ctx.get(), &engine).isError());
    const QJSValue results = engine.globalObject().property("array_pattern_result");
    QCOMPARE(results.property(0).toString(), QString::fromUtf8(result));
    QCOMPARE(results.property(1).toString(), QString::fromUtf8(result));
    const QJSValue details = engine.globalObject().property("array_pattern_mask");
    QCOMPARE(details.property(0).toString(), QStringLiteral("@TARVISK:field(title)"));
    // Text mode turns the CR LF into a line feed.
    QCOMPARE(details.property(1).toString(), QStringLiteral("é \u2028 @TARVISK:field(director)\nend"));
    // "title" comes from the shared result template and "director" from the films' own detail
    // file, hence 0 and 1.
    const QVariantMap films = engine.globalObject().property("array_mapping_field").property(1).toVariant().toMap();
    QCOMPARE(films.value("director").toInt(), 1);
    QCOMPARE(films.value("title").toInt(), 0);
    const QVariantList index = engine.globalObject().property("array_search_index").toVariant().toList();
    QStringList words;
    for (const QVariant &entry : index)
        words << entry.toList().value(0).toString();
    // Words come out in lower case and sorted; the quote is dropped and the backslash splits its
    // word in two.
    QCOMPARE(words, (QStringList{"back", "quote", "slash"}));
}

void TestMaskTemplates::searchWords_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("expected");

    // The single letter "a" is left out, accents are folded, and the hyphen and the year's
    // parentheses stay part of their words.
    QTest::newRow("hyphen, year, one letter, accents")
        << QStringList{"Jean-Luc a vu (1987) Élégie"}
        << "[[\"(1987)\",[0]],[\"elegie\",[0]],[\"jean-luc\",[0]],[\"vu\",[0]]]";
    // Case is ignored, so both rows share the entry "dune", with row 1 listed ahead of row 0.
    QTest::newRow("two rows, later first")
        << QStringList{"Dune", "dune Messiah"} << "[[\"dune\",[1,0]],[\"messiah\",[1]]]";
    // A repeated word lists its row once per occurrence.
    QTest::newRow("twice in a row") << QStringList{"la la"} << "[[\"la\",[0,0]]]";
}

void TestMaskTemplates::searchWords()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, expected);
    // No masks are read here: the index can be filled and written without any table.
    HtmlFilterBuilderContext ctx;
    for (int i = 0; i < texts.size(); ++i)
        ctx.indexSearchWords(i, texts.at(i));
    // A number instead of text adds no entry; row 9 appears in none of the expected results.
    ctx.indexSearchWords(9, 42);
    QJSEngine engine;
    QVERIFY(!evaluated(&ctx, &engine).isError());
    const QJSValue index = engine.globalObject().property("array_search_index");
    // Comparing the JSON text checks the order of words and rows as well as their values.
    QCOMPARE(engine.evaluate("JSON.stringify(array_search_index)").toString(), expected);
    QVERIFY(!index.isUndefined());
}

// Runs on a core application, so the test needs no display.
QTEST_GUILESS_MAIN(TestMaskTemplates)
#include "tst_masktemplates.moc"
