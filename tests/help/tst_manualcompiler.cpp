/*
 * Runs data-driven checks on the static functions of ManualCompiler, covering short names,
 * aliases, attributes, tag balance, markup, locales and file names. A slot with a companion ending
 * in _data runs once per row added there and fetches its columns by name, so names and types must
 * agree between the two. Slots run in the order of their declaration. The application name and the
 * short name override are shared by the whole process, so a value set in one slot reaches the
 * slots after it.
 */
#include "manualcompiler.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QTest>

using Attributes = QHash<QString, QString>;
// QTest::addColumn and QFETCH need a type known to the meta-object system. The alias keeps the
// comma of the template arguments out of the macro, which would otherwise read two arguments.
Q_DECLARE_METATYPE(Attributes)

class TestManualCompiler : public QObject
{
    Q_OBJECT
private slots:
    void shortName_data();
    void shortName();
    void overrides();
    void pageForAlias_data();
    void pageForAlias();
    void aliasForPage();
    void parseAttributes_data();
    void parseAttributes();
    void balanceTags_data();
    void balanceTags();
    void extractMarkup_data();
    void extractMarkup();
    void filterLocales_data();
    void filterLocales();
    void safeFileNames_data();
    void safeFileNames();
};

void TestManualCompiler::shortName_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::newRow("name and version") << "Foo 2.5"
                                      << "foo"
                                      << "2.5";
    // Only the first word makes the name, in lower case. The 2 at the end is not taken as a
    // version here, so the version falls back to 1.0.
    QTest::newRow("two words") << "Foo Bar 2"
                               << "foo"
                               << "1.0";
    QTest::newRow("name only") << "Tarvisk"
                               << "tarvisk"
                               << "1.0";
    // With no word to find, the application name comes back as it is and the version is still 1.0.
    QTest::newRow("no word") << "--"
                             << "--"
                             << "1.0";
}

void TestManualCompiler::shortName()
{
    QFETCH(QString, application);
    QFETCH(QString, name);
    QFETCH(QString, version);
    // The old name is put back before the comparisons, because a failing QCOMPARE returns from the
    // slot at once and would leave this row's name to the next tests.
    const QString before = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(application);
    const QPair<QString, QString> shortName = ManualCompiler::applicationShortName();
    QCoreApplication::setApplicationName(before);
    QCOMPARE(shortName.first, name);
    QCOMPARE(shortName.second, version);
}

void TestManualCompiler::overrides()
{
    QCoreApplication::setApplicationName(QStringLiteral("Foo 2.5"));
    // An override needs both parts. With an empty version, Bar is not used and the pair still
    // comes from the application name.
    ManualCompiler::setApplicationShortName(QStringLiteral("Bar"), QString());
    QCOMPARE(ManualCompiler::applicationShortName(), qMakePair(QStringLiteral("foo"), QStringLiteral("2.5")));
    // A complete override wins over the application name, and both of its parts are put in lower
    // case, so 3B is read back as 3b.
    ManualCompiler::setApplicationShortName(QStringLiteral("Bar"), QStringLiteral("3B"));
    QCOMPARE(ManualCompiler::applicationShortName(), qMakePair(QStringLiteral("bar"), QStringLiteral("3b")));
    ManualCompiler::setApplicationShortName(QString(), QString());
}

void TestManualCompiler::pageForAlias_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("page");
    QTest::newRow("plain") << "setup"
                           << "setup.html";
    // The suffix goes before the anchor, not at the end of the alias.
    QTest::newRow("anchor") << "setup#proxy"
                            << "setup.html#proxy";
    // An empty anchor keeps its # sign, so the text after the page name is never dropped.
    QTest::newRow("empty anchor") << "setup#"
                                  << "setup.html#";
    // A web address passes through unchanged, even though it holds a # like an alias with an
    // anchor.
    QTest::newRow("web") << "https://example.org/a#b"
                         << "https://example.org/a#b";
    // An empty alias stays empty instead of turning into a bare .html.
    QTest::newRow("empty") << ""
                           << "";
}

void TestManualCompiler::pageForAlias()
{
    QFETCH(QString, alias);
    QFETCH(QString, page);
    QCOMPARE(ManualCompiler::pageForAlias(alias), page);
}

