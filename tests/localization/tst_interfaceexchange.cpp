#include "bwlocalization.h"
#include "csvtranslator.h"
#include "debugwidget.h"
#include "dialoganswerer.h"
#include "messagemodel.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

// The interface texts of a language pair out to an exchange file and a translated one back:
// the rows an export writes, the files an import writes and releases, and the switch.
class TestInterfaceExchange : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void exportedRows();
    void doubtfulTextsAndConflicts_data();
    void doubtfulTextsAndConflicts();
    void exportStopsWithoutSourceFile();
    void cancelledExport();
    void importReleasesAndSwitches();
    void partialImportKeepsOtherTranslations();
    void nulInAFieldImported();
    void refusedFiles_data();
    void refusedFiles();
    void failedImportDoesNotSwitch_data();
    void failedImportDoesNotSwitch();
    void changedPlaceholdersListed_data();
    void changedPlaceholdersListed();
    void changedPlaceholdersReleasedAsLrelease();

private:
    QString reference(const QString &name) const { return QDir(m_references->path()).filePath(name); }
    QString own(const QString &name) const { return QDir(m_own->path()).filePath(name); }
    bool writeFile(const QString &path, const QByteArray &bytes) const;
    CSVTranslatorOptions options() const;
    CSVTranslationEntries exportRows(CSVTranslator &translator, bool *exported = nullptr);
    // A translated exchange file written as a translator's spreadsheet would.
    QString translatedFile(const QByteArray &rows);

    std::unique_ptr<QTemporaryDir> m_references;
    std::unique_ptr<QTemporaryDir> m_own;
    std::unique_ptr<QTemporaryDir> m_exchange;
    std::unique_ptr<DialogAnswerer> m_answers;
};

namespace
{

QByteArray ts(const char *language, const QByteArray &contexts)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"") +
           language + "\">\n" + contexts + "</TS>\n";
}

// English: most texts untranslated (they are their own English), two with an English wording.
const QByteArray englishMain = R"(<context>
    <name>Main</name>
    <message><source>Open</source><translation type="unfinished"></translation></message>
    <message><source>&amp;Save</source><translation type="unfinished"></translation></message>
    <message><source>genre_undefined</source><translation>Undefined</translation></message>
    <message><source>genre_none</source><translation>Nothing</translation></message>
    <message><source>&lt;b style="font-size:9pt"&gt;Big&lt;/b&gt;</source><translation type="unfinished"></translation></message>
    <message><source>Old</source><translation type="vanished">Old</translation></message>
</context>
<context>
    <name>Other</name>
    <message><source>Open</source><translation type="unfinished"></translation></message>
</context>
)";

const QByteArray frenchMain = R"(<context>
    <name>Main</name>
    <message><source>Open</source><translation>Ouvrir</translation></message>
    <message><source>&amp;Save</source><translation>Enregistrer</translation></message>
    <message><source>genre_undefined</source><translation type="unfinished"></translation></message>
    <message><source>genre_none</source><translation type="unfinished"></translation></message>
    <message><source>&lt;b style="font-size:9pt"&gt;Big&lt;/b&gt;</source><translation>Grand</translation></message>
    <message><source>Old</source><translation type="vanished">Vieux</translation></message>
</context>
)";

const QByteArray englishDependencies = R"(<context>
    <name>Dep</name>
    <message><source>Cancel</source><translation type="unfinished"></translation></message>
</context>
)";

QString describe(const CSVTranslationEntries &entries)
{
    QStringList lines;
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        lines << QStringLiteral("[%1|%2|%3|%4]").arg(it.key(), it->text, it->comment).arg(it->number);
    return lines.join(QLatin1Char(' '));
}

QString translated(const char *context, const char *source)
{
    return QCoreApplication::translate(context, source);
}

} // namespace

void TestInterfaceExchange::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
}

