/*
 * Checks the build of the help manual in growing steps: one page, the contents tree, a whole
 * language, the collection made from the languages, its installation, and the compile command of
 * the help window. A ManualCompiler turns one language folder into pages and a .qch file under
 * generated/, and a HelpCollectionBuilder then registers the .qch files it finds there and
 * installs the result, so the compilers have to run first. The tests work on a ManualFixture or on
 * temporary folders of their own. What they share is static: the list of logged lines and the
 * generator bounds, which cleanup() resets.
 */
#include "manualfixture.h"

#include "bwlocalization.h"
#include "dialoganswerer.h"
#include "helpcollectionbuilder.h"
#include "helpenginefilters.h"
#include "helpwindow.h"
#include "manualcompiler.h"

#include <QDomDocument>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpLink>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Collects the warnings written while it lives.
class WarningLog
{
public:
    // The list is static because qInstallMessageHandler takes a plain function pointer, so the
    // lambda can capture nothing. Lines of an earlier log are still in it and must be cleared,
    // which also means that two logs alive at once would share and clear the same lines. Messages
    // of other types are dropped while the log lives.
    WarningLog()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtWarningMsg)
                s_lines << text;
        });
    }
    // Gives back the handler found at construction, so that later messages reach the test
    // framework again.
    ~WarningLog() { qInstallMessageHandler(m_previous); }
    // The parameter hides the method of the same name, hence this->text(). A part of a line is
    // enough for a match.
    bool contains(const QString &text) const { return this->text().contains(text); }
    QString text() const { return s_lines.join(QLatin1Char('\n')); }

private:
    static QStringList s_lines;
    QtMessageHandler m_previous;
};
QStringList WarningLog::s_lines;

// Qt Test runs the private slots: initTestCase() once at the start, cleanup() after each test
// function and each data row. A slot ending in _data fills the table that the slot without that
// ending fetches row by row.
class TestManualBuild : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void generatePage_data();
    void generatePage();
    void pageFailures_data();
    void pageFailures();
    void sections_data();
    void sections();
    void wholeBuildOpensInTheEngine();
    void buildFailures_data();
    void buildFailures();
    void templateReadAsUtf8();
    void collectionProject();
    void installJoinsPaths();
    void compileCommandReopens();
    void compileFailureKeepsTheCollection();

private:
    static QString script(QTemporaryDir &dir, const QByteArray &body);
    static QString read(const QString &path);
    static bool buildAll(const ManualFixture &fixture, const QString &target);
};