void TestManualCompiler::aliasForPage()
{
    QCOMPARE(ManualCompiler::aliasForPage(QStringLiteral("setup.html#proxy")), QStringLiteral("setup#proxy"));
    // The suffix is matched by case, so .HTML is not removed.
    QCOMPARE(ManualCompiler::aliasForPage(QStringLiteral("setup.HTML")), QStringLiteral("setup.HTML"));
}

void TestManualCompiler::parseAttributes_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<Attributes>("attributes");
    // The text between the two tags is returned beside the attributes, under the key ContentData.
    QTest::newRow("rubrique") << R"(<rubrique alias="setup">Setup</rubrique>)"
                              << Attributes{{"alias", "setup"}, {"ContentData", "Setup"}};
    // A start tag alone gives no ContentData entry. The semicolon stays inside the value, as lists
    // are not split at this stage.
    QTest::newRow("keyword start tag") << R"(<keyword name="a;b">)" << Attributes{{"name", "a;b"}};
    QTest::newRow("later attribute wins") << R"(<keyword name="a" name="b">)" << Attributes{{"name", "b"}};
    // The attributes are still read when a blank follows the bracket, but the text is not, so
    // ContentData is missing.
    QTest::newRow("blank after the bracket")
        << R"(< rubrique alias="setup">Setup</rubrique>)" << Attributes{{"alias", "setup"}};
    // The end tag must match the start tag by case for the text to be found; the attributes do not
    // depend on it.
    QTest::newRow("end tag in upper case")
        << R"(<rubrique alias="setup">Setup</RUBRIQUE>)" << Attributes{{"alias", "setup"}};
    QTest::newRow("blanks around the equals sign") << R"(<link alias = "x">)" << Attributes{};
    // An attribute with an empty value is left out, so a caller sees no difference between empty
    // and absent.
    QTest::newRow("empty value") << R"(<keyword name="">)" << Attributes{};
}

void TestManualCompiler::parseAttributes()
{
    QFETCH(QString, element);
    QFETCH(Attributes, attributes);
    QCOMPARE(ManualCompiler::parseAttributes(element), attributes);
}

void TestManualCompiler::balanceTags_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("balanced");
    QTest::newRow("stray end tag") << "a</b>c"
                                   << "ac";
    // A start tag without its end is removed while its text stays, so the content of a page is not
    // lost.
    QTest::newRow("unclosed start tag") << "<b>x"
                                        << "x";
    QTest::newRow("every unclosed start tag") << "<i>x<b>y"
                                              << "xy";
    // The tags br, img and hr need no end tag and are kept, with or without a closing slash.
    QTest::newRow("self-closing tags") << "a<br>b<img src=\"x.png\"/>c<hr>"
                                       << "a<br>b<img src=\"x.png\"/>c<hr>";
    // Case is ignored only to pair the tags; the text returned keeps the case it came with.
    QTest::newRow("names compared in lower case") << "<B>x</b>"
                                                  << "<B>x</b>";
    // The tag removed is the last p tag in the text, whichever kind it is. Here that is the end
    // tag, and both start tags stay.
    QTest::newRow("two p, one end: the last p tag goes") << "<p>a<p>b</p>"
                                                         << "<p>a<p>b";
    // Without its closing bracket the fragment is not seen as a tag and is left as text.
    QTest::newRow("stray end tag without its bracket") << "a</b"
                                                       << "a</b";
    QTest::newRow("trimmed") << "  <b>x</b>\n"
                             << "<b>x</b>";
    QTest::newRow("nested and balanced") << "<div><p><i>x</i></p></div>"
                                         << "<div><p><i>x</i></p></div>";
}

void TestManualCompiler::balanceTags()
{
    QFETCH(QString, html);
    QFETCH(QString, balanced);
    QCOMPARE(ManualCompiler::balanceTags(html), balanced);
}