void TestInterfaceExchange::init()
{
    m_references = std::make_unique<QTemporaryDir>();
    m_own = std::make_unique<QTemporaryDir>();
    m_exchange = std::make_unique<QTemporaryDir>();
    QVERIFY(m_references->isValid() && m_own->isValid() && m_exchange->isValid());
    QVERIFY(writeFile(reference("tarvisk_en.ts"), ts("en", englishMain)));
    QVERIFY(writeFile(reference("tarvisk_fr.ts"), ts("fr", frenchMain)));
    QVERIFY(writeFile(reference("tarvisk_dependencies_en.ts"), ts("en", englishDependencies)));
    QVERIFY(writeFile(reference("tarvisk_dependencies_fr.ts"), ts("fr", QByteArray())));
    BwLocalization::setReferenceFolders({m_references->path(), m_own->path()});
    BwLocalization::setTranslationFolders({m_own->path()});
    BwLocalization::setTranslationFileNames({QStringLiteral("tarvisk"), QStringLiteral("tarvisk_dependencies")});
    BwLocalization::setAvailableLanguages({QStringLiteral("en")});
    m_answers.reset();
    m_answers = std::make_unique<DialogAnswerer>();
}

void TestInterfaceExchange::cleanup()
{
    m_answers.reset();
    // The catalogues an import installed go with their translators.
    qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator *>());
    BwLocalization::setAvailableLanguages({});
}

void TestInterfaceExchange::cleanupTestCase()
{
    delete DebugWidget::instance();
}

bool TestInterfaceExchange::writeFile(const QString &path, const QByteArray &bytes) const
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

CSVTranslatorOptions TestInterfaceExchange::options() const
{
    CSVTranslatorOptions options;
    options.translationsFolder = m_own->path();
    options.sessionFile = own(QStringLiteral("traductor.xml"));
    return options;
}

CSVTranslationEntries TestInterfaceExchange::exportRows(CSVTranslator &translator, bool *exported)
{
    const QString path = QDir(m_exchange->path()).filePath(QStringLiteral("app_Tarvisk_en_fr.csv"));
    const bool done = translator.exportTranslations(path, QStringLiteral("en"), QStringLiteral("fr"));
    if (exported)
        *exported = done;
    CSVTranslationEntries rows;
    if (QFileInfo::exists(path))
        translator.readCSV(path, &rows);
    return rows;
}

QString TestInterfaceExchange::translatedFile(const QByteArray &rows)
{
    const QString path = QDir(m_exchange->path()).filePath(QStringLiteral("app_Tarvisk_en_fr.csv"));
    return writeFile(path, rows) ? path : QString();
}

