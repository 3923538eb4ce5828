// The reader of the program's own export folders over a collection made from the "multimedia"
// template (book, cd of thematic music, video, videogame): where each record goes, which
// elements it takes, the value conversions, and hostile files that import nothing or no
// picture from outside the export folder.
#include "controllerfixture.h"
#include "nativereader.h"
#include "testsupport.h"
#include "thirdpartyreadersregistry.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Item = QHash<QString, QString>;

namespace
{

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray document(const QByteArray &records)
{
    return "<!DOCTYPE Tarvisk>\n<records>\n" + records + "</records>\n";
}

struct Reading {
    bool read = false;
    QList<Item> items;
    int skipped = 0;
    QStringList messages;
};

} // namespace

class TestNativeReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void description();
    void records_data();
    void records();
    void conversions_data();
    void conversions();
    void pictures_data();
    void pictures();
    void hostileFiles_data();
    void hostileFiles();
    void outsideEntityNotFetched();

private:
    Reading read(const QByteArray &xml, bool images = true);

    std::unique_ptr<ControllerFixture> m_fixture;
    QTemporaryDir m_dir;
    QString m_folder;
};

void TestNativeReader::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    ThirdPartyReadersRegistry::registerReaders();
    m_fixture = std::make_unique<ControllerFixture>();
    QVERIFY(m_fixture->open());
    m_folder = m_dir.filePath(QStringLiteral("Multimedia.tarvisk_extract"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/resources")));
    QVERIFY(picture.save(m_folder + QStringLiteral("/resources/book-1-image.jpg")));
    QVERIFY(picture.save(m_dir.filePath(QStringLiteral("outside.jpg"))));
    QVERIFY(
        QFile::link(m_dir.filePath(QStringLiteral("outside.jpg")), m_folder + QStringLiteral("/resources/link.jpg")));
    QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/resources/folder.jpg")));
}

void TestNativeReader::cleanupTestCase()
{
    m_fixture.reset();
}

Reading TestNativeReader::read(const QByteArray &xml, bool images)
{
    Reading reading;
    const QString file = m_folder + QStringLiteral("/data.xml");
    if (!writeBytes(file, xml))
        return reading;
    NativeReader reader;
    QSignalSpy messages(&reader, &NativeReader::message);
    reader.setGuiProxy(m_fixture->proxy);
    reader.setImportImages(images);
    reading.read = reader.setFileName(file);
    if (reading.read)
        reading.items = reader.readItems();
    reading.skipped = reader.skippedItemCount();
    for (const QList<QVariant> &arguments : messages)
        reading.messages << arguments.first().toString();
    return reading;
}

void TestNativeReader::description()
{
    NativeReader reader;
    QCOMPARE(reader.readerType(), 3);
    QCOMPARE(reader.name(), QStringLiteral("Tarvisk"));
    QVERIFY(reader.supportedThematics().isEmpty());
    QCOMPARE(ThirdPartyReadersRegistry::readerName(3), QStringLiteral("Tarvisk"));
    QVERIFY(reader.description().second.contains(QLatin1String("'data.xml'")));
}

void TestNativeReader::records_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<bool>("images");
    QTest::addColumn<QList<Item>>("items");
    QTest::addColumn<int>("skipped");

    const auto item = [](const QString &table, const QString &exported, const Item &values) {
        Item result = values;
        result.insert(QStringLiteral("table"), table);
        result.insert(QStringLiteral("reserved_web_import_source"), QStringLiteral("Tarvisk"));
        result.insert(QStringLiteral("#original_reserved_table_name"), exported);
        return result;
    };
    QTest::newRow("empty root") << QByteArray() << true << QList<Item>() << 0;
    QTest::newRow("comment among records")
        << QByteArray("<!-- a note -->\n<record><reserved_table_name>book</reserved_table_name><title>A</title>"
                      "</record>\n")
        << true << QList<Item>{item("book", "book", {{"reserved_table_name", "book"}, {"title", "A"}})} << 1;
    QTest::newRow("thematic wins over the table name")
        << QByteArray("<record><reserved_table_name>cd</reserved_table_name><title>F</title>"
                      "<reserved_thematic>Video</reserved_thematic></record>\n")
        << true
        << QList<Item>{item("video", "cd",
                            {{"reserved_table_name", "cd"}, {"title", "F"}, {"reserved_thematic", "Video"}})}
        << 0;
    QTest::newRow("table name without a known thematic")
        << QByteArray("<record><reserved_table_name>CD</reserved_table_name><title>M</title>"
                      "<reserved_thematic>poetry</reserved_thematic></record>\n")
        << true
        << QList<Item>{item("cd", "CD",
                            {{"reserved_table_name", "CD"}, {"title", "M"}, {"reserved_thematic", "poetry"}})}
        << 0;
    QTest::newRow("neither known") << QByteArray(
                                          "<record><reserved_table_name>stamps</reserved_table_name><title>S</title>"
                                          "<reserved_thematic>philately</reserved_thematic></record>\n")
                                   << true << QList<Item>() << 1;
    QTest::newRow("first non-empty element wins")
        << QByteArray("<record><reserved_table_name>book</reserved_table_name><title></title><title>A</title>"
                      "<title>B</title><editor/></record>\n")
        << true << QList<Item>{item("book", "book", {{"reserved_table_name", "book"}, {"title", "A"}})} << 0;
    QTest::newRow("images off") << QByteArray("<record><reserved_table_name>book</reserved_table_name><title>A</title>"
                                              "<image>resources/book-1-image.jpg</image></record>\n")
                                << false
                                << QList<Item>{item("book", "book", {{"reserved_table_name", "book"}, {"title", "A"}})}
                                << 0;
    QTest::newRow("all elements empty") << QByteArray("<record><title/><editor></editor></record>\n") << true
                                        << QList<Item>() << 1;
}

