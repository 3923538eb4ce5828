#include "dbfilterdata.h"
#include "dialoganswerer.h"
#include "gui_actionfilterinterface.h"
#include "htmlcollectionbuilder.h"
#include "htmlexportsettings.h"
#include "htmlfilterbuilder.h"
#include "masklayoutfactory.h"
#include "masklayoutfieldstringdata.h"
#include "opencollectioninterface.h"
#include "sitefiltersource.h"
#include "testcollection.h"
#include "testopencollection.h"
#include "websynchrolist.h"

#include <QIcon>
#include <QJSEngine>
#include <QScopeGuard>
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
    const GUI_actionFilterInterface *findFilter(const QString &guiId) const override
    {
        for (Filter *filter : filters) {
            if (filter->id == guiId)
                return filter;
        }
        return nullptr;
    }
    QStringList categoryColumns(const GUI_actionFilterInterface *, const QStringList &) const override { return {}; }
    bool categoriesAscendant(const GUI_actionFilterInterface *) const override { return true; }
};
} // namespace

// The generation of a whole site on its worker thread, into a folder that may be the user's:
// what it refuses, copies, lists and deletes, the home page, an abort, and "Rebuild all files".
class TestHtmlCollectionBuilder : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void site();
    void secondRunChangesNothing();
    void foreignFolderIsRefused();
    void collectionFolderLeftKeepsTheSite_data();
    void collectionFolderLeftKeepsTheSite();
    void leftOutFilterIsDeleted();
    void listNamingOutside();
    void missingTemplate();
    void abortDuringSecondFilter();
    void rebuildAllLeavesForeignFiles();
    void builtInTemplate();

private:
    void addFilter(const QString &id, const QString &label);
    // Generates and waits; the error text.
    QString generate(const QStringList &ids, QStringList *lines = nullptr, const QString &abortAt = QString());
    static void write(const QString &path, const QByteArray &text);
    QMap<QString, QString> listed() const;

    std::unique_ptr<Collection> m_collection;
    Filters m_filters;
    std::unique_ptr<QTemporaryDir> m_templates;
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_output;
};

void TestHtmlCollectionBuilder::write(const QString &path, const QByteArray &text)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

void TestHtmlCollectionBuilder::init()
{
    m_collection = std::make_unique<Collection>();
    m_collection->masks.setCollectionPath(m_collection->records.path());
    QVERIFY(QDir().mkpath(m_collection->masks.maskFolderPath()));
    auto *mask = new MaskLayoutData;
    mask->setName(QStringLiteral("books"));
    auto *title = new MaskLayoutFieldStringData;
    title->setFieldCode(QStringLiteral("title"));
    title->setPlacement(0);
    mask->appendItem(title);
    QVERIFY(m_collection->masks.saveMask(mask));
    delete mask;
    m_collection->masks.reload();
    m_collection->records.useMasks(m_collection->masks.masks());
    QVERIFY(m_collection->records.openAndSync());
    for (const QString &t : {QStringLiteral("One"), QStringLiteral("Two")}) {
        QSqlQuery query(m_collection->records.factory()->database());
        QVERIFY(query.exec(QStringLiteral("INSERT INTO books (title) VALUES ('%1')").arg(t)));
    }

    m_templates = std::make_unique<QTemporaryDir>();
    const QString t = m_templates->path() + QLatin1Char('/');
    write(t + "index.html", "<head><!--@TARVISK:HEAD_INDEX--></head><title><!--@TARVISK:COLLECTION_TITLE--></title>"
                            "<ul><!--@TARVISK:repeat--><li><a href='<!--@TARVISK:FILTER_URL-->'>"
                            "<!--@TARVISK:FILTER_TITLE--></a></li><!--@TARVISK:/repeat--></ul>");
    write(t + "listing.html", "<!--@TARVISK:HEAD_LISTING--><!--@TARVISK:FILTER_TITLE-->");
    write(t + "mask.html", "<!--@TARVISK:HEAD_MASK-->");
    write(t + "masks/#default_result.inc", "@TARVISK:field(title)");
    write(t + "masks/#default.html", "@TARVISK:field(title)");
    write(t + "res/tarvisk.css", "body {}");
    write(t + "res/tarvisk-search-lib.js", "// search");
    write(t + "res/images/skipped.png", "not copied");
    m_root = std::make_unique<QTemporaryDir>();
    m_output = m_root->path() + QStringLiteral("/site/");
    addFilter(QStringLiteral("f1"), QStringLiteral("First <1>"));
    addFilter(QStringLiteral("f2"), QStringLiteral("Second"));
    addFilter(QStringLiteral("f3"), QStringLiteral("Third"));
}