// Without a French file of their own, the rows carry the shipped French translations;
// untranslated rows come first, texts gone from the program never reach the file.
void TestInterfaceExchange::exportedRows()
{
    CSVTranslatorOptions with = options();
    with.numberColumn = true;
    CSVTranslator translator(with);
    bool exported = false;
    const CSVTranslationEntries rows = exportRows(translator, &exported);
    QVERIFY(exported);
    QCOMPARE(describe(rows), QStringLiteral("[&Save|Enregistrer||1] [<b style=\"font-size:9pt\">Big</b>|Grand||1] "
                                            "[Cancel|||1] [Nothing|||1] [Open|Ouvrir||2] [Undefined|||1]"));
    QFile file(QDir(m_exchange->path()).filePath(QStringLiteral("app_Tarvisk_en_fr.csv")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QVERIFY(lines.first().startsWith("\"Cancel\""));
    QVERIFY(lines.at(2).startsWith("\"Undefined\""));
    // No file of the pair is written by an export.
    QVERIFY(QDir(m_own->path()).entryList({QStringLiteral("*.ts"), QStringLiteral("*.qm")}).isEmpty());

    // Words of the source texts that filled rows: Open once, &Save, both genres, the rich text
    // (b, style, font, size, 9pt, Big, b), Cancel.
    QCOMPARE(translator.statistics().words, 12);
    QCOMPARE(m_answers->messages().size(), 1);
    QCOMPARE(m_answers->messages().first().title, QStringLiteral("CSV Export"));
    QCOMPARE(m_answers->messages().first().text,
             QStringLiteral("Sucessfully export the translations.\n12 exported words."));
    QCOMPARE(translator.session().sourceLocale, QStringLiteral("en"));
    QCOMPARE(translator.session().targetLocale, QStringLiteral("fr"));
    QCOMPARE(translator.session().importExportFolder, QDir(m_exchange->path()).absolutePath());

    // A second export through the same translator adds up.
    exportRows(translator);
    QCOMPARE(translator.statistics().words, 24);
}

void TestInterfaceExchange::doubtfulTextsAndConflicts_data()
{
    QTest::addColumn<QByteArray>("english");
    QTest::addColumn<QByteArray>("french");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QStringList>("bad");
    QTest::addColumn<QStringList>("conflicts");

    const QString line = QStringLiteral("--------------------------");
    QTest::newRow("a number") << QByteArray("<message><source>n</source><translation>42</translation></message>")
                              << QByteArray() << "[42|||1]"
                              << QStringList{line, "Context: 'C'", "Source Text: 'n'", "Translation: '42'"}
                              << QStringList();
    QTest::newRow("a leading blank")
        << QByteArray("<message><source> Lead</source><translation type=\"unfinished\"></translation></message>")
        << QByteArray() << "[Lead|||1]"
        << QStringList{line, "Context: 'C'", "Source Text: ' Lead'", "Translation: ' Lead'"} << QStringList();
    QTest::newRow("rich text")
        << QByteArray("<message><source>&lt;qrichtext&gt;x</source><translation type=\"unfinished\"></translation>"
                      "</message>")
        << QByteArray() << "[<qrichtext>x|||1]"
        << QStringList{line, "Context: 'C'", "Source Text: '<qrichtext>x'", "Translation: '<qrichtext>x'"}
        << QStringList();
    QTest::newRow("no text at all")
        << QByteArray("<message><source></source><translation type=\"unfinished\"></translation></message>")
        << QByteArray() << QString() << QStringList{line, "Context: 'C'", "Source Text: ''", "Translation: ''"}
        << QStringList();
    QTest::newRow("a lost accelerator")
        << QByteArray("<message><source>&amp;Go</source><translation type=\"unfinished\"></translation></message>")
        << QByteArray("<message><source>&amp;Go</source><translation>Aller</translation></message>") << "[&Go|Aller||1]"
        << QStringList{line, "Context: 'C'", "Source Text: '&Go'", "Translation: 'Aller'"} << QStringList();
    QTest::newRow("clashing comments, the first translated")
        << QByteArray("<message><source>a</source><translatorcomment>one</translatorcomment>"
                      "<translation>Same</translation></message>"
                      "<message><source>b</source><translatorcomment>two</translatorcomment>"
                      "<translation>Same</translation></message>")
        << QByteArray("<message><source>a</source><translation>Pareil</translation></message>"
                      "<message><source>b</source><translation>Autre</translation></message>")
        << "[Same|Pareil|one|2]" << QStringList() << QStringList{line, "Context: 'C'", "Source Text: 'b'"};
    QTest::newRow("clashing comments, the first untranslated")
        << QByteArray("<message><source>a</source><translatorcomment>one</translatorcomment>"
                      "<translation>Same</translation></message>"
                      "<message><source>b</source><translatorcomment>two</translatorcomment>"
                      "<translation>Same</translation></message>")
        << QByteArray("<message><source>b</source><translation>Autre</translation></message>") << "[Same|Autre|two|2]"
        << QStringList() << QStringList();
}

void TestInterfaceExchange::doubtfulTextsAndConflicts()
{
    QFETCH(QByteArray, english);
    QFETCH(QByteArray, french);
    QFETCH(QString, rows);
    QFETCH(QStringList, bad);
    QFETCH(QStringList, conflicts);
    BwLocalization::setTranslationFileNames({QStringLiteral("tarvisk")});
    QVERIFY(writeFile(reference("tarvisk_en.ts"), ts("en", "<context><name>C</name>" + english + "</context>\n")));
    QVERIFY(writeFile(reference("tarvisk_fr.ts"),
                      ts("fr", french.isEmpty() ? QByteArray() : "<context><name>C</name>" + french + "</context>\n")));
    CSVTranslatorOptions with = options();
    with.numberColumn = true;
    CSVTranslator translator(with);
    DebugWidget *log = DebugWidget::instance();
    QVERIFY(log);
    log->clear();
    bool exported = false;
    const CSVTranslationEntries written = exportRows(translator, &exported);
    QVERIFY(exported);
    QCOMPARE(describe(written), rows);
    QCOMPARE(translator.statistics().badEntries, bad);
    QCOMPARE(translator.statistics().conflicts, conflicts);
    // Both lists reach the debug log window, each under its heading, only when not empty.
    const QString shown = log->findChild<QPlainTextEdit *>()->toPlainText();
    QCOMPARE(shown.contains(QStringLiteral("Bad csv entries\n") + bad.join(QLatin1Char('\n'))), !bad.isEmpty());
    QCOMPARE(shown.contains(QStringLiteral("Conflicts csv comments\n") + conflicts.join(QLatin1Char('\n'))),
             !conflicts.isEmpty());
    QCOMPARE(shown.contains(QStringLiteral("Bad csv entries")), !bad.isEmpty());
    QCOMPARE(shown.contains(QStringLiteral("Conflicts csv comments")), !conflicts.isEmpty());
}

// The export reads every base name's source file: one missing ends it before any file is written.
void TestInterfaceExchange::exportStopsWithoutSourceFile()
{
    QVERIFY(QFile::remove(reference("tarvisk_dependencies_en.ts")));
    CSVTranslator translator(options());
    bool exported = true;
    const CSVTranslationEntries rows = exportRows(translator, &exported);
    QVERIFY(!exported);
    QVERIFY(rows.isEmpty());
    QVERIFY(!QFileInfo::exists(QDir(m_exchange->path()).filePath(QStringLiteral("app_Tarvisk_en_fr.csv"))));
    QCOMPARE(m_answers->messageTexts(), QStringList{QStringLiteral("Can't load translation:\n") +
                                                    own(QStringLiteral("tarvisk_dependencies_en.ts"))});
}

void TestInterfaceExchange::cancelledExport()
{
    CSVTranslator translator(options());
    QVERIFY(!translator.exportCSV(QStringLiteral("en"), QStringLiteral("fr")));
    QVERIFY(m_answers->messages().isEmpty());
    QCOMPARE(m_answers->fileRequests().size(), 1);
    QVERIFY(m_answers->fileRequests().first().directory.endsWith(QStringLiteral("/app_Tarvisk_en_fr.csv")));
    QVERIFY(translator.session().sourceLocale.isEmpty());
    // The session is saved all the same.
    QVERIFY(QFileInfo::exists(own(QStringLiteral("traductor.xml"))));
}

// Both base names written and released beside each other; the imported texts answer, an empty
// row shows the English wording, a text with a font size stays out, and the interface switches.
void TestInterfaceExchange::importReleasesAndSwitches()
{
    const QString path = translatedFile("\"Open\",\"Ouvrir le fichier\",\"\"\n"
                                        "\"Undefined\",\"Indéfini\",\"\"\n"
                                        "\"Nothing\",\"\",\"\"\n"
                                        "\"Cancel\",\"\",\"\"\n"
                                        "\"<b style=\"\"font-size:9pt\"\">Big</b>\",\"Grand\",\"\"\n");
    CSVTranslator translator(options());
    m_answers->queueFile(path);
    QVERIFY(translator.importCSV());
    QCOMPARE(m_answers->messages().size(), 1);
    QCOMPARE(m_answers->messages().first().title, QStringLiteral("CSV Import"));
    QCOMPARE(m_answers->messages().first().text, QStringLiteral("Sucessfully import the translations."));
    for (const char *name :
         {"tarvisk_fr.ts", "tarvisk_fr.qm", "tarvisk_dependencies_fr.ts", "tarvisk_dependencies_fr.qm"})
        QVERIFY2(QFileInfo::exists(own(QLatin1String(name))), name);
    QVERIFY(BwLocalization::availableLanguages().contains(QStringLiteral("fr")));
    QCOMPARE(BwLocalization::currentLanguage(), QStringLiteral("fr"));
    QCOMPARE(translator.session().targetLocale, QStringLiteral("fr"));

    QCOMPARE(translated("Main", "Open"), QStringLiteral("Ouvrir le fichier"));
    QCOMPARE(translated("Other", "Open"), QStringLiteral("Ouvrir le fichier"));
    QCOMPARE(translated("Main", "genre_undefined"), QStringLiteral("Indéfini"));
    QCOMPARE(translated("Main", "genre_none"), QStringLiteral("Nothing"));
    QCOMPARE(translated("Dep", "Cancel"), QStringLiteral("Cancel"));
    QCOMPARE(translated("Main", "<b style=\"font-size:9pt\">Big</b>"),
             QStringLiteral("<b style=\"font-size:9pt\">Big</b>"));
    // Not in the file: the shipped translation stays.
    QCOMPARE(translated("Main", "&Save"), QStringLiteral("Enregistrer"));

    MessageModel saved;
    QVERIFY(saved.load(own(QStringLiteral("tarvisk_fr.ts"))));
    QCOMPARE(saved.language(), QLocale::French);
    MessageEntry *empty = saved.findMessage(QStringLiteral("Main"), QStringLiteral("genre_none"));
    QVERIFY(empty);
    QCOMPARE(empty->record().type(), CatalogMessage::Unfinished);
    MessageEntry *done = saved.findMessage(QStringLiteral("Main"), QStringLiteral("genre_undefined"));
    QVERIFY(done);
    QCOMPARE(done->record().type(), CatalogMessage::Finished);
}

// A file of some texts changes those texts only: the user's earlier translations stay.
void TestInterfaceExchange::partialImportKeepsOtherTranslations()
{
    CSVTranslator first(options());
    QVERIFY(first.importTranslations(translatedFile("\"Undefined\",\"Indéfini\",\"\"\n"), QString(), QString()));
    CSVTranslator second(options());
    QVERIFY(second.importTranslations(translatedFile("\"Open\",\"Ouvrir le fichier\",\"\"\n"), QString(), QString()));
    QCOMPARE(translated("Main", "Open"), QStringLiteral("Ouvrir le fichier"));
    QCOMPARE(translated("Main", "genre_undefined"), QStringLiteral("Indéfini"));
    QCOMPARE(translated("Main", "&Save"), QStringLiteral("Enregistrer"));
    // A row that matches no text changes nothing, and imports nothing: that is no success.
    const auto contents = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = contents(own(QStringLiteral("tarvisk_fr.ts")));
    QVERIFY(!before.isEmpty());
    m_answers->clear();
    CSVTranslator third(options());
    QVERIFY(!third.importTranslations(translatedFile("\"Nowhere\",\"Nulle part\",\"\"\n"), QString(), QString()));
    QCOMPARE(m_answers->messageTexts(),
             QStringList{"No row of the file is a text of the program: nothing was imported."});
    QCOMPARE(translated("Main", "genre_undefined"), QStringLiteral("Indéfini"));
    QCOMPARE(contents(own(QStringLiteral("tarvisk_fr.ts"))), before);
}

// A NUL is a character of its field: the field comes whole, and the rows after it are imported.
void TestInterfaceExchange::nulInAFieldImported()
{
    CSVTranslator translator(options());
    const QByteArray rows = QByteArray("\"Open\",\"Ouv") + '\0' + "rir\",\"\"\n\"Undefined\",\"Indéfini\",\"\"\n";
    QVERIFY(translator.importTranslations(translatedFile(rows), QString(), QString()));
    QCOMPARE(m_answers->messageTexts(), QStringList{"Sucessfully import the translations."});
    QCOMPARE(translated("Main", "genre_undefined"), QStringLiteral("Indéfini"));
    const QString open = translated("Main", "Open");
    QVERIFY2(open.startsWith(QStringLiteral("Ouv")) && open.endsWith(QStringLiteral("rir")), qPrintable(open));
}

void TestInterfaceExchange::refusedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("another name") << "notes.csv"
                                  << "This translation file is not valid.";
    QTest::newRow("a collection's file") << "Films___en_fr.csv"
                                         << "This translation file is not valid.";
    QTest::newRow("no language") << "app_Tarvisk_en_xx.csv"
                                 << "Can't get source/target locale from filename, cancel.";
    QTest::newRow("a path in a code") << "app_Tarvisk_en_..csv"
                                      << "Can't get source/target locale from filename, cancel.";
}

void TestInterfaceExchange::refusedFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    const QString path = QDir(m_exchange->path()).filePath(name);
    QVERIFY(writeFile(path, "\"Open\",\"Ouvrir\",\"\"\n"));
    CSVTranslator translator(options());
    QVERIFY(!translator.importTranslations(path, QString(), QString()));
    QCOMPARE(m_answers->messageTexts(), QStringList{message});
    QVERIFY(QDir(m_own->path()).entryList(QDir::Files).isEmpty());
    QVERIFY(!BwLocalization::availableLanguages().contains(QStringLiteral("fr")));
}

