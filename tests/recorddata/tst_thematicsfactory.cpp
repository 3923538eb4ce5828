#include "thematicsfactory.h"

#include <QtTest>

class TestThematicsFactory : public QObject
{
    Q_OBJECT
private slots:
    void codesInOrder();
    void label_data();
    void label();
};

void TestThematicsFactory::codesInOrder()
{
    const QStringList expected{"book",
                               "comics",
                               "comics-magazine",
                               "pop_collectible",
                               "music",
                               "videogame",
                               "video",
                               "numismatic-coin",
                               "numismatic-banknote",
                               "philately-stamp",
                               "wine",
                               "phonecard",
                               "promotional_item",
                               "postcard",
                               "perfume"};
    QCOMPARE(ThematicsFactory::thematics(), expected);
}

void TestThematicsFactory::label_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label");

    // Without a catalogue the label is the code with a capital first letter.
    QTest::newRow("plain") << "book"
                           << "Book";
    QTest::newRow("hyphen kept") << "comics-magazine"
                                 << "Comics-magazine";
    QTest::newRow("underscore kept") << "pop_collectible"
                                     << "Pop_collectible";
    QTest::newRow("lower-cased first") << "WINE"
                                       << "Wine";
    QTest::newRow("accented code read from a file")
        << QStringLiteral("Th\u00e9matique") << QStringLiteral("Th\u00e9matique");
    QTest::newRow("empty") << ""
                           << "";
}

void TestThematicsFactory::label()
{
    QFETCH(QString, code);
    QTEST(ThematicsFactory::thematicLabel(code), "label");
}

QTEST_MAIN(TestThematicsFactory)
#include "tst_thematicsfactory.moc"
