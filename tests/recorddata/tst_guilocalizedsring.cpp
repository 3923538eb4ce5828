/*
 * Checks how a list of "language@text" entries yields one text: for a given language, for the
 * interface language and for a caption. The lookups depend on two statics, the interface language
 * and the settings that hold the default language, so both are set before each test and dropped
 * after it. A small record joins two such strings, the settings and a theme for the XML round trip
 * and for the passes that count, pair and write translations. The last test swaps both statics
 * while other threads read them.
 */
#include "bwlocalization.h"
#include "guilocalizationcontext.h"
#include "guilocalizationsettings.h"
#include "guilocalizedsring.h"
#include "masklayouttheme.h"
#include "testsupport.h"

#include <QtTest>

namespace
{

// A small owner of localised texts, walked the way the workspace walks a collection.
class TestCaptionRecord : public XmlObjectMapping
{
    Q_OBJECT
public:
    // The theme is not mapped, so it takes no part in the XML round trip; it matters only to
    // localize().
    void mapFields(XmlObjectMappingContext &context) override
    {
        mapObject(context, QStringLiteral("title"), &title);
        mapObject(context, QStringLiteral("caption"), &caption);
        mapObject(context, QStringLiteral("settings"), &settings);
    }
    // The order counts: the caption comes after the title, so where both hold the same source
    // text, the caption's translation is the one that stays in the context.
    void localize(GuiLocalizationContext &context)
    {
        title.mapTranslations(context);
        caption.mapTranslations(context);
        theme.localize(&context);
    }

    GuiLocalizedSring title;
    GuiLocalizedSring caption;
    GuiLocalizationSettings settings;
    MaskLayoutTheme theme;
};

// Sets the entries directly instead of through setText(), so that a test can start from
// duplicates, blank texts and entries without a language.
GuiLocalizedSring localized(const QStringList &entries)
{
    GuiLocalizedSring string;
    string.entries = entries;
    return string;
}

} // namespace

// Qt Test runs the private slots in the order declared, with init() and cleanup() around each test
// and around each row of lookup(). lookup_data() is no test of its own but supplies those rows.
class TestGuiLocalizedSring : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lookup_data();
    void lookup();
    void noCollectionNoFallback();
    void setText();
    void fixtureAndRoundTrip();
    void countingPass();
    void pairingPass();
    void writingPass();
    void settingsDefault();
    void languagesReadWhileSet();

private:
    // Owned by this class. A test that deletes it early must also set it to null, because
    // cleanup() deletes it again.
    GuiLocalizationSettings *m_settings = nullptr;
};

void TestGuiLocalizedSring::init()
{
    // New settings for each test keep a default language set by one test from reaching the next.
    m_settings = new GuiLocalizationSettings;
    GuiLocalizedSring::localizationSettings = m_settings;
    GuiLocalizedSring::guiLanguage = QStringLiteral("fr");
}

void TestGuiLocalizedSring::cleanup()
{
    // The static needs no reset of its own, as it reads null once the settings are gone;
    // noCollectionNoFallback() checks this.
    delete m_settings;
    GuiLocalizedSring::guiLanguage.clear();
}