void TestInterfaceExchange::failedImportDoesNotSwitch_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("message");
    // A folder where the file should be: nothing can write there, even as root.
    QTest::newRow("no source file of a base name") << QString() << "Can't load translation:\n%1";
    QTest::newRow("the translation can't be saved") << "tarvisk_fr.ts"
                                                    << "An error occure while saving file :\n%1";
    QTest::newRow("the catalogue can't be released") << "tarvisk_fr.qm"
                                                     << "Can't release to: %1";
}

void TestInterfaceExchange::failedImportDoesNotSwitch()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, message);
    if (obstacle.isEmpty())
        QVERIFY(QFile::remove(reference("tarvisk_dependencies_en.ts")));
    else
        QVERIFY(QDir(m_own->path()).mkdir(obstacle));
    const QString before = BwLocalization::currentLanguage();
    CSVTranslator translator(options());
    QVERIFY(
        !translator.importTranslations(translatedFile("\"Open\",\"Ouvrir le fichier\",\"\"\n"), QString(), QString()));
    const QString file = obstacle.isEmpty() ? QStringLiteral("tarvisk_dependencies_en.ts") : obstacle;
    QCOMPARE(m_answers->messageTexts(), QStringList{message.arg(own(file))});
    QCOMPARE(BwLocalization::currentLanguage(), before);
    QVERIFY(!BwLocalization::availableLanguages().contains(QStringLiteral("fr")));
    QVERIFY(translated("Main", "Open") != QStringLiteral("Ouvrir le fichier"));
}

