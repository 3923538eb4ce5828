/*
 * Checks the record of a mask's HTML export: two lists of field names, two switches for attached
 * files and images, and a publication id. The tests cover what a new record writes, what a stored
 * file gives, what a copy changes and how the id is renewed. Each test makes its own record, so
 * they share no state.
 */
#include "maskhtmexportsettings.h"
#include "testsupport.h"

#include <QDomDocument>
#include <QtTest>

class TestMaskHtmExportSettings : public QObject
{
    Q_OBJECT
private slots:
    void defaultsAsWritten();
    void fixture();
    void roundTripLosesOnlyEmptyNames();
    void publishIdIsRenewed();
};

void TestMaskHtmExportSettings::defaultsAsWritten()
{
    const MaskHtmExportSettings settings;
    QDomDocument document;
    QVERIFY(document.setContent(settings.toXml(QStringLiteral("dump"), true, false)));
    QStringList written;
    // Collects the children as "tag=value" in document order, so the comparison fixes names, order
    // and values but not the layout of the XML.
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        written.append(child.tagName() + QLatin1Char('=') + child.attribute(QStringLiteral("val")));
    // The id is written empty: a record has none until generatePublishId() is called.
    QCOMPARE(written, (QStringList{QStringLiteral("result_field_names="), QStringLiteral("detailed_field_names="),
                                   QStringLiteral("publish_attached_files=false"),
                                   QStringLiteral("publish_attached_images=false"), QStringLiteral("publish_id=")}));
}

void TestMaskHtmExportSettings::fixture()
{
    MaskHtmExportSettings settings;
    QString error;
    QVERIFY2(settings.loadFromFile(TestSupport::dataPath(QStringLiteral("recorddata/html-export-settings.xml")),
                                   QStringLiteral("dump"), &error),
             qPrintable(error));
    QCOMPARE(settings.result_field_names, (QStringList{QStringLiteral("title"), QStringLiteral("author")}));
    // "cover art" holds a blank and must come back as one name, not as two.
    QCOMPARE(
        settings.detailed_field_names,
        (QStringList{QStringLiteral("title"), QStringLiteral("reserved_date_creation"), QStringLiteral("cover art")}));
    QCOMPARE(settings.publish_attached_files, true);
    QCOMPARE(settings.publish_attached_images, true);
    QCOMPARE(settings.publishId(), QStringLiteral("3k9x1612161230451"));
}

void TestMaskHtmExportSettings::roundTripLosesOnlyEmptyNames()
{
    MaskHtmExportSettings settings;
    // Both lists contain an empty name, once at the front and once in the middle. "second field"
    // adds a blank and "b&c" an ampersand, which must both survive.
    settings.result_field_names = QStringList{QString(), QStringLiteral("second field")};
    settings.detailed_field_names = QStringList{QStringLiteral("a"), QString(), QStringLiteral("b&c")};
    settings.publish_attached_images = true;
    settings.publish_id = QStringLiteral("id");

    MaskHtmExportSettings read;
    // Copying drops the empty names and the later ones move up: "second field" goes from index 1
    // to index 0. Code that remembers a position in these lists cannot rely on it after a copy.
    read.copyFrom(&settings);
    QCOMPARE(read.result_field_names, QStringList{QStringLiteral("second field")});
    QCOMPARE(read.detailed_field_names, (QStringList{QStringLiteral("a"), QStringLiteral("b&c")}));
    QCOMPARE(read.publish_attached_files, false);
    QCOMPARE(read.publish_attached_images, true);
    QCOMPARE(read.publishId(), QStringLiteral("id"));
}

void TestMaskHtmExportSettings::publishIdIsRenewed()
{
    MaskHtmExportSettings settings;
    settings.generatePublishId();
    const QString first = settings.publishId();
    QVERIFY(!first.isEmpty());
    // Without the pause both ids could be made within the same millisecond and end alike.
    QTest::qWait(5); // the id ends in a millisecond time stamp
    settings.generatePublishId();
    QVERIFY(settings.publishId() != first);
    // For a record that is not const, publishId() returns a reference to the field, so assigning
    // to the result changes the record.
    settings.publishId() = QStringLiteral("set");
    QCOMPARE(settings.publish_id, QStringLiteral("set"));
}

QTEST_MAIN(TestMaskHtmExportSettings)
#include "tst_maskhtmexportsettings.moc"