void TestGuiLocalizedSring::lookup_data()
{
    // The rows below fill these columns by position. All but the first are strings, so two swapped
    // values would still compile and run, and only the comparisons would show it.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("interfaceLanguage");
    QTest::addColumn<QString>("withDefault");
    QTest::addColumn<QString>("withoutDefault");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QString>("displayed");

    QTest::newRow("no entries") << QStringList() << "fr"
                                << ""
                                << ""
                                << ""
                                << ""
                                << "";
    // "de" has no entry, so the lookup goes on to "en". The text comes back trimmed as "Book",
    // while defaultText() keeps the blanks of " Book ".
    QTest::newRow("interface language missing falls back") << QStringList{"fr@ Livre ", "en@ Book "} << "de"
                                                           << "Book"
                                                           << ""
                                                           << "Book"
                                                           << " Book "
                                                           << "Book";
    // An entry with nothing after the at sign counts as missing when a fallback is allowed.
    QTest::newRow("empty current text falls back") << QStringList{"fr@", "en@Book"} << "fr"
                                                   << "Book"
                                                   << ""
                                                   << "Book"
                                                   << "Book"
                                                   << "Book";
    // Whether to fall back is decided before trimming: three blanks are not empty, so "fr" is used
    // and only then trimmed to "".
    QTest::newRow("blank current text does not fall back") << QStringList{"fr@   ", "en@Book"} << "fr"
                                                           << ""
                                                           << ""
                                                           << "Book"
                                                           << "Book"
                                                           << "";
    // Only the first at sign separates language and text, so "en@a@b" gives "a@b".
    QTest::newRow("text holding an at sign") << QStringList{"en@a@b"} << "en"
                                             << "a@b"
                                             << "a@b"
                                             << "a@b"
                                             << "a@b"
                                             << "a@b";
    // "EN" does not answer for "en", so the lookups by language stay empty. The caption still
    // shows "Book", as it takes another language's text when neither the interface nor the default
    // language has an entry.
    QTest::newRow("codes are case-sensitive") << QStringList{"EN@Book"} << "en"
                                              << ""
                                              << ""
                                              << ""
                                              << ""
                                              << "Book";
    QTest::newRow("first of two entries wins") << QStringList{"en@one", "en@two"} << "en"
                                               << "one"
                                               << "one"
                                               << "one"
                                               << "one"
                                               << "one";
    // Only when neither language has an entry does another language's text show.
    QTest::newRow("only another language") << QStringList{"de@Titel"} << "fr"
                                           << ""
                                           << ""
                                           << ""
                                           << ""
                                           << "Titel";
    // An empty "fr" entry is still an entry, so the caption stays blank and does not go on to
    // "Titel".
    QTest::newRow("empty interface entry stays empty") << QStringList{"fr@", "de@Titel"} << "fr"
                                                       << ""
                                                       << ""
                                                       << ""
                                                       << ""
                                                       << "";
    // Neither "plain" nor "@x" names a language, so neither text is shown, not even as a caption's
    // last resort. The "de" text is only a blank and is trimmed away.
    QTest::newRow("entry without a language") << QStringList{"plain", "@x", "de@ "} << "fr"
                                              << ""
                                              << ""
                                              << ""
                                              << ""
                                              << "";
}

void TestGuiLocalizedSring::lookup()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, interfaceLanguage);

    // The default language is "en" in every row, so the columns "withDefault" and "defaultText"
    // depend on the "en" entry.
    m_settings->setDefaultLanguage(QStringLiteral("en"));
    GuiLocalizedSring::guiLanguage = interfaceLanguage;
    const GuiLocalizedSring string = localized(entries);
    QTEST(string.text(true), "withDefault");
    QTEST(string.text(false), "withoutDefault");
    QTEST(string.text(QStringLiteral("en")), "english");
    // In overload choice a plain literal turns into a bool sooner than into a QString, so this
    // checks that it is taken as a language. The row with the blank "fr" text tells them apart:
    // text(true) gives "" there, but the "en" text is "Book".
    QTEST(string.text("en"), "english");
    QTEST(string.defaultText(), "defaultText");
    QTEST(string.displayText(), "displayed");
}

void TestGuiLocalizedSring::noCollectionNoFallback()
{
    // Deletes the settings while the static still refers to them; the static must then read null
    // instead of keeping the old address.
    delete m_settings;
    m_settings = nullptr;
    QVERIFY(!GuiLocalizedSring::localizationSettings.value());
    const GuiLocalizedSring string = localized({QStringLiteral("en@Book")});
    // The "en" entry exists, but without settings no language is the default. Since the interface
    // language is "fr", text(true) has nothing to fall back on.
    QCOMPARE(string.indexOfDefaultLanguage(), -1);
    QCOMPARE(string.text(true), QString());
    QCOMPARE(string.defaultText(), QString());
    // A caption still shows the one text it has.
    QCOMPARE(string.displayText(), QStringLiteral("Book"));
}

void TestGuiLocalizedSring::setText()
{
    GuiLocalizedSring string = localized({QStringLiteral("en@one"), QStringLiteral("en@two")});
    // Only the first "en" entry is replaced, the one that lookups use. The blanks are stored as
    // given, since trimming happens on reading.
    string.setText(QStringLiteral("en"), QStringLiteral(" new "));
    QCOMPARE(string.entries, (QStringList{QStringLiteral("en@ new "), QStringLiteral("en@two")}));
    // A language without an entry gets one at the end, even for an empty text.
    string.setText(QStringLiteral("de"), QString());
    QCOMPARE(string.entries.last(), QStringLiteral("de@"));
    // A plain XML value goes to the interface language, "fr" from init(). The list already holds
    // two "en" entries and one "de" entry, so the new one lands at index 3.
    string.setXmlValue(QStringLiteral("Livre"));
    QCOMPARE(string.text(false), QStringLiteral("Livre"));
    QCOMPARE(string.indexOfCurrentLanguage(), 3);
}

