#include "csvtranslator.h"
#include "dialoganswerer.h"
#include "failingdevice.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(CSVTranslationEntries)

// The exchange file of a language pair: field coding, the reader's scan and the writer.
class TestCSVExchange : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void optionDefaults();
    void coding_data();
    void coding();
    void parsing_data();
    void parsing();
    void numberColumn_data();
    void numberColumn();
    void writtenOrderAndRoundTrip();
    void failedWrites();
    void unreadableFile();
    void hostileFiles_data();
    void hostileFiles();
    void nulIsACharacterOfItsField();
    void localesFromFileName_data();
    void localesFromFileName();
    void isValidImportFile_data();
    void isValidImportFile();
    void sessionRemembersPairAndFolder();

private:
    QString write(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
    std::unique_ptr<DialogAnswerer> m_answers;
};

namespace
{

CSVTranslationEntry entry(const QString &text, const QString &comment = QString(), int number = 0)
{
    CSVTranslationEntry made;
    made.text = text;
    made.comment = comment;
    made.number = number;
    return made;
}

QString describe(const CSVTranslationEntries &entries)
{
    QStringList lines;
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        lines << QStringLiteral("[%1|%2|%3|%4]").arg(it.key(), it->text, it->comment).arg(it->number);
    return lines.join(QLatin1Char(' '));
}

} // namespace

void TestCSVExchange::init()
{
    QVERIFY(m_dir.isValid());
    // The old answerer lets go of the seam when destroyed: it goes first.
    m_answers.reset();
    m_answers.reset(new DialogAnswerer);
}

// What every exchange starts from; the prefix is the application's name when the record is made.
void TestCSVExchange::optionDefaults()
{
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    const CSVTranslatorOptions options;
    QCoreApplication::setApplicationName(name);
    QCOMPARE(options.quoteChar, QLatin1Char('"'));
    QCOMPARE(options.separatorChar, QLatin1Char(','));
    QCOMPARE(options.lineEndChar, QLatin1Char('\n'));
    QVERIFY(!options.numberColumn);
    QCOMPARE(options.quoteText, QStringLiteral("\""));
    QCOMPARE(options.escapedQuote, QStringLiteral("\"\""));
    QCOMPARE(options.quotePlaceholder, QStringLiteral("|x001"));
    QCOMPARE(options.targetLanguages, (QStringList{"pt", "es", "de", "it"}));
    QVERIFY(options.translationsFolder.isEmpty() && options.sessionFile.isEmpty() && !options.parentWidget);
    QCOMPARE(options.fileNamePrefix, QStringLiteral("app_Tarvisk"));
    QVERIFY(!options.sessionLoaded);
    QCOMPARE(options.statistics.words + options.statistics.nonSpaceCharacters + options.statistics.characters, 0);
    QVERIFY(options.statistics.badEntries.isEmpty() && options.statistics.conflicts.isEmpty());
    QCOMPARE(CSVTranslator(options).fileNamePattern(), QStringLiteral("app_Tarvisk_%1_%2.csv"));
}

QString TestCSVExchange::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestCSVExchange::coding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("coded");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("plain") << "Open file"
                           << "\"Open file\""
                           << "Open file";
    QTest::newRow("empty") << ""
                           << "\"\""
                           << "";
    QTest::newRow("blanks trimmed") << "  Open \n"
                                    << "\"Open\""
                                    << "Open";
    QTest::newRow("inner quotes doubled") << "a \"b\" c"
                                          << "\"a \"\"b\"\" c\""
                                          << "a \"b\" c";
    QTest::newRow("comma and line feed") << "a,b\nc"
                                         << "\"a,b\nc\""
                                         << "a,b\nc";
    QTest::newRow("placeholder becomes a quote") << "x|x001y"
                                                 << "\"x\"\"y\""
                                                 << "x\"y";
}

void TestCSVExchange::coding()
{
    QFETCH(QString, text);
    QFETCH(QString, coded);
    QFETCH(QString, decoded);
    CSVTranslator translator;
    QCOMPARE(translator.quoteField(text), coded);
    QCOMPARE(translator.unquoteField(coded), decoded);
    // What the writer codes, the reader gives back.
    QCOMPARE(translator.parseCSV(coded + ",\"t\"\n").firstKey(), decoded);
}

