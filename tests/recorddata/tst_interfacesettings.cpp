/*
 * Checks settings records through the XML they write and read. Most tests either compare a new
 * record's written lines with a fixed list, or read a short XML text and look at the fields.
 * Others check which fields a reset keeps, and that an FTP password leaves the record only as a
 * keyring reference. Records nested in others are reached through their owner, so the tests also
 * show that such a record exists and has its defaults when the XML does not mention it.
 */
#include "componentpagedataset.h"
#include "ftpsettings.h"
#include "htmlexportsettings.h"
#include "usersettings.h"
#include "xmlexportsettings.h"
#include "xmlobjectmappingmap.h"

#include <QtTest>

// The settings records that "interface.xml" holds beside the layout: publication, folder
// export, the user's web import settings and the statistics pages.
class TestInterfaceSettings : public QObject
{
    Q_OBJECT
private slots:
    void publicationDefaults();
    void publicationWithoutFtpElement();
    void publicationReset();
    void clearPasswordMigrates();
    void passwordSetInMemoryIsNotWritten();
    void exportDefaults();
    void exportReset();
    void userSettingsDefaults();
    void userSettingsRoundTrip();
    void componentPagesKeptAsRead();

private:
    // The child element lines of a record written under the tag, without the outer element.
    static QStringList lines(const XmlObjectMapping &record)
    {
        // The outer tags are part of the result, so index 0 is the opening tag and the first child
        // stands at index 1. Skipping empty parts drops the piece after a final line break, and
        // trimming takes off the indentation, so only content and order are compared.
        QStringList result = record.toXml(QStringLiteral("r"), false, false).split('\n', Qt::SkipEmptyParts);
        for (QString &line : result)
            line = line.trimmed();
        return result;
    }
};

void TestInterfaceSettings::publicationDefaults()
{
    // The list fixes the order of the elements as well as their values. A new field, or one that
    // moves, has to be entered here at its place.
    HtmlExportSettings settings;
    const QStringList expected{
        "<r>",
        "<custom_path_export_html_template val=\"\"/>",
        "<has_custom_template_folder val=\"false\"/>",
        "<selected_filters val=\"\"/>",
        "<sub_folder val=\"tarvisk/\"/>",
        "<custom_local_folder val=\"\"/>",
        "<dropbox_id val=\"\"/>",
        "<type_publication val=\"2\"/>",
        "<ftp_settings class=\"FtpSettings\">",
        "<host val=\"\"/>",
        "<login val=\"\"/>",
        "<password val=\"\"/>",
        "<port val=\"21\"/>",
        "<passive val=\"true\"/>",
        "<folder val=\"\"/>",
        "<viewing_url val=\"\"/>",
        "</ftp_settings>",
        "</r>",
    };
    QCOMPARE(lines(settings), expected);
}

void TestInterfaceSettings::publicationWithoutFtpElement()
{
    HtmlExportSettings settings;
    // The type is 0 because a new record has 2: a value that was never read would show.
    QVERIFY(settings.fromXml(QStringLiteral("<r><sub_folder val=\"site/\"/><type_publication val=\"0\"/></r>"),
                             QStringLiteral("r"), nullptr));
    QCOMPARE(settings.sub_folder, QStringLiteral("site/"));
    QCOMPARE(settings.type_publication, 0);
    // The FTP record must be there with its defaults even though the XML has no element for it.
    QCOMPARE(settings.ftpSettings()->port, 21);
    QVERIFY(settings.ftpSettings()->passive);
}