void TestNativeReader::records()
{
    QFETCH(QByteArray, records);
    QFETCH(bool, images);
    QFETCH(QList<Item>, items);
    QFETCH(int, skipped);
    const Reading reading = read(document(records), images);
    QVERIFY(reading.read);
    QCOMPARE(reading.items, items);
    QCOMPARE(reading.skipped, skipped);
}

void TestNativeReader::conversions_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("said");

    QTest::newRow("date") << "publication_date"
                          << "2012-03-01" << QString::number(QDate(2012, 3, 1).toJulianDay()) << "";
    QTest::newRow("date, a word") << "publication_date"
                                  << "soon"
                                  << "0"
                                  << "";
    QTest::newRow("date-time") << "reserved_date_creation"
                               << "2012-03-08T00:00:00"
                               << "1331164800"
                               << "";
    QTest::newRow("integer") << "rank"
                             << "12.7"
                             << "12"
                             << "";
    QTest::newRow("integer, a word") << "rank"
                                     << "twelve"
                                     << "twelve"
                                     << "can't convert to integer: twelve";
    QTest::newRow("real") << "weight"
                          << "1.5"
                          << "1.5"
                          << "";
    QTest::newRow("real, every decimal kept") << "weight"
                                              << "0.755"
                                              << "0.755"
                                              << "";
    QTest::newRow("real, a word") << "weight"
                                  << "heavy"
                                  << "heavy"
                                  << "can't convert to double: heavy";
    QTest::newRow("text unchanged") << "summary"
                                    << "  a & b  "
                                    << "  a & b  "
                                    << "";
    QTest::newRow("not a column") << "shelf"
                                  << "3"
                                  << "3"
                                  << "";
}