void TestGuiLocalizedSring::fixtureAndRoundTrip()
{
    TestCaptionRecord record;
    QString error;
    QVERIFY2(record.loadFromFile(TestSupport::dataPath(QStringLiteral("recorddata/localized-strings.xml")),
                                 QStringLiteral("dump"), &error),
             qPrintable(error));
    QCOMPARE(record.title.entries,
             (QStringList{QStringLiteral("fr@Mes livres"), QStringLiteral("en@ My books & more ")}));
    // Reading keeps the entries as they stand: the duplicate "en", the capital "EN" and the empty
    // "fr" all survive, in file order.
    QCOMPARE(record.caption.entries, (QStringList{QStringLiteral("en@a@b"), QStringLiteral("EN@capitals"),
                                                  QStringLiteral("fr@"), QStringLiteral("en@second")}));
    QCOMPARE(record.settings.defaultLanguage(), QStringLiteral("fr"));

    // The umlaut and the ampersand check the encoding and the escaping on the way out and back.
    record.title.setText(QStringLiteral("de"), QStringLiteral("Bücher & mehr"));
    TestCaptionRecord read;
    QVERIFY(read.fromXml(record.toXml(QStringLiteral("dump"), true, false), QStringLiteral("dump"), nullptr));
    QCOMPARE(read.title.entries, record.title.entries);
    QCOMPARE(read.title.text(QStringLiteral("de")), QStringLiteral("Bücher & mehr"));
    QCOMPARE(read.caption.entries, record.caption.entries);
}

void TestGuiLocalizedSring::countingPass()
{
    // "de" is the interface language here, and the title has no entry for it. Counting still
    // includes that gap.
    GuiLocalizedSring::guiLanguage = QStringLiteral("de");
    TestCaptionRecord record;
    record.title.entries = QStringList{QStringLiteral("fr@Livres"), QStringLiteral("en@Books")};
    record.caption.entries =
        QStringList{QStringLiteral("de@Titel"), QStringLiteral("en@  "), QStringLiteral("@x"), QStringLiteral("plain")};
    GuiLocalizationContext context(GuiLocalizationContext::CountTexts);
    record.localize(context);

    // Title: two entries plus one for the missing "de"; caption: four entries, "de" present.
    QCOMPARE(context.entryCount, 3 + 4);
    // "en" counts once and not twice, because the caption's "en" text is only blanks. "@x" and
    // "plain" count as entries but belong to no language, so they add no key.
    QMap<QString, int> counts;
    counts.insert(QStringLiteral("fr"), 1);
    counts.insert(QStringLiteral("en"), 1);
    counts.insert(QStringLiteral("de"), 1);
    QCOMPARE(context.textCounts, counts);
    QVERIFY(context.usedFiles.isEmpty());
}

void TestGuiLocalizedSring::pairingPass()
{
    TestCaptionRecord record;
    // The source text is trimmed before it becomes a key: " Books " and "Books" meet in one key,
    // which the count of 1 below shows.
    record.title.entries = QStringList{QStringLiteral("en@ Books "), QStringLiteral("fr@Livres")};
    record.caption.entries = QStringList{QStringLiteral("en@Books"), QStringLiteral("fr@Bouquins")};
    // With an image set, the empty list of used files below proves that pairing does not collect
    // files.
    record.theme.bg_image = QStringLiteral("bg.png");

    GuiLocalizationContext context(GuiLocalizationContext::PairTexts);
    context.sourceLanguage = QStringLiteral("en");
    context.targetLanguage = QStringLiteral("fr");
    record.localize(context);
    // Same source text: the string visited last decides.
    QCOMPARE(context.translations.count(), 1);
    QCOMPARE(context.translations.value(QStringLiteral("Books")), QStringLiteral("Bouquins"));
    QVERIFY(context.usedFiles.isEmpty());

    TestCaptionRecord untranslated;
    // The title has no source text and so adds no pair. The caption has a source text but no
    // translation, and is listed with an empty one.
    untranslated.title.entries = QStringList{QStringLiteral("fr@Seulement")};
    untranslated.caption.entries = QStringList{QStringLiteral("en@Only")};
    GuiLocalizationContext second(GuiLocalizationContext::PairTexts);
    second.sourceLanguage = QStringLiteral("en");
    second.targetLanguage = QStringLiteral("fr");
    untranslated.localize(second);
    // The key is checked by itself, because value() also returns an empty string for a key that is
    // absent.
    QCOMPARE(second.translations.keys(), QStringList{QStringLiteral("Only")});
    QCOMPARE(second.translations.value(QStringLiteral("Only")), QString());
}