void TestManualCompiler::extractMarkup_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("markup");
    // Manual tags typed as text arrive escaped and become real tags. The bold tags inside the
    // title go, while the paragraph around the rubrique stays.
    QTest::newRow("escaped rubrique, bold title")
        << "<body><p>&lt;rubrique alias=&quot;intro&quot;&gt;<b>Intro</b>&lt;/rubrique&gt;</p></body>"
        << "<p><rubrique alias=\"intro\">Intro</rubrique></p>";
    QTest::newRow("escaped keyword") << "<body>&lt;keyword name=&quot;a;b&quot;&gt;</body>"
                                     << "<keyword name=\"a;b\">";
    // Tag and attribute names are matched whatever their case. The image is closed with a slash,
    // so that "20"> becomes "20"/>.
    QTest::newRow("upper-case img") << "<body><IMG SRC=\"img/a.png\" width=\"20\"></body>"
                                    << "<image alias=\"img/a.png\" width=\"20\"/>";
    // An image already closed keeps its own ending and gets no second slash.
    QTest::newRow("self-closed img") << "<body><img src=\"a.png\" /></body>"
                                     << "<image alias=\"a.png\" />";
    // The change from href= to alias= is made in plain text too: href=x after the link becomes
    // alias=x.
    QTest::newRow("hyperlink") << "<body><a href=\"setup#proxy\">here</a> href=x</body>"
                               << "<link alias=\"setup#proxy\">here</link> alias=x";
    QTest::newRow("no closing body: whole text") << "<head>h</head><p>x</p>"
                                                 << "<head>h</head><p>x</p>";
    // The end tag alone marks the limit: what stands before it is kept and the tail is dropped.
    QTest::newRow("closing body only") << "<p>x</p></body>tail"
                                       << "<p>x</p>";
    QTest::newRow("body with attributes") << "<html><body class=\"c\">x</body></html>"
                                          << "x";
}

void TestManualCompiler::extractMarkup()
{
    QFETCH(QString, html);
    QFETCH(QString, markup);
    QCOMPARE(ManualCompiler::extractMarkup(html), markup);
}

void TestManualCompiler::filterLocales_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("kept");
    // An empty or absent locales attribute keeps a section for every locale. For en only the
    // section reserved to fr goes.
    QTest::newRow("en") << "en" << QStringList{"all", "en and de", "child of en and de", "fr only's sibling"};
    // The child has no locales of its own but goes with its parent. The last section directly
    // follows the one removed for en, which shows that the walk carries on after a removal.
    QTest::newRow("fr") << "fr" << QStringList{"all", "fr only", "fr only's sibling"};
}

void TestManualCompiler::filterLocales()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, kept);
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral("<sections>"
                                               "<section title=\"all\" locales=\"\"/>"
                                               "<section title=\"en and de\" locales=\"en;de\">"
                                               "<section title=\"child of en and de\"/></section>"
                                               "<section title=\"fr only\" locales=\"fr\"/>"
                                               "<section title=\"fr only's sibling\"/>"
                                               "</sections>")));
    // QDomNode shares its data with the document, so nodes removed through root are also gone from
    // the document searched below.
    QDomNode root = document.documentElement();
    ManualCompiler::filterLocales(root, locale);
    QStringList titles;
    // Elements are listed in document order, a parent before its children, and the expected lists
    // follow that order.
    const QDomNodeList all = document.elementsByTagName(QStringLiteral("section"));
    for (int i = 0; i < all.size(); ++i)
        titles << all.at(i).toElement().attribute(QStringLiteral("title"));
    QCOMPARE(titles, kept);
}

void TestManualCompiler::safeFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("page") << "setup.html" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("climbs") << "../x.html" << false;
    // Two dots are refused even with no separator beside them.
    QTest::newRow("dots alone") << ".." << false;
    QTest::newRow("folder") << "a/b.html" << false;
    // A backslash counts as a separator on every platform, not only on Windows.
    QTest::newRow("backslash") << "a\\b.html" << false;
    QTest::newRow("absolute") << "/etc/x.html" << false;
}

void TestManualCompiler::safeFileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(ManualCompiler::isSafeFileName(name), safe);
}

// The moc output is included below because the class with Q_OBJECT is defined in this source and
// not in a header.
QTEST_MAIN(TestManualCompiler)
#include "tst_manualcompiler.moc"