void TestManualBuild::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    // "de" has no folder in the manual: the compile command skips it.
    BwLocalization::setAvailableLanguages({QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de")});
    // The builds below run the real generator. A failure here makes Qt Test skip the test
    // functions, so a machine without the tool gives one clear message with the path.
    QVERIFY2(QFileInfo(ManualCompiler::systemHelpGenerator()).isExecutable(),
             qPrintable(ManualCompiler::systemHelpGenerator()));
}

// The bounds are static and outlive a single compiler. Without this reset the 200 set by the sleep
// row of buildFailures() would also hold for the real generator runs that follow.
void TestManualBuild::cleanup()
{
    ManualCompiler::setGeneratorBounds(30000, 30000);
}

// Writes an executable shell script that stands in for the help generator and returns its path.
// The name is fixed, so a second call with the same folder replaces the first script: whatever
// uses the first must have run by then. The blanks in the name make a start fail if the path were
// split into words.
QString TestManualBuild::script(QTemporaryDir &dir, const QByteArray &body)
{
    const QString path = dir.filePath(QStringLiteral("generator with blanks.sh"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n" + body + "\n");
    // Closing flushes the text, which has to be on disk before a process is started from the file.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Gives an empty string when the file can't be opened, so a missing file looks like an empty one.
// The callers look for text that isn't empty, and so fail in both cases.
QString TestManualBuild::read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The column block is the source of one page. bodyPart only has to occur in the generated page,
// while keywords and files must match the compiler's lists exactly, order included.
void TestManualBuild::generatePage_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("bodyPart");
    QTest::addColumn<QStringList>("keywords");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("title and file") << R"(<rubrique alias="intro">Introduction</rubrique>Text)"
                                    << "<div class=\"doc-icon title\">Introduction</div>" << QStringList()
                                    << QStringList{"<file>intro.html</file>"};
    // The name is split at ";" and put in lower case, but the blank before "c" stays part of the
    // keyword.
    QTest::newRow("keywords in lower case, untrimmed")
        << R"(<rubrique alias="intro">I</rubrique><keyword name="Alpha;Beta; c">Text)"
        << "Text"
        << QStringList{R"(<keyword name="alpha" ref="intro.html" />)", R"(<keyword name="beta" ref="intro.html" />)",
                       R"(<keyword name=" c" ref="intro.html" />)"}
        << QStringList{"<file>intro.html</file>"};
    // The breaks on both sides of the keyword tag vanish with it and so does the one after "c",
    // while those between a, b and c stay.
    QTest::newRow("breaks after the keywords go, later ones stay but the last")
        << "<rubrique alias=\"intro\">I</rubrique><br>\n<keyword name=\"k\"><br>\na<br>b<br>c<br>"
        << "<td>\na<br>b<br>c\n</td>" << QStringList{R"(<keyword name="k" ref="intro.html" />)"}
        << QStringList{"<file>intro.html</file>"};
    // The folder part of the alias is dropped: img/photo.png becomes photo.png beside the page,
    // the other attributes stay, and the picture joins the file list.
    QTest::newRow("image taken from below the language folder")
        << R"(<rubrique alias="intro">I</rubrique><image alias="img/photo.png" width="8"/>)"
        << R"(<img src="photo.png" width="8"/>)" << QStringList()
        << QStringList{"<file>intro.html</file>", "<file>photo.png</file>"};
    // The extension goes in front of the anchor: child#part becomes child.html#part. No child page
    // exists in this test, so a link is rewritten without looking for its target.
    QTest::newRow("link and anchor") << R"(<rubrique alias="intro">I</rubrique><link alias="child#part">c</link>)"
                                     << R"(<a href="child.html#part">c</a>)" << QStringList()
                                     << QStringList{"<file>intro.html</file>"};
    // A full web address is kept as it is and gets no .html.
    QTest::newRow("web link") << R"(<rubrique alias="intro">I</rubrique><link alias="https://example.org/">w</link>)"
                              << R"(<a href="https://example.org/">w</a>)" << QStringList()
                              << QStringList{"<file>intro.html</file>"};
    // "@@" opens a comment that runs to the end of the line. A further "@" inside it turns into
    // "-", so "@home" becomes "-home", and the next line is ordinary text again.
    QTest::newRow("comment") << "<rubrique alias=\"intro\">I</rubrique>x @@ to do @home\ny"
                             << "x <!-- to do -home -->\ny" << QStringList() << QStringList{"<file>intro.html</file>"};
    // The opening b and the closing i don't match, so both tags go and the text between them
    // stays.
    QTest::newRow("unbalanced tags removed")
        << R"(<rubrique alias="intro">I</rubrique><b>x</i>)"
        << "<td>\nx\n</td>" << QStringList() << QStringList{"<file>intro.html</file>"};
    QTest::newRow("title and keyword escaped")
        << R"(<rubrique alias="intro">Tips & tricks</rubrique><keyword name="a&b">x)"
        << "<title>Tips &amp; tricks</title>" << QStringList{R"(<keyword name="a&amp;b" ref="intro.html" />)"}
        << QStringList{"<file>intro.html</file>"};
    // With a blank after "<" the tag keeps its name, though its alias still becomes href="x.html".
    // The closing tag then has no partner and is removed.
    QTest::newRow("rewritten tag that the rewrite misses stays")
        << R"(<rubrique alias="intro">I</rubrique>< link alias="x">t</link>)"
        << "<td>\n< link href=\"x.html\">t\n</td>" << QStringList() << QStringList{"<file>intro.html</file>"};
}

void TestManualBuild::generatePage()
{
    QFETCH(QString, block);
    QFETCH(QString, bodyPart);
    QFETCH(QStringList, keywords);
    QFETCH(QStringList, files);
    ManualFixture fixture;
    // generatePage() is called by itself here, so the test makes the folder that the page is
    // written to.
    QVERIFY(QDir().mkpath(fixture.root() + QStringLiteral("tmp")));
    // The generator argument stays empty because writing a single page doesn't start it.
    ManualCompiler compiler(fixture.root() + QStringLiteral("en/"), fixture.root() + QStringLiteral("tmp"), QString(),
                            QString());
    QVERIFY(compiler.generatePage(block));
    const QString page = read(fixture.root() + QStringLiteral("tmp/intro.html"));
    QVERIFY2(page.contains(bodyPart), qPrintable(page));
    QCOMPARE(compiler.keywords(), keywords);
    QCOMPARE(compiler.files(), files);
    // The list alone would only show that the image was noted; this shows that it was also copied
    // into the working folder.
    if (files.contains(QStringLiteral("<file>photo.png</file>")))
        QVERIFY(QFileInfo(fixture.root() + QStringLiteral("tmp/photo.png")).isFile());
}

void TestManualBuild::pageFailures_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no rubrique") << "text"
                                 << "Can't find rubrique in";
    // An alias that is absent, climbs out or names a folder ends in the same warning, because each
    // leaves no plain file name to write to.
    QTest::newRow("no alias") << "<rubrique class=\"x\">T</rubrique>"
                              << "Can't open file for writing: ";
    QTest::newRow("alias climbing out") << "<rubrique alias=\"../x\">T</rubrique>"
                                        << "Can't open file for writing: ";
    QTest::newRow("alias in a folder") << "<rubrique alias=\"a/x\">T</rubrique>"
                                       << "Can't open file for writing: ";
    QTest::newRow("image found nowhere") << "<rubrique alias=\"p\">T</rubrique><image alias=\"none.png\"/>"
                                         << "Can't find/copy image: ";
    // Only the last part of an image alias is used, as for img/photo.png. Here that part is "..",
    // which names a folder and no picture.
    QTest::newRow("image named ..") << "<rubrique alias=\"p\">T</rubrique><image alias=\"a/..\"/>"
                                    << "Can't find/copy image: ";
}

void TestManualBuild::pageFailures()
{
    QFETCH(QString, block);
    QFETCH(QString, warning);
    ManualFixture fixture;
    // The working folder lies one level below tmp so that "../x" would end in tmp/x.html, still
    // inside the fixture, where the check below can find it.
    ManualCompiler compiler(fixture.root() + QStringLiteral("en/"), fixture.root() + QStringLiteral("tmp/w"), QString(),
                            QString());
    WarningLog log;
    QVERIFY(!compiler.generatePage(block));
    QVERIFY2(log.contains(warning), qPrintable(log.text()));
    QVERIFY(!QFileInfo::exists(fixture.root() + QStringLiteral("tmp/x.html")));
    QVERIFY(!QFileInfo::exists(fixture.root() + QStringLiteral("x.html")));
}

namespace
{
QString dumpSections(const QDomNode &node, int depth = 0)
{
    QString text;
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        text += QString(depth, QLatin1Char('-')) + e.attribute(QStringLiteral("title")) + QLatin1Char('|') +
                e.attribute(QStringLiteral("ref")) + QLatin1Char(' ');
        text += dumpSections(e, depth + 1);
    }
    return text;
}
} // namespace

// Tabs give the depth of an entry, "#" marks a page and "*" an entry whose title is looked up by
// its key. A list of languages may follow after " | ".
void TestManualBuild::sections_data()
{
    QTest::addColumn<QByteArray>("toc");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("page and child") << QByteArray("#intro\n\t#setup\n") << "en"
                                    << "Intro|intro.html -Setup|setup.html ";
    // The list names fr and de, so the entry is left out of the English contents.
    QTest::newRow("locale list kept for de, dropped for en") << QByteArray("#intro\n\t\t#setup | fr de\n") << "en"
                                                             << "Intro|intro.html ";
    // The reference comes out as setu.html. No page of that name was generated, so the title in
    // front of the bar is empty.
    QTest::newRow("entry straight into the bar loses a letter") << QByteArray("#intro\n\t#setup|en\n") << "en"
                                                                << "Intro|intro.html -|setu.html ";
    // The key "basics" finds its title, "Basic steps", in manual_keys.toc, and the entry gets a
    // page of its own, basics.html.
    QTest::newRow("virtual entry with its key") << QByteArray("*basics\n\t#intro\n") << "en"
                                                << "Basic steps|basics.html -Intro|intro.html ";
    // The first character is taken as the marker whatever it is, which leaves "ntroduction" as the
    // alias.
    QTest::newRow("no marker loses a letter") << QByteArray("Introduction\n") << "en"
                                              << "|ntroduction.html ";
    // The step from 0 to 2 tabs opens a single level, so setup becomes a direct child of intro.
    // The step back from 2 to 1 closes that level, and basics lands beside intro.
    QTest::newRow("depths 0 2 1") << QByteArray("#intro\n\t\t#setup\n\t*basics\n") << "en"
                                  << "Intro|intro.html -Setup|setup.html Basic steps|basics.html ";
    // The first entry is at the top level whatever its tabs, and the next one, with fewer tabs,
    // joins it there.
    QTest::newRow("above the top level joins it") << QByteArray("\t\t#intro\n#setup\n") << "en"
                                                  << "Intro|intro.html Setup|setup.html ";
    // The CR must not end up in the alias, or the references would differ from those of the same
    // text with LF.
    QTest::newRow("CR LF lines") << QByteArray("#intro\r\n\t#setup\r\n") << "en"
                                 << "Intro|intro.html -Setup|setup.html ";
}

void TestManualBuild::sections()
{
    QFETCH(QByteArray, toc);
    QFETCH(QString, language);
    QFETCH(QString, expected);
    ManualFixture fixture;
    QVERIFY(fixture.write(QStringLiteral("manual.toc"), toc));
    QVERIFY(fixture.write(QStringLiteral("en/manual_keys.toc"), "basics=Basic steps\ninternal_links=Read on:\n"));
    QVERIFY(QDir().mkpath(fixture.root() + QStringLiteral("tmp")));
    ManualCompiler compiler(fixture.root() + QStringLiteral("en/"), fixture.root() + QStringLiteral("tmp"), QString(),
                            QString());
    // The titles Intro and Setup come from the pages generated here, so both calls have to precede
    // buildSections().
    QVERIFY(compiler.generatePage(QStringLiteral("<rubrique alias=\"intro\">Intro</rubrique>x")));
    QVERIFY(compiler.generatePage(QStringLiteral("<rubrique alias=\"setup\">Setup</rubrique>x")));
    QVERIFY(compiler.buildSections());
    QDomDocument document;
    // The sections are a run of sibling elements, and XML allows a single root, hence the wrapper.
    QVERIFY(document.setContent(QStringLiteral("<root>%1</root>").arg(compiler.sections())));
    QCOMPARE(dumpSections(document.documentElement()), expected);
    // Holds for the row where basics has a child: its page must list that child as a link below
    // the text of internal_links. In the row with depths 0 2 1 the entry comes last and has no
    // children, so it isn't checked.
    if (expected.startsWith(QLatin1String("Basic steps"))) {
        const QString links = read(fixture.root() + QStringLiteral("tmp/basics.html"));
        QVERIFY2(links.contains(QLatin1String("Read on:")), qPrintable(links));
        QVERIFY(links.contains(QLatin1String("<a href=\"intro.html\" class=\"lien\">Intro</a>")));
    }
}

// Runs the steps in the order they depend on each other: both languages, then the collection, then
// the copy to target. It stops at the first failure and returns a bool, since QVERIFY can only
// leave a function that returns void. The caller wraps the call in QVERIFY instead.
bool TestManualBuild::buildAll(const ManualFixture &fixture, const QString &target)
{
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("fr")}) {
        ManualCompiler compiler(fixture.root() + language + QLatin1Char('/'), fixture.root() + QStringLiteral("tmp/"),
                                ManualCompiler::systemHelpGenerator(), QString());
        if (!compiler.compile())
            return false;
    }
    HelpCollectionBuilder builder(fixture.root() + QStringLiteral("generated/"), ManualCompiler::systemHelpGenerator());
    return builder.generate() && builder.install(target);
}