void TestInterfaceExchange::changedPlaceholdersListed_data()
{
    QTest::addColumn<QByteArray>("message"); // the English message of context C
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<int>("count"); // the n it is shown with; -1 for none
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("listed"); // the box's line, empty when the row is not listed

    const auto plain = [](const char *source) {
        return QByteArray("<message><source>") + source + "</source><translation type=\"unfinished\"/></message>";
    };
    const QByteArray records = plain("%1 records");
    QTest::newRow("a marker dropped") << records << QByteArray("\"%1 records\",\"Des enregistrements\",\"\"\n") << -1
                                      << "Des enregistrements"
                                      << "\"%1 records\" \u2192 \"Des enregistrements\"";
    QTest::newRow("another marker") << records << QByteArray("\"%1 records\",\"%2 enregistrements\",\"\"\n") << -1
                                    << "%2 enregistrements"
                                    << "\"%1 records\" \u2192 \"%2 enregistrements\"";
    QTest::newRow("a marker added") << records << QByteArray("\"%1 records\",\"%1 enregistrements sur %2\",\"\"\n")
                                    << -1 << "%1 enregistrements sur %2"
                                    << "\"%1 records\" \u2192 \"%1 enregistrements sur %2\"";
    QTest::newRow("a marker twice for once")
        << records << QByteArray("\"%1 records\",\"%1 fiches (%1)\",\"\"\n") << -1 << "%1 fiches (%1)"
        << "\"%1 records\" \u2192 \"%1 fiches (%1)\"";
    QTest::newRow("markers reordered") << plain("%1 of %2") << QByteArray("\"%1 of %2\",\"%2 : %1\",\"\"\n") << -1
                                       << "%2 : %1" << QString();
    QTest::newRow("the locale's form of the same marker")
        << records << QByteArray("\"%1 records\",\"%L1 enregistrements\",\"\"\n") << -1 << "%L1 enregistrements"
        << QString();
    QTest::newRow("two digits") << plain("%10 and %1") << QByteArray("\"%10 and %1\",\"%1 et %10\",\"\"\n") << -1
                                << "%1 et %10" << QString();
    QTest::newRow("two digits cut in one")
        << plain("%10 and %1") << QByteArray("\"%10 and %1\",\"%1 et %1 0\",\"\"\n") << -1 << "%1 et %1 0"
        << "\"%10 and %1\" \u2192 \"%1 et %1 0\"";
    QTest::newRow("percent signs that are no markers")
        << plain("100% of %1") << QByteArray("\"100% of %1\",\"100 % de %1, %% et %x\",\"\"\n") << -1
        << "100 % de %1, %% et %x" << QString();
    QTest::newRow("an empty row shows the English")
        << records << QByteArray("\"%1 records\",\"\",\"\"\n") << -1 << "%1 records" << QString();

    const QByteArray counted = "<message numerus=\"yes\"><source>%n record(s)</source><translation "
                               "type=\"unfinished\"><numerusform/><numerusform/></translation></message>";
    QTest::newRow("a count dropped") << counted << QByteArray("\"%n record(s)\",\"Des fiches\",\"\"\n") << 3
                                     << "Des fiches"
                                     << "\"%n record(s)\" \u2192 \"Des fiches\"";
    QTest::newRow("a count in the locale's form")
        << counted << QByteArray("\"%n record(s)\",\"%Ln fiche(s)\",\"\"\n") << 3 << "3 fiche(s)" << QString();
    QTest::newRow("a count for a number")
        << counted << QByteArray("\"%n record(s)\",\"%1 fiche(s)\",\"\"\n") << 3 << "%1 fiche(s)"
        << "\"%n record(s)\" \u2192 \"%1 fiche(s)\"";
}

