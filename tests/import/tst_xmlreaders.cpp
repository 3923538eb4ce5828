// Every import reader of XML over the same bytes: the classes of encoding (XmlEncodingClasses)
// and the markup that holds what looks like a declaration as text. The gate they share
// (ThirdPartyReaderInterface::checkXml) is asked on its own as well.
#include "deliciouslibraryreader.h"
#include "nativereader.h"
#include "readercollection.h"
#include "xmlencodingclasses.h"
#include "xpediareader.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

// The number of an enumerator indexes readerNames and travels through the int column "reader" of
// both data functions. A new reader therefore takes the same position here and in readerNames, and
// gets rows only once it is in allReaders as well.
enum class Reader { Gate, Native, Pedia, Delicious };
const Reader allReaders[] = {Reader::Gate, Reader::Native, Reader::Pedia, Reader::Delicious};
const char *const readerNames[] = {"gate", "export folder", "Pedia bundle", "Delicious Library"};

// One item of the reader's format, its title the value: a document type with the subset before
// it (none when null), the markup in the content beside the title.
QString documentOf(Reader reader, const QString &subset, const QString &value, const QString &markup = QString())
{
    // A null subset gives the prologue the format has by default, while an empty one would still
    // write a document type with empty brackets: isNull() tells the two apart where isEmpty()
    // would not.
    const auto type = [&](const char *root, const char *otherwise) {
        return subset.isNull() ? QString::fromLatin1(otherwise)
                               : QStringLiteral("<!DOCTYPE %1 [%2]>").arg(QLatin1String(root), subset);
    };
    switch (reader) {
    case Reader::Gate:
    case Reader::Native:
        // One call of arg() fills both places in a single pass, so a "%2" inside the markup would
        // not be taken for the title's place. The call binds to the literal before the "+" and
        // leaves the document type alone.
        return type("records", "") + QStringLiteral("<records><record><reserved_thematic>book</reserved_thematic>%1"
                                                    "<title>%2</title></record></records>")
                                         .arg(markup, value);
    case Reader::Pedia:
        // Without a subset the property list still carries a document type with a public
        // identifier, so the rows that must read also show that a document type alone is no ground
        // for refusal.
        return type("plist", "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">") +
               QStringLiteral("<plist version=\"1.0\"><dict><key>1</key><dict><key>title</key><string>%1%2</string>"
                              "</dict></dict></plist>")
                   .arg(value, markup);
    case Reader::Delicious:
        // The title is an attribute here, so "&t;" becomes a reference inside an attribute value.
        // The markup goes into the notes because an attribute value can't hold comments, sections
        // or elements.
        return type("library", "") +
               QStringLiteral("<library><items><book title=\"%1\"><notes>%2</notes></book></items></library>")
                   .arg(value, markup);
    }
    return QString();
}

// The defaults stand for a refusal without a message, a result that neither test accepts.
struct Reading {
    bool read = false;
    QString title;
    QStringList messages;
};

} // namespace

class TestXmlReaders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void encodingClasses_data();
    void encodingClasses();
    void markup_data();
    void markup();

private:
    Reading read(Reader reader, const QByteArray &bytes);

    // Built once in initTestCase and shared by all rows. The readers made in read() are given its
    // proxy and are destroyed when read() returns, well before the collection.
    std::unique_ptr<ReaderCollection> m_collection;
    QTemporaryDir m_dir;
};

void TestXmlReaders::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    m_collection = std::make_unique<ReaderCollection>();
    m_collection->addMask(QStringLiteral("books"), QStringLiteral("book"), {QStringLiteral("title:text")});
    QVERIFY(m_collection->load());
}