void TestGuiLocalizedSring::writingPass()
{
    TestCaptionRecord record;
    record.title.entries = QStringList{QStringLiteral("en@Books"), QStringLiteral("de@Alt")};
    record.caption.entries = QStringList{QStringLiteral("en@Books")};

    GuiLocalizationContext context(GuiLocalizationContext::WriteTexts);
    context.sourceLanguage = QStringLiteral("en");
    context.targetLanguage = QStringLiteral("de");
    context.translations.insert(QStringLiteral("Books"), QStringLiteral("Bücher"));
    record.localize(context);
    // The title's "de" entry is overwritten in place, while the caption, which had none, gets one
    // appended.
    QCOMPARE(record.title.entries, (QStringList{QStringLiteral("en@Books"), QStringLiteral("de@Bücher")}));
    QCOMPARE(record.caption.entries, (QStringList{QStringLiteral("en@Books"), QStringLiteral("de@Bücher")}));

    GuiLocalizationContext empty(GuiLocalizationContext::WriteTexts);
    empty.sourceLanguage = QStringLiteral("en");
    empty.targetLanguage = QStringLiteral("de");
    // An empty translation means that there is none yet: writing it must leave the "Bücher" of the
    // first pass alone.
    empty.translations.insert(QStringLiteral("Books"), QString());
    record.localize(empty);
    QCOMPARE(record.title.text(QStringLiteral("de")), QStringLiteral("Bücher"));
}

void TestGuiLocalizedSring::settingsDefault()
{
    const GuiLocalizationSettings settings;
    QCOMPARE(settings.defaultLanguage(), QStringLiteral("en"));
    const GuiLocalizationContext context(GuiLocalizationContext::UsedFiles);
    // The number matters as well as the name, since the theme's tests pass modes as plain numbers.
    QCOMPARE(context.mode, 1);
    QCOMPARE(context.entryCount, 0);
    QVERIFY(!context.registry);
}

// Worker threads read the interface language and the collection's languages while the
// GUI thread changes them: every read sees one whole value.
void TestGuiLocalizedSring::languagesReadWhileSet()
{
    GuiLocalizationSettings german;
    german.setDefaultLanguage(QStringLiteral("de"));
    m_settings->setDefaultLanguage(QStringLiteral("en"));
    // There is no "it" entry on purpose. With "it" as the interface language the text must come
    // from the default language, "Book" or "Buch" depending on the settings in place, so readers
    // go through both statics.
    const GuiLocalizedSring string = localized({"en@Book", "fr@Livre", "de@Buch"});
    const QStringList languages{"fr", "it", "de"};
    const QStringList texts{"Livre", "Book", "Buch"};
    const int failed = TestSupport::readWhileWriting(
        3, 20000,
        [&] {
            // Each value read once: the writer may change it between two reads.
            const QString defaultText = string.defaultText();
            return languages.contains(GuiLocalizedSring::guiLanguage.value()) && texts.contains(string.text(true)) &&
                   (defaultText == QLatin1String("Book") || defaultText == QLatin1String("Buch"));
        },
        [&](int n) {
            // A new string each time, so that the old one is freed while a reader may hold it.
            GuiLocalizedSring::guiLanguage = QString::fromLatin1(languages.at(n % 3).toLatin1());
            // The languages repeat after three steps and the settings after two, so six steps
            // cover every pairing. Step 1, for example, sets "it" with the German settings.
            GuiLocalizedSring::localizationSettings = n % 2 ? &german : m_settings;
        });
    // The last step may have left the static on the local German settings, which end with this
    // function. This comes before the comparison, because a failed QCOMPARE returns at once.
    GuiLocalizedSring::localizationSettings = m_settings;
    QCOMPARE(failed, 0);
}

// The .moc file is included below because the classes with Q_OBJECT are defined in this source
// file, not in a header.
QTEST_MAIN(TestGuiLocalizedSring)
#include "tst_guilocalizedsring.moc"