// Kept, released and shown as the translator wrote it (what is finished and released does
// not change), and listed in the box when its markers differ from its source text's.
void TestInterfaceExchange::changedPlaceholdersListed()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, row);
    QFETCH(int, count);
    QFETCH(QString, shown);
    QFETCH(QString, listed);
    BwLocalization::setTranslationFileNames({QStringLiteral("tarvisk")});
    QVERIFY(writeFile(reference("tarvisk_en.ts"), ts("en", "<context><name>C</name>" + message + "</context>\n")));
    QVERIFY(writeFile(reference("tarvisk_fr.ts"), ts("fr", QByteArray())));
    CSVTranslator translator(options());
    QVERIFY(translator.importTranslations(translatedFile(row), QString(), QString()));
    QCOMPARE(m_answers->messages().size(), 1);
    const DialogSeam::MessageRequest box = m_answers->messages().first();
    QCOMPARE(box.title, QStringLiteral("CSV Import"));
    QCOMPARE(box.text, QStringLiteral("Sucessfully import the translations."));
    QCOMPARE(box.detailedText, listed);
    QCOMPARE(box.informativeText.startsWith(QLatin1String("1 translation(s) do not hold the markers")),
             !listed.isEmpty());
    QCOMPARE(box.informativeText.isEmpty(), listed.isEmpty());

    MessageModel saved;
    QVERIFY(saved.load(own(QStringLiteral("tarvisk_fr.ts"))));
    MessageIterator it(&saved);
    QVERIFY(it.current());
    const QByteArray source = it.current()->sourceText().toUtf8();
    QCOMPARE(QCoreApplication::translate("C", source.constData(), nullptr, count), shown);
}