void TestHtmlCollectionBuilder::cleanup()
{
    qDeleteAll(m_filters.filters);
    m_filters.filters.clear();
    m_collection.reset();
    m_templates.reset();
    m_root.reset();
}

void TestHtmlCollectionBuilder::addFilter(const QString &id, const QString &label)
{
    auto *filter = new Filter;
    filter->id = id;
    filter->label = label;
    filter->data.setTables({});
    m_filters.filters << filter;
}

QString TestHtmlCollectionBuilder::generate(const QStringList &ids, QStringList *lines, const QString &abortAt)
{
    HtmlCollectionBuilder builder(nullptr, m_collection.get(), &m_filters);
    builder.setSite(m_output, m_templates->path() + QLatin1Char('/'), QStringLiteral("Bibliothèque <à> ~"));
    bool done = false;
    QStringList received;
    connect(&builder, &HtmlCollectionBuilder::logMessage, this, [&](const QString &line) { received << line; });
    if (!abortAt.isEmpty()) {
        connect(
            &builder, &HtmlCollectionBuilder::logMessage, this,
            [&](const QString &line) {
                if (line.startsWith(abortAt))
                    builder.abort();
            },
            Qt::DirectConnection);
    }
    connect(&builder, &QThread::finished, this, [&]() { done = true; });
    builder.generate(ids);
    [&]() { QTRY_VERIFY_WITH_TIMEOUT(done, 60000); }();
    if (lines)
        *lines = received;
    return builder.errorMessage();
}

QMap<QString, QString> TestHtmlCollectionBuilder::listed() const
{
    WebSynchroList list;
    list.loadFrom(m_output, WebSynchroList::synchronizationFileName());
    return list.toMap();
}

void TestHtmlCollectionBuilder::site()
{
    QStringList lines;
    QCOMPARE(generate({"f2", "f1", "nobody"}, &lines), QString());
    QVERIFY(QFile::exists(m_output + "tarvisk.css"));
    QVERIFY(!QFile::exists(m_output + "skipped.png"));
    QVERIFY(!QFile::exists(m_output + "images"));
    const QString index = HtmlFilterBuilder::readUtf8File(m_output + "index.html");
    QVERIFY2(index.contains("<title>Biblioth&#232;que &#60;&#224;&#62; &#126;</title>"), qPrintable(index));
    QVERIFY(index.contains("<ul><li><a href='f2/listing.html'>Second</a></li>"
                           "<li><a href='f1/listing.html'>First &#60;1&#62;</a></li>"
                           "<li><a href='nobody/listing.html'></a></li><!--@TARVISK:/repeat--></ul>"));
    const QMap<QString, QString> list = listed();
    const QString v = list.value("tarvisk-search-lib.js");
    QVERIFY(!v.isEmpty());
    QVERIFY(index.contains("<link href='tarvisk.css?v=" + v + "'"));
    for (const QString &key :
         {"index.html", "f1/listing.html", "f1/mask.html", "f1/tarvisk-db-search.js", "f2/listing.html", "tarvisk.css"})
        QVERIFY2(list.contains(key), qPrintable(key));
    for (auto it = list.constBegin(); it != list.constEnd(); ++it)
        QVERIFY2(QFile::exists(m_output + it.key()), qPrintable(it.key()));
    QVERIFY(lines.contains("tarvisk.css"));
}

void TestHtmlCollectionBuilder::secondRunChangesNothing()
{
    QCOMPARE(generate({"f1", "f2"}), QString());
    const QMap<QString, QString> first = listed();
    QStringList lines;
    QCOMPARE(generate({"f1", "f2"}, &lines), QString());
    QCOMPARE(listed(), first);
    QCOMPARE(lines, QStringList());
}

