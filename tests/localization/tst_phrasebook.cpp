#include "dialoganswerer.h"
#include "failingdevice.h"
#include "phrasebook.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Phrase book files: the written text, what reading makes of it and of files others write,
// hostile files ending in one parse message, and writes that fail.
class TestPhraseBook : public QObject
{
    Q_OBJECT
private slots:
    void writtenText_data();
    void writtenText();
    void roundTrip();
    void reading_data();
    void reading();
    void unreadable();
    void hostile_data();
    void hostile();
    void longLine();
    void failedWrites();

private:
    QString write(const QString &name, const QByteArray &content);
    QTemporaryDir m_dir;
};

Q_DECLARE_METATYPE(QList<Phrase>)

namespace
{

QByteArray savedText(const PhraseBook &book, const QString &name)
{
    if (!book.save(name))
        return QByteArray("(not saved)");
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

PhraseBook bookOf(const QList<Phrase> &phrases)
{
    PhraseBook book;
    book.setPhrases(phrases);
    return book;
}

const QByteArray twoPhrases = "<!DOCTYPE QPH><QPH>\n<phrase>\n    <source>Open</source>\n    <target>Ouvrir</target>\n"
                              "</phrase>\n<phrase>\n    <source>Close</source>\n    <target>Fermer</target>\n"
                              "</phrase>\n</QPH>\n";

} // namespace

QString TestPhraseBook::write(const QString &name, const QByteArray &content)
{
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return file.fileName();
}

void TestPhraseBook::writtenText_data()
{
    QTest::addColumn<QList<Phrase>>("phrases");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QList<Phrase>{} << QByteArray("<!DOCTYPE QPH><QPH>\n</QPH>\n");
    QTest::newRow("with and without definition")
        << QList<Phrase>{Phrase("Open", "Ouvrir", "menu entry", 4), Phrase("Close", "Fermer", QString())}
        << QByteArray("<!DOCTYPE QPH><QPH>\n<phrase>\n    <source>Open</source>\n    <target>Ouvrir</target>\n"
                      "    <definition>menu entry</definition>\n</phrase>\n<phrase>\n    <source>Close</source>\n"
                      "    <target>Fermer</target>\n</phrase>\n</QPH>\n");
    QTest::newRow("escaped") << QList<Phrase>{Phrase("Save & \"close\"", "<b>'x'</b>", QString())}
                             << QByteArray(
                                    "<!DOCTYPE QPH><QPH>\n<phrase>\n    <source>Save &amp; &quot;close&quot;</source>\n"
                                    "    <target>&lt;b&gt;&apos;x&apos;&lt;/b&gt;</target>\n</phrase>\n</QPH>\n");
    QTest::newRow("non-ASCII as UTF-8")
        << QList<Phrase>{Phrase(QStringLiteral("Caf\u00e9"), QStringLiteral("\u041a\u0430\u0444\u0435"), QString())}
        << QByteArray("<!DOCTYPE QPH><QPH>\n<phrase>\n    <source>Caf\xc3\xa9</source>\n"
                      "    <target>\xd0\x9a\xd0\xb0\xd1\x84\xd0\xb5</target>\n</phrase>\n</QPH>\n");
    // A control character would make the whole file unreadable: it is left out.
    QTest::newRow("control character")
        << QList<Phrase>{Phrase(QStringLiteral("a\x01z"), QStringLiteral("x\ty"), QString())}
        << QByteArray("<!DOCTYPE QPH><QPH>\n<phrase>\n    <source>az</source>\n    <target>x\ty</target>\n"
                      "</phrase>\n</QPH>\n");
}

void TestPhraseBook::writtenText()
{
    QFETCH(QList<Phrase>, phrases);
    QFETCH(QByteArray, text);
    const QString name = m_dir.filePath(QStringLiteral("written.qph"));
    QCOMPARE(savedText(bookOf(phrases), name), text);
    PhraseBook read;
    QVERIFY(read.load(name));
}

void TestPhraseBook::roundTrip()
{
    const QList<Phrase> phrases{Phrase("Save & close", "Enregistrer & fermer", QString(), 3),
                                Phrase(QStringLiteral("\u65e5\u672c"), QStringLiteral("Japon"), "country"),
                                Phrase("  two  spaces ", "line\nend", "<tag>")};
    const QString name = m_dir.filePath(QStringLiteral("round.qph"));
    QVERIFY(bookOf(phrases).save(name));
    DialogAnswerer answerer;
    PhraseBook read;
    QVERIFY(read.load(name));
    QVERIFY(answerer.messages().isEmpty());
    // Equal: the number is not part of a phrase's identity.
    QCOMPARE(read.phrases(), phrases);
    for (const Phrase &phrase : read.phrases())
        QCOMPARE(phrase.number, -1);
    QCOMPARE(read.fileName(), name);
    QCOMPARE(read.fileTitle(), QStringLiteral("round.qph"));
}

void TestPhraseBook::reading_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<Phrase>>("phrases");
    QTest::newRow("no target") << QByteArray("<!DOCTYPE QPH><QPH><phrase><source>A</source></phrase></QPH>")
                               << QList<Phrase>{Phrase("A", QString(), QString())};
    QTest::newRow("other elements and stray text")
        << QByteArray("<?xml version=\"1.0\"?><QPH>stray<note>n</note><phrase><source>A</source><x:y>q</x:y>"
                      "<target>B</target><definition>D</definition></phrase></QPH>")
        << QList<Phrase>{Phrase("A", "B", "D")};
    QTest::newRow("fields of the previous phrase do not carry over")
        << QByteArray("<QPH><phrase><source>A</source><target>B</target><definition>D</definition></phrase>"
                      "<phrase><source>C</source></phrase></QPH>")
        << QList<Phrase>{Phrase("A", "B", "D"), Phrase("C", QString(), QString())};
}