void TestInterfaceSettings::publicationReset()
{
    HtmlExportSettings settings;
    // Each field checked below first gets a value other than its default, so that a field reset()
    // skips can be told from one it sets back.
    settings.custom_local_folder = QStringLiteral("/srv/site");
    settings.dropbox_id = QStringLiteral("123");
    settings.custom_path_export_html_template = QStringLiteral("/t");
    settings.has_custom_template_folder = true;
    settings.type_publication = 0;
    settings.selected_filters = QStringList{"a", "b"};
    settings.sub_folder = QStringLiteral("x/");
    settings.ftp_settings.host = QStringLiteral("ftp.example.org");
    settings.ftp_settings.port = 2121;
    settings.reset();
    // The local folder, the Dropbox id and the template path outlive a reset. The flag that
    // belongs to the template does not: it goes back to false while the path stays.
    QCOMPARE(settings.custom_local_folder, QStringLiteral("/srv/site"));
    QCOMPARE(settings.dropbox_id, QStringLiteral("123"));
    QCOMPARE(settings.custom_path_export_html_template, QStringLiteral("/t"));
    QVERIFY(!settings.has_custom_template_folder);
    QCOMPARE(settings.type_publication, 2);
    QVERIFY(settings.selected_filters.isEmpty());
    QCOMPARE(settings.sub_folder, QStringLiteral("tarvisk/"));
    // The reset reaches into the nested FTP record too: port 2121 becomes 21 again.
    QVERIFY(settings.ftp_settings.host.isEmpty());
    QCOMPARE(settings.ftp_settings.port, 21);
}

void TestInterfaceSettings::clearPasswordMigrates()
{
    // A file of older versions with the password in clear: read, and written back as the
    // keyring's reference only.
    FtpSettings ftp;
    QVERIFY(ftp.fromXml(QStringLiteral("<r><host val=\"h\"/><password val=\"s3cret&amp;\"/><port val=\"990\"/></r>"),
                        QStringLiteral("r"), nullptr));
    // Must be asked before the record is written, because writing turns the answer to false.
    QVERIFY(ftp.hasClearPassword());
    QCOMPARE(ftp.password(), QStringLiteral("s3cret&"));
    QCOMPARE(ftp.port, 990);
    // Writing does more than produce text: it moves the password to the keyring and ends the
    // record's clear state. A caller that only wants the XML sets this off as well.
    const QString written = ftp.toXml(QStringLiteral("r"), false, false);
    QVERIFY2(!written.contains(QStringLiteral("s3cret")), qPrintable(written));
    QVERIFY(written.contains(QStringLiteral("<password val=\"keyring:")));
    QVERIFY(!ftp.hasClearPassword());
    // The written form and a copy through the XML give the same password.
    FtpSettings reread;
    // Reading the reference looks the password up again, so a record with no link to the first one
    // still finds it.
    QVERIFY(reread.fromXml(written, QStringLiteral("r"), nullptr));
    QVERIFY(!reread.hasClearPassword());
    QCOMPARE(reread.password(), QStringLiteral("s3cret&"));
    FtpSettings copy;
    copy.copyFrom(&ftp);
    QCOMPARE(copy.password(), QStringLiteral("s3cret&"));
    // A working copy's new password leaves the original's alone.
    copy.setPassword(QStringLiteral("changed"));
    QCOMPARE(ftp.password(), QStringLiteral("s3cret&"));
}

void TestInterfaceSettings::passwordSetInMemoryIsNotWritten()
{
    FtpSettings ftp;
    ftp.setPassword(QStringLiteral("typed"));
    // "Clear" describes a password that was read from a file in clear, not one that is merely held
    // in memory.
    QVERIFY(!ftp.hasClearPassword());
    QVERIFY(!ftp.toXml(QStringLiteral("r"), false, false).contains(QStringLiteral("typed")));
    FtpSettings assigned;
    // Assignment must carry over the password that was set in memory, as it does not stand in the
    // XML.
    assigned = ftp;
    QCOMPARE(assigned.password(), QStringLiteral("typed"));
}

void TestInterfaceSettings::exportDefaults()
{
    // Both export switches and "select_all" start as true, which is what a file without these
    // elements gives.
    XmlExportSettings settings;
    const QStringList expected{
        "<r>",
        "<selected_filters val=\"\"/>",
        "<select_all val=\"true\"/>",
        "<output_type val=\"0\"/>",
        "<custom_target val=\"\"/>",
        "<export_images val=\"true\"/>",
        "<export_attachments val=\"true\"/>",
        "</r>",
    };
    QCOMPARE(lines(settings), expected);
}

