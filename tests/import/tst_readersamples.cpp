// Every import reader over its folder of sample files (tests/data/import/samples/<reader>/): each
// case is a source with its expectation beside it, the records the reader makes of it (in source
// order, fields in any order), the lines it tells, the items it counts as without mask, and
// whether it takes the file and reads it whole. The samples' README says how to add one.
#include "readercollection.h"
#include "samplefiles.h"
#include "testsupport.h"
#include "thirdpartyreaderinterface.h"
#include "thirdpartyreadersregistry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace
{

// The fields every mask of the collection has, by kind (ReaderCollection).
QStringList maskFields()
{
    const QMap<QString, QString> codes{
        {"text", "title colors editor label collection serie state format edition_type dedicated media_type language "
                 "languages console genre gender ratio zone dimensions legal_printing_date"},
        {"multi", "authors artists actors directors story drawing tracks"},
        {"number", "number cd_number duration pages_number number_players"},
        {"rank", "rank"},
        {"ean", "eancode ean"},
        {"date", "publication_date theater_issue buy_date printing_end"},
        {"price", "buy_price cotation"},
        {"image", "image"},
    };
    QStringList fields;
    for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
        for (const QString &code : it.value().split(QLatin1Char(' ')))
            fields.append(code + QLatin1Char(':') + it.key());
    }
    return fields;
}

// One mask of each thematic the readers fill.
const QStringList masks{"books:book", "comics:comics", "films:video", "discs:music", "games:videogame"};

// The records as the expectations write them: a "[record]" line, then its fields sorted.
QStringList recordLines(const QList<QHash<QString, QString>> &records)
{
    QStringList lines;
    for (const QHash<QString, QString> &record : records) {
        QStringList entries;
        for (auto it = record.cbegin(); it != record.cend(); ++it)
            entries.append(it.key() + QLatin1Char('=') + TestSupport::expectationValue(it.value()));
        entries.sort();
        lines << QStringLiteral("[record]") << entries;
    }
    return lines;
}

struct Expected {
    bool read = true;
    bool error = false;
    int skipped = 0;
    QStringList messages;
    QList<QHash<QString, QString>> records;
};

bool readExpected(const QString &path, Expected *expected, QString *error)
{
    QList<TestSupport::SampleSection> sections;
    if (!TestSupport::readExpectation(path, &sections, error))
        return false;
    for (const TestSupport::SampleSection &section : qAsConst(sections)) {
        if (section.name == QLatin1String("record")) {
            QHash<QString, QString> record;
            for (const auto &entry : section.entries)
                record.insert(entry.first, entry.second);
            expected->records.append(record);
            continue;
        }
        if (!section.name.isEmpty()) {
            *error = QStringLiteral("%1: unknown section [%2]").arg(path, section.name);
            return false;
        }
        for (const auto &entry : section.entries) {
            const QString &key = entry.first;
            if (key == QLatin1String("read"))
                expected->read = entry.second == QLatin1String("true");
            else if (key == QLatin1String("error"))
                expected->error = entry.second == QLatin1String("true");
            else if (key == QLatin1String("skipped"))
                expected->skipped = entry.second.toInt();
            else if (key == QLatin1String("message"))
                expected->messages.append(entry.second);
            else {
                *error = QStringLiteral("%1: unknown key %2").arg(path, key);
                return false;
            }
        }
    }
    return true;
}

// The reader's folder: its class name in lower case, without "Reader".
QString folderOf(int type)
{
    std::unique_ptr<ThirdPartyReaderInterface> reader(ThirdPartyReadersRegistry::createReader(type, nullptr));
    return reader ? QString::fromLatin1(reader->metaObject()->className()).remove(QLatin1String("Reader")).toLower()
                  : QString();
}

} // namespace

class TestReaderSamples : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everySample_data();
    void everySample();
};

void TestReaderSamples::initTestCase()
{
    // The reader of the program's own exports is named after the program.
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    ThirdPartyReadersRegistry::registerReaders();
}

void TestReaderSamples::everySample_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    const QString root = TestSupport::dataPath(QStringLiteral("import/samples"));
    for (const ThirdPartyReaderInfo &info : ThirdPartyReadersRegistry::readersFor({})) {
        const QString folder = folderOf(info.type);
        const QList<TestSupport::SampleFile> files = TestSupport::sampleFiles(root + QLatin1Char('/') + folder);
        // A reader without samples is a row that fails.
        if (files.isEmpty())
            QTest::newRow(qPrintable(folder + QStringLiteral(": no samples"))) << info.type << QString() << QString();
        for (const TestSupport::SampleFile &file : files)
            QTest::newRow(qPrintable(folder + QLatin1Char('/') + file.name))
                << info.type << file.source << file.expected;
    }
}

void TestReaderSamples::everySample()
{
    QFETCH(int, type);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    QVERIFY2(!source.isEmpty(), "no sample files for this reader");
    QVERIFY2(QFileInfo::exists(source), qPrintable(source));
    Expected expectation;
    QString error;
    QVERIFY2(readExpected(expected, &expectation, &error), qPrintable(error));

    ReaderCollection collection;
    const QStringList fields = maskFields();
    for (const QString &mask : masks)
        collection.addMask(mask.section(QLatin1Char(':'), 0, 0), mask.section(QLatin1Char(':'), 1, 1), fields);
    QVERIFY(collection.load());
    std::unique_ptr<ThirdPartyReaderInterface> reader(ThirdPartyReadersRegistry::createReader(type, nullptr));
    QVERIFY(reader);
    QSignalSpy messages(reader.get(), &ThirdPartyReaderInterface::message);
    reader->setGuiProxy(collection.proxy());
    reader->setImportImages(true);
    const bool read = reader->setFileName(source);
    const QList<QHash<QString, QString>> records = read ? reader->readItems() : QList<QHash<QString, QString>>();

    QStringList told;
    for (const QList<QVariant> &arguments : qAsConst(messages))
        told << arguments.first().toString();
    const QStringList lines = recordLines(records);
    const QStringList expectedLines = recordLines(expectation.records);
    // What was read, whole and in the expectation's form, for whoever writes one or meets a change.
    if (lines != expectedLines || told != expectation.messages) {
        QStringList said{QStringLiteral("skipped=%1").arg(reader->skippedItemCount())};
        for (const QString &line : qAsConst(told))
            said << QStringLiteral("message=") + TestSupport::expectationValue(line);
        const QString here = QFileInfo(expected).canonicalPath();
        qWarning().noquote() << (said + lines).join(QLatin1Char('\n')).replace(here, QStringLiteral("${here}"));
    }
    QCOMPARE(read, expectation.read);
    QCOMPARE(reader->hasError(), expectation.error);
    QCOMPARE(told, expectation.messages);
    QCOMPARE(reader->skippedItemCount(), expectation.skipped);
    QCOMPARE(lines, expectedLines);
}

QTEST_MAIN(TestReaderSamples)
#include "tst_readersamples.moc"