void TestNativeReader::conversions()
{
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(QString, said);
    QByteArray records = "<record><reserved_table_name>book</reserved_table_name><" + column.toUtf8() + ">";
    records += text.toHtmlEscaped().toUtf8() + "</" + column.toUtf8() + "></record>\n";
    const Reading reading = read(document(records));
    QCOMPARE(reading.items.size(), 1);
    QCOMPARE(reading.items.first().value(column), stored);
    QCOMPARE(reading.messages, said.isEmpty() ? QStringList() : QStringList{said});
}

void TestNativeReader::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("taken");

    QTest::newRow("exported picture") << "resources/book-1-image.jpg" << true;
    QTest::newRow("missing") << "resources/book-2-image.jpg" << false;
    QTest::newRow("up and out") << "../outside.jpg" << false;
    QTest::newRow("up twice") << "../../x" << false;
    QTest::newRow("absolute") << m_dir.filePath(QStringLiteral("outside.jpg")) << false;
    QTest::newRow("link out of resources") << "resources/link.jpg" << false;
    QTest::newRow("a folder") << "resources/folder.jpg" << false;
}

void TestNativeReader::pictures()
{
    QFETCH(QString, path);
    QFETCH(bool, taken);
    const QByteArray records = "<record><reserved_table_name>book</reserved_table_name><title>A</title><image>" +
                               path.toUtf8() + "</image></record>\n";
    const Reading reading = read(document(records));
    QCOMPARE(reading.items.size(), 1);
    const QString image = reading.items.first().value(QStringLiteral("image"));
    if (taken)
        QCOMPARE(image, QDir::cleanPath(m_folder + QLatin1Char('/') + path));
    else
        QVERIFY2(image.isEmpty(), qPrintable(image));
}

void TestNativeReader::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("xml");

    QTest::newRow("not XML") << QByteArray("id,title\n1,A\n");
    QTest::newRow("unclosed record") << QByteArray("<records><record><title>A</title></records>");
    QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE records [<!ENTITY a \"aaaaaaaaaa\">";
    for (int level = 1; level < 10; ++level)
        bomb += QStringLiteral("<!ENTITY %1 \"%2\">")
                    .arg(QChar('a' + level))
                    .arg(QString(QStringLiteral("&%1;").arg(QChar('a' + level - 1))).repeated(10))
                    .toUtf8();
    bomb += "]><records><record><reserved_table_name>book</reserved_table_name><title>&j;</title></record></records>";
    QTest::newRow("entity bomb") << bomb;
    QTest::newRow("entity opening elements, used 3,000 times")
        << TestSupport::readData(QStringLiteral("xmlmapping/doctype-entity-nesting.xml"));
    QTest::newRow("deep nesting") << QByteArray("<records><record><title>")
                                         .append(QByteArray("<x>").repeated(100000))
                                         .append(QByteArray("</x>").repeated(100000))
                                         .append("</title></record></records>");
}

void TestNativeReader::hostileFiles()
{
    QFETCH(QByteArray, xml);
    const Reading reading = read(xml);
    QVERIFY(!reading.read);
    QVERIFY(reading.items.isEmpty());
    QCOMPARE(reading.messages.size(), 1);
    QVERIFY2(reading.messages.first().contains(QLatin1String(" on line ")), qPrintable(reading.messages.first()));
}

// An entity naming a file is never read: the file declaring it is refused, with its line.
void TestNativeReader::outsideEntityNotFetched()
{
    QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("secret.txt")), "secret words"));
    const QByteArray xml = "<!DOCTYPE records [<!ENTITY x SYSTEM \"" +
                           QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("secret.txt"))).toEncoded() +
                           "\">]><records><record><reserved_table_name>book</reserved_table_name><title>&x;</title>"
                           "<editor>E</editor></record></records>";
    const Reading reading = read(xml);
    QVERIFY(!reading.read);
    QVERIFY(reading.items.isEmpty());
    QCOMPARE(reading.messages, QStringList{QStringLiteral("entity declarations are not allowed on line 1 column 20")});
}

QTEST_MAIN(TestNativeReader)
#include "tst_nativereader.moc"