// The gate is asked directly on the bytes. The other readers get them as a file at a path of their
// own format, then go through setFileName and, if that accepts, readItems.
Reading TestXmlReaders::read(Reader reader, const QByteArray &bytes)
{
    Reading reading;
    if (reader == Reader::Gate) {
        QString error;
        qint64 line = 0;
        qint64 column = 0;
        reading.read = ThirdPartyReaderInterface::checkXml(bytes, &error, &line, &column);
        // The gate hands back the parts of an error instead of sending a signal. Putting them
        // through parseErrorText gives the same form of text as the readers' messages, so the
        // tests check both in one way.
        if (!reading.read)
            reading.messages << ThirdPartyReaderInterface::parseErrorText(error, line, column);
        return reading;
    }
    std::unique_ptr<ThirdPartyReaderInterface> instance;
    QString path;
    QString file;
    if (reader == Reader::Native) {
        instance = std::make_unique<NativeReader>();
        path = file = m_dir.filePath(QStringLiteral("Books.tarvisk_extract/data.xml"));
    } else if (reader == Reader::Pedia) {
        instance = std::make_unique<XPediaReader>();
        // The only format whose path differs from the file written: the reader is given the
        // bundle's folder, and the bytes go to "info.xml" inside it.
        path = m_dir.filePath(QStringLiteral("Books.bookpedia"));
        file = path + QStringLiteral("/info.xml");
    } else {
        instance = std::make_unique<DeliciousLibraryReader>();
        path = file = m_dir.filePath(QStringLiteral("Library Media Data.xml"));
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    // A failed write returns no message, and the tests want exactly one for a refusal, so a disk
    // error can't pass for a document refused.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        return reading;
    // Closing flushes what QFile still buffers; otherwise the reader could open a file that is
    // short or empty.
    out.close();
    // The spy has to exist before setFileName, which is where a refusal is reported.
    QSignalSpy messages(instance.get(), &ThirdPartyReaderInterface::message);
    instance->setGuiProxy(m_collection->proxy());
    reading.read = instance->setFileName(path);
    if (reading.read) {
        // value(0) on an empty list gives an empty hash, so a reader that finds no item yields an
        // empty title and a failed comparison, not an access out of range.
        const QList<QHash<QString, QString>> items = instance->readItems();
        reading.title = items.value(0).value(QStringLiteral("title"));
    }
    for (const QList<QVariant> &arguments : qAsConst(messages))
        reading.messages << arguments.first().toString();
    return reading;
}

void TestXmlReaders::encodingClasses_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("declaring");
    QTest::addColumn<bool>("read");
    // Both accented letters lie outside ASCII, so bytes decoded with the wrong encoding don't give
    // this title back.
    const QString title = QStringLiteral("\u00c9t\u00e9");
    const QString entity = QStringLiteral("<!ENTITY t \"expanded\">");
    for (const XmlEncodingClasses::Class &kind : XmlEncodingClasses::classes()) {
        for (Reader reader : allReaders) {
            // Both documents are put through the same encoding class. They differ in the subset
            // and in the title, which is "&t;" in the second, so its refusal can be tested even
            // for a class that reads.
            QTest::addRow("%s: %s", readerNames[int(reader)], kind.name)
                << int(reader) << kind.bytes(documentOf(reader, QString(), title))
                << kind.bytes(documentOf(reader, entity, QStringLiteral("&t;"))) << kind.read;
        }
    }
}

// Each reader takes the bytes its parser reads as they are written, with their title whole, and
// refuses, with a line to the log, the others and every one that declares an entity.
void TestXmlReaders::encodingClasses()
{
    QFETCH(int, reader);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, declaring);
    QFETCH(bool, read);
    // The fetched bool "read" hides the method of that name, hence "this->".
    const Reading reading = this->read(Reader(reader), bytes);
    QCOMPARE(reading.read, read);
    if (read && Reader(reader) != Reader::Gate)
        QCOMPARE(reading.title, QStringLiteral("\u00c9t\u00e9"));
    if (!read) {
        QCOMPARE(reading.messages.size(), 1);
        // documentOf writes no line feed, so the position of the fault is expected on the first
        // line.
        QVERIFY2(reading.messages.first().contains(QLatin1String(" on line 1 column ")),
                 qPrintable(reading.messages.first()));
    }
    // Refused whatever the class: by its encoding where "read" is false, by its entity where it is
    // true. A title shown on failure would tell whether the entity was expanded.
    const Reading declared = this->read(Reader(reader), declaring);
    QVERIFY2(!declared.read, qPrintable(declared.title));
    QCOMPARE(declared.messages.size(), 1);
}