void TestManualBuild::wholeBuildOpensInTheEngine()
{
    ManualFixture fixture;
    QTemporaryDir target;
    QVERIFY(buildAll(fixture, target.path()));
    for (const char *name : {"manual.qhc", "en.qch", "fr.qch"})
        QVERIFY2(QFileInfo(target.filePath(QString::fromLatin1(name))).isFile(), name);

    QHelpEngine engine(target.filePath(QStringLiteral("manual.qhc")));
    // Makes the engine use the custom filters of the collection instead of QHelpFilterEngine. The
    // names checked next, such as "tarvisk en", are custom filters.
    engine.setUsesFilterEngine(false);
    QVERIFY(engine.setupData());
    const QStringList filters = HelpEngineFilters::customFilters(&engine);
    QVERIFY2(filters.contains(QStringLiteral("tarvisk en")) && filters.contains(QStringLiteral("tarvisk fr")),
             qPrintable(filters.join(QLatin1Char(','))));

    for (const QString &language : {QStringLiteral("en"), QStringLiteral("fr")}) {
        // Each language has a namespace of its own, so pages with equal names in en and fr don't
        // collide.
        const QString base = QStringLiteral("qthelp://tarvisk.manual.%1/doc/").arg(language);
        const QString intro = QString::fromUtf8(engine.fileData(QUrl(base + QStringLiteral("intro.html"))));
        QVERIFY2(intro.contains(QStringLiteral("Intro %1").arg(language)), qPrintable(intro));
        QVERIFY(intro.contains(QLatin1String("<a href=\"child.html#part\">the child</a>")));
        QVERIFY(intro.contains(QLatin1String("<img src=\"photo.png\"")));
        // fileData() gives empty bytes for a file the collection doesn't hold, so this tests that
        // the picture was packed.
        QVERIFY(!engine.fileData(QUrl(base + QStringLiteral("photo.png"))).isEmpty());
        QVERIFY(!engine.fileData(QUrl(base + QStringLiteral("up.png"))).isEmpty());
        QVERIFY(!engine.fileData(QUrl(base + QStringLiteral("documentation.css"))).isEmpty());
        // The child page keeps its up link; the window removes it where there is no parent.
        const QString child = QString::fromUtf8(engine.fileData(QUrl(base + QStringLiteral("child.html"))));
        QVERIFY(child.contains(QLatin1String("<a href=\"helpwindow:parent\"><img src=\"up.png\"")));
        const QString links = QString::fromUtf8(engine.fileData(QUrl(base + QStringLiteral("basics.html"))));
        QVERIFY2(links.contains(QStringLiteral("Links %1:").arg(language)), qPrintable(links));
        QVERIFY(links.contains(QLatin1String("<a href=\"child.html\" class=\"lien\">")));

        // Both languages define the keyword "welcome". With the filter set first, the lookup must
        // give just the page of the current language.
        HelpEngineFilters::setCurrentFilter(&engine, QStringLiteral("tarvisk %1").arg(language));
        const QList<QHelpLink> welcome = engine.documentsForKeyword(QStringLiteral("welcome"));
        QCOMPARE(welcome.size(), 1);
        QCOMPARE(welcome.first().url, QUrl(base + QStringLiteral("intro.html")));
    }

    // The contents of each language; the page meant for French only is missing from English.
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("fr")}) {
        const QString filter = QStringLiteral("tarvisk %1").arg(language);
        HelpEngineFilters::setCurrentFilter(&engine, filter);
        QHelpContentModel *contents = engine.contentModel();
        // The model is filled in the background. The spy has to be connected before
        // createContents(), and the rows can be read only after the signal.
        QSignalSpy created(contents, &QHelpContentModel::contentsCreated);
        contents->createContents(filter);
        QVERIFY(created.wait());
        QCOMPARE(contents->rowCount(), 1);
        const QModelIndex intro = contents->index(0, 0);
        QCOMPARE(intro.data().toString(), QStringLiteral("Intro %1").arg(language));
        QStringList children;
        for (int row = 0; row < contents->rowCount(intro); ++row)
            children << contents->index(row, 0, intro).data().toString();
        QStringList expected{QStringLiteral("Basics %1").arg(language)};
        if (language == QLatin1String("fr"))
            expected << QStringLiteral("Seulement en français");
        QCOMPARE(children, expected);
    }
}

