#include "collectionspacedata.h"
#include "testsupport.h"
#include "viewsplitterdisplaydata.h"
#include "workspacefixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The root record of a collection, "interface.xml".
class TestCollectionSpaceData : public QObject
{
    Q_OBJECT
private slots:
    void keysInOrder();
    void identityFilledOnReading();
    void identityKept();
    void clearKeepsObjects();
    void refusedFiles_data();
    void refusedFiles();
};

void TestCollectionSpaceData::keysInOrder()
{
    CollectionSpaceData data;
    data.reset();
    QStringList children;
    const QString xml = data.toXml(CollectionSpaceData::rootTag(), false, false);
    QDomDocument document;
    QVERIFY(document.setContent(xml));
    for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        children << child.tagName() + QLatin1Char(' ') + child.attribute(QStringLiteral("class"));
    const QStringList expected{
        "date_creation ",
        "uuid ",
        "layout GUI_collection",
        "database DBData",
        "user_settings UserSettings",
        "view_splitter_display_data_container XmlObjectMappingMap",
        "dyn_component_pages XmlObjectMappingMap",
        "publication_settings HtmlExportSettings",
        "xml_settings XmlExportSettings",
        "native_import_file_path ",
        "gui_localization_settings GuiLocalizationSettings",
    };
    QCOMPARE(children, expected);
}

void TestCollectionSpaceData::identityFilledOnReading()
{
    CollectionSpaceData data;
    data.reset();
    QVERIFY(data.fromXml(QStringLiteral("<collection><native_import_file_path val=\"/in\"/></collection>"),
                         CollectionSpaceData::rootTag(), nullptr));
    QVERIFY(data.creationDate().isValid());
    QVERIFY(qAbs(data.creationDate().secsTo(QDateTime::currentDateTime())) < 60);
    QVERIFY(QRegularExpression(QStringLiteral("^\\{[0-9a-f-]{36}\\}$")).match(data.uuid()).hasMatch());
    QCOMPARE(data.nativeImportFilePath(), QStringLiteral("/in"));

    // Saved and read again: the same date and identifier.
    CollectionSpaceData again;
    again.reset();
    QVERIFY(again.fromXml(data.toXml(CollectionSpaceData::rootTag(), true, false), CollectionSpaceData::rootTag(),
                          nullptr));
    QCOMPARE(again.uuid(), data.uuid());
    QCOMPARE(again.creationDate().toSecsSinceEpoch(), data.creationDate().toSecsSinceEpoch());
}

void TestCollectionSpaceData::identityKept()
{
    CollectionSpaceData data;
    data.reset();
    QVERIFY(data.fromXml(QStringLiteral("<collection><date_creation val=\"2011-05-06T07:08:09\"/>"
                                        "<uuid val=\"{kept}\"/></collection>"),
                         CollectionSpaceData::rootTag(), nullptr));
    QCOMPARE(data.uuid(), QStringLiteral("{kept}"));
    QCOMPARE(data.creationDate().date(), QDate(2011, 5, 6));
}

void TestCollectionSpaceData::clearKeepsObjects()
{
    CollectionSpaceData data;
    data.reset();
    WorkspaceFixture::fillLayout(data.layout());
    data.database()->sqlRequestLimit = 50;
    data.viewStates()->insert(QStringLiteral("all"), new ViewSplitterDisplayData);
    data.userSettings()->searchSettings()->country = 74;
    data.publicationSettings()->custom_local_folder = QStringLiteral("/site");
    data.xmlExportSettings()->output_type = 1;
    data.localizationSettings()->setDefaultLanguage(QStringLiteral("fr"));
    data.setUuid(QStringLiteral("{x}"));
    data.setCreationDate(QDateTime::currentDateTime());
    GUI_collection *layout = data.layout();
    DBData *database = data.database();

    data.clear();
    QCOMPARE(data.layout(), layout);
    QCOMPARE(data.database(), database);
    QVERIFY(data.layout()->centralPanel()->panels().isEmpty());
    QCOMPARE(data.layout()->currentGuiElementId(), QString());
    QCOMPARE(data.database()->sqlRequestLimit, -1);
    QVERIFY(data.viewStates()->keys().isEmpty());
    QVERIFY(!data.creationDate().isValid());
    QVERIFY(data.uuid().isEmpty());
    QCOMPARE(data.userSettings()->searchSettings()->country, 225);
    QVERIFY(data.publicationSettings()->custom_local_folder.isEmpty());
    QCOMPARE(data.xmlExportSettings()->output_type, 0);
    QCOMPARE(data.localizationSettings()->defaultLanguage(), QStringLiteral("en"));
}

void TestCollectionSpaceData::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("content");

    const QByteArray whole = QByteArray("<?xml version=\"1.0\"?>\n<collection><uuid val=\"{a}\"/>"
                                        "<native_import_file_path val=\"/in\"/></collection>\n");
    QTest::newRow("cut in half") << whole.left(whole.size() / 2);
    QTest::newRow("another root") << QByteArray("<interface><uuid val=\"{a}\"/></interface>");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("entity opening elements, used 3,000 times")
        << TestSupport::readData(QStringLiteral("xmlmapping/doctype-entity-nesting.xml"));
}

void TestCollectionSpaceData::refusedFiles()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("interface.xml"));
    QVERIFY(WorkspaceFixture::writeFile(path, content));
    CollectionSpaceData data;
    data.reset();
    QString error;
    QVERIFY(!data.loadFile(path, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(data.nativeImportFilePath().isEmpty());
}

QTEST_MAIN(TestCollectionSpaceData)
#include "tst_collectionspacedata.moc"