void TestCSVExchange::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<CSVTranslationEntries>("expected");
    QTest::newRow("quoted") << "\"Open\",\"Ouvrir\",\"Menu\"\n"
                            << CSVTranslationEntries{{"Open", entry("Ouvrir", "Menu")}};
    QTest::newRow("unquoted as a spreadsheet saves it")
        << "Open,Ouvrir,Menu\nClose,Fermer,\n"
        << CSVTranslationEntries{{"Open", entry("Ouvrir", "Menu")}, {"Close", entry("Fermer")}};
    QTest::newRow("commas quotes and line feeds inside") << "\"a, \"\"b\"\"\nc\",\"x,y\"\n"
                                                         << CSVTranslationEntries{{"a, \"b\"\nc", entry("x,y")}};
    QTest::newRow("empty translation") << "\"Open\",\"\",\"Menu\"\n"
                                       << CSVTranslationEntries{{"Open", entry("", "Menu")}};
    QTest::newRow("missing and extra columns")
        << "\"Open\"\n\"Close\",\"Fermer\",\"c\",\"#3\",\"more\"\n"
        << CSVTranslationEntries{{"Open", entry("")}, {"Close", entry("Fermer", "c")}};
    QTest::newRow("later record wins") << "\"Open\",\"Ouvrir\"\n\"Open\",\"Ouvre\"\n"
                                       << CSVTranslationEntries{{"Open", entry("Ouvre")}};
    QTest::newRow("blank line gives an empty key") << "\"Open\",\"Ouvrir\"\n\n"
                                                   << CSVTranslationEntries{{"Open", entry("Ouvrir")}, {"", entry("")}};
    QTest::newRow("last line without line end")
        << "\"Open\",\"Ouvrir\"\nClose,Fermer"
        << CSVTranslationEntries{{"Open", entry("Ouvrir")}, {"Close", entry("Fermer")}};
    QTest::newRow("unterminated quote at the end")
        << "\"Open\",\"Ouvrir\"\n\"Close\",\"Fer"
        << CSVTranslationEntries{{"Open", entry("Ouvrir")}, {"Close", entry("")}};
    QTest::newRow("text before a quote dropped") << "5\" screen\",x\n" << CSVTranslationEntries{{"screen", entry("x")}};
    QTest::newRow("non-ASCII") << "\"Café\",\"Кофе\"\n" << CSVTranslationEntries{{"Café", entry("Кофе")}};
    QTest::newRow("nothing") << "" << CSVTranslationEntries();
}

void TestCSVExchange::parsing()
{
    QFETCH(QString, text);
    QFETCH(CSVTranslationEntries, expected);
    CSVTranslator translator;
    QCOMPARE(describe(translator.parseCSV(text)), describe(expected));
}

void TestCSVExchange::numberColumn_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("number");
    QTest::newRow("count") << "\"#12\"" << 12;
    QTest::newRow("letters") << "\"#ab\"" << 0;
    QTest::newRow("missing") << "" << 0;
}

void TestCSVExchange::numberColumn()
{
    QFETCH(QString, field);
    QFETCH(int, number);
    CSVTranslatorOptions options;
    options.numberColumn = true;
    CSVTranslator translator(options);
    QCOMPARE(translator.parseCSV("\"Open\",\"Ouvrir\",\"\"," + field + "\n").value("Open").number, number);
    // Without the option the column is not read.
    QCOMPARE(CSVTranslator().parseCSV("\"Open\",\"Ouvrir\",\"\",\"#12\"\n").value("Open").number, 0);
}

void TestCSVExchange::writtenOrderAndRoundTrip()
{
    const CSVTranslationEntries entries{{"beta", entry("Bêta", "second")},
                                        {"Alpha", entry("")},
                                        {"gamma", entry("")},
                                        {"Delta \"quoted\", with comma\nand line", entry("Δέλτα")},
                                        {"alpha2", entry("un")}};
    CSVTranslatorOptions options;
    options.numberColumn = true;
    CSVTranslator translator(options);
    const QString path = m_dir.filePath(QStringLiteral("out.csv"));
    QVERIFY(translator.writeCSV(path, entries));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.startsWith("\xef\xbb\xbf"));
    const QList<QByteArray> lines = bytes.split('\n');
    // Untranslated first, each group ignoring case.
    QCOMPARE(lines.at(0), QByteArray("\"Alpha\",\"\",\"\",\"#0\""));
    QCOMPARE(lines.at(1), QByteArray("\"gamma\",\"\",\"\",\"#0\""));
    QCOMPARE(lines.at(2), QByteArray("\"alpha2\",\"un\",\"\",\"#0\""));
    QCOMPARE(lines.at(3), QByteArray("\"beta\",\"B\xc3\xaata\",\"second\",\"#0\""));
    CSVTranslationEntries read;
    QVERIFY(translator.readCSV(path, &read));
    QCOMPARE(describe(read), describe(entries));
}