void TestHtmlCollectionBuilder::foreignFolderIsRefused()
{
    write(m_output + "letter.odt", "mine");
    write(m_output + "index.html", "my own page");
    QVERIFY(!generate({"f1"}).isEmpty());
    QCOMPARE(HtmlFilterBuilder::readUtf8File(m_output + "index.html"), QStringLiteral("my own page"));
    QVERIFY(QFile::exists(m_output + "letter.odt"));
    QVERIFY(!QFile::exists(m_output + WebSynchroList::synchronizationFileName()));
    QVERIFY(!QFile::exists(m_output + "f1"));
}

void TestHtmlCollectionBuilder::collectionFolderLeftKeepsTheSite_data()
{
    QTest::addColumn<bool>("madeAgain");
    QTest::newRow("moved") << false;
    // A connection of its own at the old path would publish another database, or an empty one.
    QTest::newRow("moved and made again") << true;
}

// The builder's connection of its own would open the path the collection's folder left: the run
// says why, the user is told once as a refused save tells it, and the site and its list stay.
void TestHtmlCollectionBuilder::collectionFolderLeftKeepsTheSite()
{
    QFETCH(bool, madeAgain);
    QCOMPARE(generate({"f1"}), QString());
    const QMap<QString, QString> first = listed();
    const QString index = HtmlFilterBuilder::readUtf8File(m_output + "index.html");
    QString folder = m_collection->records.path();
    folder.chop(1);
    const QString moved = folder + QStringLiteral(" moved");
    QVERIFY(QDir().rename(folder, moved));
    auto moveBack = qScopeGuard([&] {
        QDir(folder).removeRecursively();
        QDir().rename(moved, folder);
    });
    if (madeAgain)
        QVERIFY(QDir().mkpath(m_collection->records.datasPath()));
    DialogAnswerer answers;
    answers.queueButton(QMessageBox::No);

    const QString error = generate({"f1", "f2"});
    QVERIFY2(error.contains(QStringLiteral("was moved or deleted")), qPrintable(error));
    QCOMPARE(listed(), first);
    QCOMPARE(HtmlFilterBuilder::readUtf8File(m_output + "index.html"), index);
    QVERIFY(!QFile::exists(m_output + "f2"));
    QVERIFY(!QFile::exists(m_collection->records.datasPath() + QStringLiteral("db.sqlite3")));
    QTRY_COMPARE_WITH_TIMEOUT(answers.messages().size(), 1, 10000);
    QVERIFY(answers.messages().first().text.contains(QStringLiteral("Close the collection now?")));
}

void TestHtmlCollectionBuilder::leftOutFilterIsDeleted()
{
    QCOMPARE(generate({"f1", "f2", "f3"}), QString());
    write(m_output + "f3/notes.txt", "the user's");
    write(m_output + "own.txt", "the user's");
    QCOMPARE(generate({"f1"}), QString());
    QVERIFY(!QFile::exists(m_output + "f2"));
    QVERIFY(!QFile::exists(m_output + "f3/listing.html"));
    QVERIFY(QFile::exists(m_output + "f3/notes.txt"));
    QVERIFY(QFile::exists(m_output + "own.txt"));
    QVERIFY(QFile::exists(m_output + "f1/listing.html"));
    QVERIFY(!listed().contains("f2/listing.html"));
}

void TestHtmlCollectionBuilder::listNamingOutside()
{
    QCOMPARE(generate({"f1"}), QString());
    write(m_root->path() + "/outside", "keep");
    write(m_root->path() + "/outside2", "keep");
    WebSynchroList list;
    list.loadFrom(m_output, WebSynchroList::synchronizationFileName());
    list.appendItem(QStringLiteral("../outside"), QStringLiteral("1"));
    list.appendItem(QStringLiteral("inside/../../outside2"), QStringLiteral("1"));
    list.saveTo(m_output, WebSynchroList::synchronizationFileName());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside its folder"));
    QCOMPARE(generate({"f1"}), QString());
    QVERIFY(QFile::exists(m_root->path() + "/outside"));
    QVERIFY(QFile::exists(m_root->path() + "/outside2"));
}

void TestHtmlCollectionBuilder::missingTemplate()
{
    QVERIFY(m_templates->remove());
    const QString error = generate({"f1"});
    QVERIFY2(error.startsWith("Export html template path doesn't exists : "), qPrintable(error));
    QVERIFY(QFile::exists(m_output + WebSynchroList::synchronizationFileName()));
    QVERIFY(listed().isEmpty());
}

