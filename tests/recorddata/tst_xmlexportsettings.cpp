// Where a collection's export folder goes: the custom target when it names a folder, else
// the documents folder, always cleaned and named after the collection with the export suffix.
#include "xmlexportsettings.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestXmlExportSettings : public QObject
{
    Q_OBJECT

private slots:
    void targetFolderPath_data();
    void targetFolderPath();
    void defaults();
};

void TestXmlExportSettings::targetFolderPath_data()
{
    QTest::addColumn<QString>("customTarget"); // "<tmp>" stands for an existing folder
    QTest::addColumn<bool>("inDocuments");

    QTest::newRow("empty") << "" << true;
    // A custom target counts only if it exists as a folder when asked; this one was never made, so
    // the documents folder is used.
    QTest::newRow("vanished") << "<tmp>/gone" << true;
    QTest::newRow("existing") << "<tmp>" << false;
    QTest::newRow("trailing separator") << "<tmp>/" << false;
    // Cleans to the sub folder that the test creates, with single separators throughout.
    QTest::newRow("doubled separators") << "<tmp>//sub//" << false;
    QTest::newRow("a file, not a folder") << "<tmp>/file" << true;
}

void TestXmlExportSettings::targetFolderPath()
{
    QFETCH(QString, customTarget);
    QFETCH(bool, inDocuments);
    // A new folder for each row, deleted at its end. Its path is known just here, hence the
    // placeholder in the rows.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QFile file(dir.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    XmlExportSettings settings;
    settings.custom_target = QString(customTarget).replace(QLatin1String("<tmp>"), dir.path());
    const QString base = inDocuments ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                     : QDir::cleanPath(settings.custom_target);
    const QString expected = QDir::toNativeSeparators(base + QStringLiteral("/Books.tarvisk_extract"));
    QCOMPARE(settings.targetFolderPath(QStringLiteral("Books")), expected);
    // The path is only worked out, not created. A folder of that name left in the real documents
    // folder would fail this too.
    QVERIFY(!QFileInfo::exists(expected));
    QCOMPARE(XmlExportSettings::extractFolderSuffix(), QStringLiteral(".tarvisk_extract"));
}

// A collection whose "interface.xml" had no "xml_settings" keeps these.
void TestXmlExportSettings::defaults()
{
    XmlExportSettings settings;
    // These three get values other than the defaults, so that a field reset() passes over is
    // noticed.
    settings.select_all = false;
    settings.output_type = XmlExportSettings::CSV;
    settings.custom_target = QStringLiteral("/x");
    settings.reset();
    QVERIFY(settings.select_all);
    // output_type is a plain int, and QCOMPARE wants the same type on both sides.
    QCOMPARE(settings.output_type, int(XmlExportSettings::Xml));
    QVERIFY(settings.custom_target.isEmpty());
    QVERIFY(settings.export_images && settings.export_attachments);
    QVERIFY(settings.selected_filters.isEmpty());
}

// Paths and settings need no window system, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestXmlExportSettings)
#include "tst_xmlexportsettings.moc"