void TestCSVExchange::failedWrites()
{
    const CSVTranslationEntries entries{{"Open", entry("Ouvrir")}, {"Close", entry("Fermer")}};
    CSVTranslator translator;
    FailingDevice device(10);
    QVERIFY(device.open(QIODevice::WriteOnly));
    QVERIFY(!translator.writeCSV(&device, entries));

    // A file that cannot be made: one box, false.
    QVERIFY(!translator.writeCSV(m_dir.filePath(QStringLiteral("missing/out.csv")), entries));
    QCOMPARE(m_answers->messages().size(), 1);
    QCOMPARE(m_answers->messages().first().title, QStringLiteral("CSV Export"));
    QCOMPARE(m_answers->messages().first().text, QStringLiteral("Can't open file for writing, cancel."));
}

void TestCSVExchange::unreadableFile()
{
    CSVTranslator translator;
    CSVTranslationEntries entries{{"kept", entry("")}};
    QVERIFY(!translator.readCSV(m_dir.filePath(QStringLiteral("none.csv")), &entries));
    QCOMPARE(entries.firstKey(), QStringLiteral("kept"));
    QCOMPARE(m_answers->messages().size(), 1);
    QCOMPARE(m_answers->messages().first().title, QStringLiteral("CSV Import"));
    QCOMPARE(m_answers->messages().first().text, QStringLiteral("Can't open file for reading, cancel."));
}

void TestCSVExchange::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("truncated") << QByteArray("\"Open\",\"Ouv");
    QTest::newRow("binary") << QByteArray::fromHex("ff00fe22c3282c0a0a22ffff");
    QTest::newRow("NUL bytes") << QByteArray("\"O\0pen\",\"x\"\n", 12);
    QTest::newRow("50 MB line") << QByteArray("\"a\",") + QByteArray(50 * 1024 * 1024, 'a');
    QTest::newRow("50 MB quoted") << QByteArray("\"") + QByteArray(50 * 1024 * 1024, 'a');
}

void TestCSVExchange::hostileFiles()
{
    QFETCH(QByteArray, bytes);
    const QString path = write(QStringLiteral("hostile.csv"), bytes);
    CSVTranslator translator;
    CSVTranslationEntries entries;
    // Never an error and never a hang: whatever records it holds are read.
    QVERIFY(translator.readCSV(path, &entries));
    QVERIFY(m_answers->messages().isEmpty());
    QVERIFY(entries.size() <= bytes.count('\n') + 1);
}

void TestCSVExchange::nulIsACharacterOfItsField()
{
    // The rows after the NUL are read too.
    const QString path = write(QStringLiteral("nul.csv"),
                               QByteArray("\"Open\",\"Ouv") + '\0' + "rir\",\"\"\n\"Close\",\"Fermer\",\"\"\n");
    CSVTranslator translator;
    CSVTranslationEntries entries;
    QVERIFY(translator.readCSV(path, &entries));
    QVERIFY(m_answers->messages().isEmpty());
    QCOMPARE(describe(entries),
             describe(CSVTranslationEntries{{"Open", entry(QStringLiteral("Ouv") + QChar(0) + QStringLiteral("rir"))},
                                            {"Close", entry("Fermer")}}));
}