void TestXmlReaders::markup_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<QString>("document");
    // Empty when the document reads.
    QTest::addColumn<QString>("refusal");
    const QString title = QStringLiteral("\u00c9t\u00e9");
    const QString declaration = QStringLiteral("entity declarations are not allowed");
    // The loop runs up to and including the bound, which makes one attribute too many: a bound of
    // 3 would give a0, a1, a2 and a3. The numbers keep the names distinct, as a repeated attribute
    // is an error of its own in XML.
    QString attributes = QStringLiteral("<x");
    for (int i = 0; i <= ThirdPartyReaderInterface::maximumXmlAttributes; ++i)
        attributes += QStringLiteral(" a%1=\"\"").arg(i);
    attributes += QStringLiteral("/>");
    const QString tooMany =
        QStringLiteral("an element with more than %1 attributes").arg(ThirdPartyReaderInterface::maximumXmlAttributes);
    for (Reader reader : allReaders) {
        const char *name = readerNames[int(reader)];
        const auto content = [&](const QString &markup) { return documentOf(reader, QString(), title, markup); };
        const auto subset = [&](const QString &declarations, const QString &value, const QString &markup = QString()) {
            return documentOf(reader, declarations, value, markup);
        };
        // The ">" is the comment's first character, not its end. A search for "-->" that began
        // inside the opening mark would find one at once and take the declaration for a real one.
        QTest::addRow("%s: comment opened by <!-->", name)
            << int(reader) << content("<!--> <!ENTITY x \"y\"> -->") << QString();
        // The same trap one character further: "->" is content, and the end mark must not borrow a
        // hyphen from the opening.
        QTest::addRow("%s: comment opened by <!--->", name)
            << int(reader) << content("<!---> <!ENTITY x \"y\"> -->") << QString();
        QTest::addRow("%s: comment holding <!ENTITY", name)
            << int(reader) << content("<!-- <!ENTITY x \"y\"> -->") << QString();
        QTest::addRow("%s: section holding <!ENTITY", name)
            << int(reader) << content("<![CDATA[<!ENTITY x \"y\">]]>") << QString();
        QTest::addRow("%s: instructions holding <!ENTITY", name)
            << int(reader) << content("<?x?><?y <!ENTITY x \"y\"> ?>") << QString();
        QTest::addRow("%s: comment opened by <!--> in the document type", name)
            << int(reader) << subset("<!--> <!ENTITY x \"y\"> -->", title) << QString();
        // Ended at its opening, the comment would leave a quote that hides the declaration.
        QTest::addRow("%s: declaration between comments opened by <!--> holding quotes", name)
            << int(reader) << subset("<!--> ' --><!ENTITY t \"expanded\"><!-- ' -->", QStringLiteral("&t;"))
            << declaration;
        // The attribute bound is kept whatever a comment holds before the element.
        QTest::addRow("%s: quote in a comment of the document type, then too many attributes", name)
            << int(reader) << subset("<!-- ' -->", title, attributes) << tooMany;
        // If the comment were taken to end at its opening, "<?" would start an instruction that is
        // never closed, and the attributes behind it would go uncounted.
        QTest::addRow("%s: comment opened by <!--> holding <?, then too many attributes", name)
            << int(reader) << content("<!--> <? -->" + attributes) << tooMany;
    }
}

// What a comment, an instruction or a section holds is text to every reader, up to the first end
// mark past its opening.
void TestXmlReaders::markup()
{
    QFETCH(int, reader);
    QFETCH(QString, document);
    QFETCH(QString, refusal);
    // The documents carry no XML declaration, so UTF-8 is the encoding a parser assumes for them.
    const Reading reading = this->read(Reader(reader), document.toUtf8());
    QCOMPARE(reading.read, refusal.isEmpty());
    if (refusal.isEmpty()) {
        if (Reader(reader) != Reader::Gate)
            QCOMPARE(reading.title, QStringLiteral("\u00c9t\u00e9"));
    } else {
        QCOMPARE(reading.messages.size(), 1);
        // Only the reason is compared, as the position depends on the markup each format puts
        // before the fault.
        QVERIFY2(reading.messages.first().startsWith(refusal + QLatin1String(" on line ")),
                 qPrintable(reading.messages.first()));
    }
}

QTEST_MAIN(TestXmlReaders)
#include "tst_xmlreaders.moc"