// The column fault is a key that buildFailures() turns into a change of the fixture, the generator
// or the language. A bad locale is the one case where compile() still returns true: the folder is
// skipped with a warning.
void TestManualBuild::buildFailures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("warning");
    QTest::newRow("bad locale") << "locale" << true << "Skipping bad locale";
    QTest::newRow("missing required file") << "required" << false << "You miss a required file";
    QTest::newRow("up.png used as an image") << "up image" << false << "Can't copy";
    QTest::newRow("generator exits 1") << "exit 1" << false << "Generator bad exit code";
    QTest::newRow("generator sleeps past the bound") << "sleep" << false << "Can't finish generator";
    QTest::newRow("generator missing") << "missing" << false << "Can't start generator";
    QTest::newRow("alias climbing out of the working folder") << "alias" << false << "Can't open file for writing";
    QTest::newRow("no contents file") << "toc" << false << "Can't parse toc";
}

void TestManualBuild::buildFailures()
{
    QFETCH(QString, fault);
    QFETCH(bool, result);
    QFETCH(QString, warning);
    ManualFixture fixture;
    QTemporaryDir scripts;
    QString language = QStringLiteral("en");
    QString generator = ManualCompiler::systemHelpGenerator();
    if (fault == QLatin1String("locale")) {
        language = QStringLiteral("xx");
        // A skipped language must leave the working folder alone; the file is looked for again
        // after the run.
        QVERIFY(fixture.write(QStringLiteral("tmp/kept.txt"), "x"));
        fixture.page("xx/a.html", "a", "A", "a", "x");
    } else if (fault == QLatin1String("required")) {
        QVERIFY(QFile::remove(fixture.root() + QStringLiteral("header.png")));
    } else if (fault == QLatin1String("up image")) {
        // Pictures are copied into the working folder without their path, so this one meets the
        // manual's own up.png under the same name.
        fixture.picture(QStringLiteral("en/up.png"));
        fixture.page("en/extra.html", "extra", "E", "e", "<p><img src=\"up.png\"></p>");
    } else if (fault == QLatin1String("exit 1")) {
        generator = script(scripts, "exit 1");
    } else if (fault == QLatin1String("sleep")) {
        // exec puts sleep in place of the shell. Otherwise stopping the shell could leave the
        // sleep running by itself.
        generator = script(scripts, "exec sleep 60");
        ManualCompiler::setGeneratorBounds(10000, 200);
    } else if (fault == QLatin1String("missing")) {
        generator = scripts.filePath(QStringLiteral("no such generator"));
    } else if (fault == QLatin1String("alias")) {
        // From tmp/ this alias would lead to x.html in the root of the fixture, which is checked
        // at the end for all rows.
        fixture.page("en/bad.html", "../x", "Out", "o", "x");
    } else if (fault == QLatin1String("toc")) {
        QVERIFY(QFile::remove(fixture.root() + QStringLiteral("manual.toc")));
    }
    ManualCompiler compiler(fixture.root() + language + QLatin1Char('/'), fixture.root() + QStringLiteral("tmp/"),
                            generator, QString());
    WarningLog log;
    QCOMPARE(compiler.compile(), result);
    QVERIFY2(log.contains(warning), qPrintable(log.text()));
    if (fault == QLatin1String("locale"))
        QVERIFY(QFileInfo::exists(fixture.root() + QStringLiteral("tmp/kept.txt")));
    // A .qch left behind by a failed build would be registered by the next HelpCollectionBuilder,
    // which takes the .qch files of the folder.
    if (!result)
        QVERIFY(!QFileInfo::exists(fixture.root() + QStringLiteral("generated/en.qch")));
    QVERIFY(!QFileInfo::exists(fixture.root() + QStringLiteral("x.html")));
}