void TestInterfaceSettings::exportReset()
{
    XmlExportSettings settings;
    // The filters are one text split at blanks, and a blank inside a name is stored as "&nbsp;".
    // The XML reader turns "a&amp;nbsp;b c" into "a&nbsp;b c", the split gives "a&nbsp;b" and "c",
    // and the first becomes "a b".
    QVERIFY(settings.fromXml(QStringLiteral("<r><selected_filters val=\"a&amp;nbsp;b c\"/><select_all val=\"false\"/>"
                                            "<output_type val=\"1\"/><custom_target val=\"/out\"/>"
                                            "<export_images val=\"false\"/></r>"),
                             QStringLiteral("r"), nullptr));
    QCOMPARE(settings.selected_filters, (QStringList{"a b", "c"}));
    QVERIFY(!settings.select_all);
    QCOMPARE(settings.output_type, 1);
    QVERIFY(!settings.export_images);
    // The XML has no element for the attachments, so the default of true remains.
    QVERIFY(settings.export_attachments);
    settings.reset();
    // Comparing the written lines covers all written fields at once. The target folder is cleared
    // as well, unlike the paths that the publication's reset keeps.
    QCOMPARE(lines(settings), lines(XmlExportSettings()));
}

void TestInterfaceSettings::userSettingsDefaults()
{
    UserSettings settings;
    const SearchWidgetSettings *search = settings.searchSettings();
    QCOMPARE(search->country, 225);
    QVERIFY(search->geometry.isNull());
    QCOMPARE(search->viewType, int(SearchWidgetSettings::ListView));
    QVERIFY(search->columnWidths.isEmpty());
    const QStringList written = lines(settings);
    // Index 1 is the line after the opening tag. The element's name and its class differ, and both
    // are part of the file format. value() gives an empty string if the line is absent, so the
    // test fails without a crash.
    QCOMPARE(written.value(1), QStringLiteral("<SearchSettings class=\"SearchWidgetSettings\">"));
}

void TestInterfaceSettings::userSettingsRoundTrip()
{
    UserSettings settings;
    // The changes go through the pointer, so this works only if searchSettings() returns the
    // nested record itself and not a copy. 74 is not the default of 225, so a value lost on the
    // way would show.
    settings.searchSettings()->country = 74;
    settings.searchSettings()->columnWidths = {120, 80};
    UserSettings read;
    QVERIFY(read.fromXml(settings.toXml(QStringLiteral("user_settings"), true, true), QStringLiteral("user_settings"),
                         nullptr));
    QCOMPARE(read.searchSettings()->country, 74);
    QCOMPARE(read.searchSettings()->columnWidths, (QList<int>{120, 80}));
}

void TestInterfaceSettings::componentPagesKeptAsRead()
{
    // The statistics pages are written back exactly as they were read, nested records included.
    const QString pages =
        QStringLiteral("<dyn_component_pages class=\"XmlObjectMappingMap\">"
                       "<map_keys val=\"$default\"/>"
                       "<values><OBJECT class=\"ComponentPageDataSet\"><pages><OBJECT class=\"ComponentPageData\">"
                       "<title val=\"By year\"/><components/></OBJECT></pages><current val=\"0\"/></OBJECT></values>"
                       "</dyn_component_pages>");
    XmlObjectMappingMap map;
    QVERIFY(map.fromXml(pages, QStringLiteral("dyn_component_pages"), nullptr));
    // The class attribute in the XML decides which type is created. The cast gives null both for
    // an absent key and for a record of another type, so one check covers both.
    QVERIFY(qobject_cast<ComponentPageDataSet *>(map.value(QStringLiteral("$default"))));
    const QString again = map.toXml(QStringLiteral("dyn_component_pages"), false, true);
    XmlObjectMappingMap reference;
    QVERIFY(reference.fromXml(again, QStringLiteral("dyn_component_pages"), nullptr));
    // The second writing is compared with the first, not with the text above, so the layout of
    // that text does not matter.
    QCOMPARE(reference.toXml(QStringLiteral("dyn_component_pages"), false, true), again);
    // Records that lost their content would also be written the same way twice, so the nested
    // title, page number and class are looked for by name.
    QVERIFY(again.contains(QStringLiteral("<title val=\"By year\"/>")));
    QVERIFY(again.contains(QStringLiteral("<current val=\"0\"/>")));
    QVERIFY(again.contains(QStringLiteral("class=\"ComponentPageData\"")));
}

QTEST_MAIN(TestInterfaceSettings)
#include "tst_interfacesettings.moc"