void TestHtmlCollectionBuilder::abortDuringSecondFilter()
{
    QCOMPARE(generate({"f1", "f2", "f3"}), QString());
    // Something to renew in the second filter.
    write(m_output + "f2/listing.html", "changed by hand");
    QFile::remove(m_output + "f1/listing.html");
    const QString error = generate({"f1", "f2"}, nullptr, QStringLiteral("f2/"));
    QCOMPARE(error, QStringLiteral("Aborted by user"));
    // No stale file deleted: the left-out filter's files stay on disk, unlisted.
    QVERIFY(QFile::exists(m_output + "f3/listing.html"));
    const QMap<QString, QString> list = listed();
    QVERIFY(list.contains("f1/listing.html"));
    QVERIFY(!list.contains("f3/listing.html"));
    QVERIFY(list.contains("tarvisk.css"));
}

void TestHtmlCollectionBuilder::rebuildAllLeavesForeignFiles()
{
    QCOMPARE(generate({"f1"}), QString());
    write(m_output + "f1/mine.txt", "the user's");
    write(m_output + WebSynchroList::publishLogFileName(), "<x/>");
    HtmlCollectionBuilder::removeGeneratedFiles(m_output);
    QVERIFY(QFileInfo(m_output).isDir());
    QVERIFY(QFile::exists(m_output + "f1/mine.txt"));
    QVERIFY(!QFile::exists(m_output + "index.html"));
    QVERIFY(!QFile::exists(m_output + "f1/listing.html"));
    // The list left is empty, and it keeps the folder the site's for the next generation.
    WebSynchroList left;
    left.loadFrom(m_output, WebSynchroList::synchronizationFileName());
    QVERIFY(QFile::exists(m_output + WebSynchroList::synchronizationFileName()));
    QVERIFY(left.toMap().isEmpty());
    QVERIFY(!QFile::exists(m_output + WebSynchroList::publishLogFileName()));
    QVERIFY(!QFile::exists(m_output + "db"));
    QCOMPARE(generate({"f1"}), QString());
    QVERIFY(QFile::exists(m_output + "index.html"));
    QVERIFY(QFile::exists(m_output + "f1/mine.txt"));
}

void TestHtmlCollectionBuilder::builtInTemplate()
{
    const QString folder = HtmlExportSettings::defaultTemplateFolder();
    QVERIFY2(QFile::exists(folder + "res/jquery.js"), qPrintable(folder));
    HtmlCollectionBuilder builder(nullptr, m_collection.get(), &m_filters);
    builder.setSite(m_output, folder, QStringLiteral("Books"));
    bool done = false;
    connect(&builder, &QThread::finished, this, [&]() { done = true; });
    builder.generate({"f1"});
    QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
    QCOMPARE(builder.errorMessage(), QString());
    for (const QString &name : {"index.html", "jquery.js", "tarvisk.css", "f1/listing.html", "f1/mask.html"})
        QVERIFY2(QFile::exists(m_output + name), qPrintable(name));
    QVERIFY(HtmlFilterBuilder::readUtf8File(m_output + "index.html").contains("<a href=\"f1/listing.html\">"));

    // The site's own scripts and the data script load, and the browser's search splits words
    // as the index does.
    QJSEngine engine;
    for (const QString &name : {"tarvisk-lib.js", "tarvisk-search-lib.js", "f1/tarvisk-db-search.js"}) {
        const QJSValue result = engine.evaluate(HtmlFilterBuilder::readUtf8File(m_output + name), name);
        QVERIFY2(!result.isError(), qPrintable(name + ": " + result.toString()));
    }
    QCOMPARE(engine.evaluate("tarvisk_words('Jean-Luc a vu (1987) \u00c9l\u00e9gie').join('|')").toString(),
             QStringLiteral("jean-luc|vu|(1987)|elegie"));
    QCOMPARE(engine.evaluate("tarvisk_allRows().length").toInt(), 2);
    const QString result = engine.evaluate("array_pattern_result[0]").toString();
    // The mask names no result field and no description: the page asks for its set-up.
    QVERIFY2(result.contains("htmlResultTitle\">You have to customize html pub in mask"), qPrintable(result));
}

QTEST_MAIN(TestHtmlCollectionBuilder)
#include "tst_htmlcollectionbuilder.moc"