void TestManualBuild::templateReadAsUtf8()
{
    ManualFixture fixture;
    QVERIFY(fixture.write(QStringLiteral("manual.qhp"),
                          ManualFixture::projectTemplate().replace("<toc>", "<!-- Übersicht --><toc>")));
    QTemporaryDir scripts;
    // The script does nothing and exits 0. That is enough for compile() to succeed, and the
    // project file it wrote stays in tmp/ to be read.
    ManualCompiler compiler(fixture.root() + QStringLiteral("en/"), fixture.root() + QStringLiteral("tmp/"),
                            script(scripts, "exit 0"), QString());
    QVERIFY(compiler.compile());
    QFile project(fixture.root() + QStringLiteral("tmp/manual.qhp"));
    QVERIFY(project.open(QIODevice::ReadOnly));
    const QByteArray bytes = project.readAll();
    // Compares bytes and not decoded text. "Ü" takes two bytes in UTF-8; a template read as
    // Latin-1 and written as UTF-8 would hold four in its place.
    QVERIFY2(bytes.contains(QStringLiteral("<!-- Übersicht -->").toUtf8()), bytes.constData());
}

void TestManualBuild::collectionProject()
{
    QTemporaryDir folder;
    QTemporaryDir scripts;
    // The names are out of order and one has another extension: the project below must list en.qch
    // before fr.qch and leave out other.txt.
    for (const char *name : {"fr.qch", "en.qch", "other.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QFile old(folder.filePath(QStringLiteral("manual.qhc")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    // The generator writes nothing: the old collection was removed before it ran.
    HelpCollectionBuilder builder(folder.path(), script(scripts, "echo \"$@\" > arguments.txt"));
    QVERIFY(builder.generate());
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("manual.qhc"))));
    QCOMPARE(read(folder.filePath(QStringLiteral("arguments.txt"))), QStringLiteral("manual.qhcp -o manual.qhc\n"));
    QCOMPARE(read(folder.filePath(QStringLiteral("manual.qhcp"))),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QHelpCollectionProject version=\"1.0\">\n"
                            "\t<docFiles>\n\t\t<register>\n<file>en.qch</file>\n<file>fr.qch</file>\n"
                            "\t\t</register>\n\t</docFiles>\n</QHelpCollectionProject>\n"));
    // This replaces the script of the first builder, which has already run. An exit code other
    // than 0 makes generate() fail.
    HelpCollectionBuilder failing(folder.path(), script(scripts, "exit 3"));
    QVERIFY(!failing.generate());
    HelpCollectionBuilder missing(folder.filePath(QStringLiteral("none")), QString());
    WarningLog log;
    QVERIFY(!missing.generate());
    QVERIFY(log.contains(QStringLiteral("Path don't exists.")));
}