void TestCSVExchange::localesFromFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("presetSource");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::newRow("pair") << "/a_b/app_x_en_fr.csv"
                          << "" << true << "en"
                          << "fr";
    QTest::newRow("preset kept") << "/a_b/app_x_en_fr.csv"
                                 << "de" << true << "de"
                                 << "fr";
    QTest::newRow("upper-case suffix") << "/t/app_x_en_fr.CSV"
                                       << "" << true << "en"
                                       << "fr";
    QTest::newRow("no language") << "/t/app_x_en_zz.csv"
                                 << "" << false << "en"
                                 << "zz";
    QTest::newRow("no underscores") << "/tmp/enfr.csv"
                                    << "" << false << ""
                                    << "";
    QTest::newRow("not csv") << "/t/app_x_en_fr.txt"
                             << "" << false << ""
                             << "";
    QTest::newRow("path in a code") << "/t/app_x_en_f..r.csv"
                                    << "" << false << "en"
                                    << "f";
    QTest::newRow("folder in a code") << "/t/app_../../x_fr.csv"
                                      << "" << false << "../../x"
                                      << "fr";
}

void TestCSVExchange::localesFromFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, presetSource);
    QFETCH(bool, result);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QString foundSource = presetSource;
    QString foundTarget;
    QCOMPARE(CSVTranslator::localesFromFileName(path, &foundSource, &foundTarget), result);
    QCOMPARE(foundSource, source);
    QCOMPARE(foundTarget, target);
}

void TestCSVExchange::isValidImportFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("valid");
    QTest::newRow("pair") << "app_x_en_fr.csv" << true << true;
    QTest::newRow("case ignored") << "APP_X_EN_FR.CSV" << true << true;
    QTest::newRow("other name") << "notes.csv" << true << false;
    QTest::newRow("collection prefix") << "books__x_en_fr.csv" << true << false;
    QTest::newRow("missing") << "app_x_de_fr.csv" << false << false;
}

void TestCSVExchange::isValidImportFile()
{
    QFETCH(QString, name);
    QFETCH(bool, create);
    QFETCH(bool, valid);
    const QString path = create ? write(name, "\"a\",\"b\"\n") : m_dir.filePath(name);
    CSVTranslatorOptions options;
    options.fileNamePrefix = QStringLiteral("app_x");
    QCOMPARE(CSVTranslator(options).isValidImportFile(path), valid);
}

void TestCSVExchange::sessionRemembersPairAndFolder()
{
    QStandardPaths::setTestModeEnabled(true);
    CSVTranslatorOptions options;
    options.fileNamePrefix = QStringLiteral("app_x");
    options.translationsFolder = m_dir.filePath(QStringLiteral("spaces/$traductor"));
    options.sessionFile = options.translationsFolder + QStringLiteral("/traductor.xml");
    const QString chosen = m_dir.filePath(QStringLiteral("exchange/app_x_en_fr.csv"));
    {
        CSVTranslator first(options);
        first.loadSession();
        QVERIFY(QFileInfo(options.translationsFolder).isDir());
        m_answers->queueFile(chosen);
        QCOMPARE(first.getExportFileName(QStringLiteral("en"), QStringLiteral("fr")), chosen);
        // No folder remembered yet: the documents folder with the pair's name.
        const DialogSeam::FileRequest asked = m_answers->fileRequests().first();
        QCOMPARE(asked.directory, QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) +
                                      QStringLiteral("/app_x_en_fr.csv"));
        QCOMPARE(asked.caption, QStringLiteral("Choose a file for exporting the translations"));
        QCOMPARE(asked.filter, QStringLiteral("Text CSV (*.csv)"));
        first.session().sourceLocale = QStringLiteral("en");
        first.session().targetLocale = QStringLiteral("fr");
        first.saveSession();
    }
    QFile file(options.sessionFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(&file));
    QCOMPARE(document.documentElement().tagName(), QStringLiteral("Session"));
    QCOMPARE(document.documentElement().firstChildElement(QStringLiteral("TargetLocale")).attribute("val"),
             QStringLiteral("fr"));

    CSVTranslator second(options);
    second.loadSession();
    QCOMPARE(second.session().sourceLocale, QStringLiteral("en"));
    QCOMPARE(second.session().importExportFolder, QFileInfo(chosen).absolutePath());
    m_answers->clear();
    m_answers->queueFiles({});
    QVERIFY(second.getImportFileName(QString(), QString()).isEmpty());
    QCOMPARE(m_answers->fileRequests().first().directory,
             QFileInfo(chosen).absolutePath() + QStringLiteral("/app_x_*_*.csv"));
}

QTEST_MAIN(TestCSVExchange)
#include "tst_csvexchange.moc"