void TestPhraseBook::reading()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<Phrase>, phrases);
    PhraseBook book;
    QVERIFY(book.load(write(QStringLiteral("reading.qph"), content)));
    QCOMPARE(book.phrases(), phrases);
}

void TestPhraseBook::unreadable()
{
    // A file that cannot be opened keeps the phrases; the path is the new one.
    PhraseBook book = bookOf({Phrase("A", "B", QString())});
    DialogAnswerer answerer;
    QVERIFY(!book.load(m_dir.filePath(QStringLiteral("missing.qph"))));
    QCOMPARE(book.phrases().size(), 1);
    QCOMPARE(book.fileTitle(), QStringLiteral("missing.qph"));
    QVERIFY(answerer.messages().isEmpty());
}

void TestPhraseBook::hostile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("truncated") << twoPhrases.left(twoPhrases.indexOf("<source>Close") + 10);
    QTest::newRow("binary") << QByteArray("\x1f\x8b\x08\x00\xff\xfe\x00\x01PK\x03\x04", 12);
    QByteArray withNul = twoPhrases;
    withNul[withNul.indexOf("Ouvrir")] = '\0';
    QTest::newRow("NUL byte") << withNul;
    QTest::newRow("entity bomb") << QByteArray("<!DOCTYPE QPH [<!ENTITY a \"aaaaaaaaaa\">"
                                               "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                               "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                                               "<QPH><phrase><source>&c;</source></phrase></QPH>");
    QTest::newRow("external entity") << QByteArray("<!DOCTYPE QPH [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                                   "<QPH><phrase><source>&x;</source></phrase></QPH>");
    QTest::newRow("deep nesting") << "<QPH>" + QByteArray("<phrase>").repeated(100000);
    QTest::newRow("entity opening elements, used 3,000 times")
        << TestSupport::readData(QStringLiteral("xmlmapping/doctype-entity-nesting.xml"));
}

void TestPhraseBook::hostile()
{
    QFETCH(QByteArray, content);
    PhraseBook book = bookOf({Phrase("kept before", "x", QString())});
    DialogAnswerer answerer;
    QVERIFY(!book.load(write(QStringLiteral("hostile.qph"), content)));
    QCOMPARE(answerer.messages().size(), 1);
    QVERIFY2(answerer.messageTexts().first().startsWith(QLatin1String("Parse error at line ")),
             qPrintable(answerer.messageTexts().first()));
    QVERIFY(book.phrases().isEmpty());
}

void TestPhraseBook::longLine()
{
    const QString name = write(QStringLiteral("long.qph"), "<QPH><phrase><source>" + QByteArray(50 * 1024 * 1024, 'w') +
                                                               "</source><target>t</target></phrase></QPH>");
    DialogAnswerer answerer;
    PhraseBook book;
    QVERIFY(book.load(name));
    QCOMPARE(book.phrases().first().source.size(), 50 * 1024 * 1024);
    QVERIFY(answerer.messages().isEmpty());
}

void TestPhraseBook::failedWrites()
{
    QList<Phrase> phrases;
    for (int i = 0; i < 200; ++i)
        phrases.append(Phrase(QString::number(i), QStringLiteral("a translation"), QString()));
    const PhraseBook book = bookOf(phrases);
    FailingDevice device(100);
    QVERIFY(device.open(QIODevice::WriteOnly));
    QVERIFY(!book.save(&device));

    const QString name = write(QStringLiteral("kept.qph"), twoPhrases);
    {
        TestSupport::FileSizeLimit limit(4096);
        QVERIFY(limit.isActive());
        QVERIFY(!book.save(name));
    }
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), twoPhrases);
}

QTEST_MAIN(TestPhraseBook)
#include "tst_phrasebook.moc"