// The catalogue the program releases of a file with changed markers answers as the toolkit's
// lrelease makes it of the same saved translation file.
void TestInterfaceExchange::changedPlaceholdersReleasedAsLrelease()
{
    BwLocalization::setTranslationFileNames({QStringLiteral("tarvisk")});
    const QByteArray english = R"(<context><name>C</name>
    <message><source>%1 records</source><translation type="unfinished"/></message>
    <message><source>%1 of %2</source><translation type="unfinished"/></message>
    <message><source>Page %1</source><translation type="unfinished"/></message>
    <message numerus="yes"><source>%n record(s)</source><translation type="unfinished"><numerusform/><numerusform/></translation></message>
    <message numerus="yes"><source>%n file(s) in %1</source><translation type="unfinished"><numerusform/><numerusform/></translation></message>
</context>
)";
    QVERIFY(writeFile(reference("tarvisk_en.ts"), ts("en", english)));
    QVERIFY(writeFile(reference("tarvisk_fr.ts"), ts("fr", QByteArray())));
    CSVTranslator translator(options());
    QVERIFY(translator.importTranslations(translatedFile("\"%1 records\",\"Des enregistrements\",\"\"\n"
                                                         "\"%1 of %2\",\"%2 sur %2\",\"\"\n"
                                                         "\"Page %1\",\"Page %L1\",\"\"\n"
                                                         "\"%n record(s)\",\"Des fiches\",\"\"\n"
                                                         "\"%n file(s) in %1\",\"%1 : %n fichier(s), %2\",\"\"\n"),
                                          QString(), QString()));
    QCOMPARE(m_answers->messages().first().detailedText.count(QLatin1Char('\n')), 3);

    const QString theirs = own(QStringLiteral("lrelease_fr.qm"));
    QVERIFY(TestSupport::releaseCatalogue(own(QStringLiteral("tarvisk_fr.ts")), theirs));
    QTranslator ours;
    QTranslator lreleased;
    QVERIFY(ours.load(own(QStringLiteral("tarvisk_fr.qm"))));
    QVERIFY(lreleased.load(theirs));
    MessageModel saved;
    QVERIFY(saved.load(own(QStringLiteral("tarvisk_fr.ts"))));
    int compared = 0;
    for (MessageIterator it(&saved); it.current(); ++it) {
        const QByteArray source = it.current()->sourceText().toUtf8();
        const QList<int> counts = it.current()->record().isNumerus() ? QList<int>{-1, 0, 1, 2, 5} : QList<int>{-1};
        for (const int n : counts) {
            const QString answer = ours.translate("C", source.constData(), nullptr, n);
            QVERIFY2(!answer.isEmpty(), source.constData());
            QCOMPARE(answer, lreleased.translate("C", source.constData(), nullptr, n));
        }
        ++compared;
    }
    QCOMPARE(compared, 5);
}

QTEST_MAIN(TestInterfaceExchange)
#include "tst_interfaceexchange.moc"