void TestManualBuild::installJoinsPaths()
{
    QTemporaryDir folder;
    QTemporaryDir parent;
    for (const char *name : {"en.qch", "manual.qhc"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("new");
    }
    const QString target = parent.filePath(QStringLiteral("doc"));
    QVERIFY(QDir().mkpath(target));
    // en.qch is in both folders and must be overwritten, while de.qch exists only in the target
    // and must survive the installation.
    for (const char *name : {"en.qch", "de.qch"}) {
        QFile file(target + QLatin1Char('/') + QString::fromLatin1(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    HelpCollectionBuilder builder(folder.path(), QString());
    // No trailing "/": the files still go into the folder, not beside it.
    QVERIFY(builder.install(target));
    QCOMPARE(read(target + QStringLiteral("/en.qch")), QStringLiteral("new"));
    QCOMPARE(read(target + QStringLiteral("/manual.qhc")), QStringLiteral("new"));
    QCOMPARE(read(target + QStringLiteral("/de.qch")), QStringLiteral("old"));
    // Joining the two names without a separator would give "doc" + "en.qch", a file in the parent
    // folder.
    QVERIFY(!QFileInfo::exists(parent.filePath(QStringLiteral("docen.qch"))));
    WarningLog log;
    // An empty or relative target is refused before anything is created; the relative one would
    // otherwise appear below the current directory.
    QVERIFY(!builder.install(QString()));
    QVERIFY(!builder.install(QStringLiteral("relative/doc")));
    QVERIFY(!QFileInfo::exists(QStringLiteral("relative")));
    QVERIFY(log.contains(QStringLiteral("Can't create target for instaling collection")));
}

void TestManualBuild::compileCommandReopens()
{
    ManualFixture fixture;
    QTemporaryDir output;
    QTemporaryDir old;
    ManualFixture first;
    // The window starts on a collection from another fixture in another folder, so the later check
    // of the collection file can only pass if the window has switched to the new output.
    QVERIFY(buildAll(first, old.path()));
    HelpWindow window(old.filePath(QStringLiteral("manual.qhc")));
    window.setSourcePath(fixture.root());
    window.setOutputPath(output.path() + QLatin1Char('/'));
    // Has to exist before the command is triggered, so that it meets the messages the command may
    // show.
    DialogAnswerer answers;
    QSignalSpy finished(&window, &HelpWindow::compileFinished);
    window.form().aCompile->trigger();
    // Nothing waits for the signal here: the command must have emitted it by the time trigger()
    // returns.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(answers.messageTexts().isEmpty());
    QCOMPARE(window.helpEngine()->collectionFile(), QDir::cleanPath(output.filePath(QStringLiteral("manual.qhc"))));
    QVERIFY(window.isEnabled());
    // Reading a page shows that the new collection is really open and not just named by the
    // engine.
    QVERIFY(
        !window.helpEngine()->fileData(QUrl(QStringLiteral("qthelp://tarvisk.manual.en/doc/intro.html"))).isEmpty());
}

void TestManualBuild::compileFailureKeepsTheCollection()
{
    ManualFixture fixture;
    QTemporaryDir output;
    QTemporaryDir scripts;
    const QString collection = output.filePath(QStringLiteral("manual.qhc"));
    QVERIFY(buildAll(fixture, output.path()));
    HelpWindow window(collection);
    window.setSourcePath(fixture.root());
    // The output folder is the one that holds the open collection, so the failed run works right
    // where the window reads its data.
    window.setOutputPath(output.path() + QLatin1Char('/'));
    window.setGeneratorProgram(script(scripts, "exit 1"));
    DialogAnswerer answers;
    QSignalSpy finished(&window, &HelpWindow::compileFinished);
    window.form().aCompile->trigger();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    // Exactly one message is expected, however many steps of the build were still to come.
    QCOMPARE(answers.messageTexts(),
             QStringList{QStringLiteral("The manual could not be compiled. The diagnostic output tells why.")});
    QCOMPARE(window.helpEngine()->collectionFile(), collection);
    QVERIFY(window.isEnabled());
}

// Supplies the main function with the application object that the help window needs. The .moc file
// is included below because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestManualBuild)
#include "tst_manualbuild.moc"
