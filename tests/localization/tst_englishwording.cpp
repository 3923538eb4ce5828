#include "applicationsettings.h"

#include <QFile>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

// What English users read: the source texts are the catalogues' keys and keep their spelling;
// the shipped English catalogue gives the wording users see.
class TestEnglishWording : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void corrected_data();
    void corrected();
    void noMisspellingShown();

private:
    struct Message {
        QString context;
        QString source;
        QString comment;
    };
    QString shown(const Message &message) const;

    QTranslator m_english;
    QList<Message> m_messages;
};

void TestEnglishWording::initTestCase()
{
    const QString languages = ApplicationSettings::instance()->dataFolderPath() + QStringLiteral("languages/");
    QVERIFY(m_english.load(languages + QStringLiteral("tarvisk_en.qm")));
    // Every message the catalogue's source names.
    QFile source(languages + QStringLiteral("references/tarvisk_en.ts"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&source);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("message"))
            m_messages << message;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            message = {context, QString(), QString()};
        else if (xml.name() == QLatin1String("source"))
            message.source = xml.readElementText();
        else if (xml.name() == QLatin1String("comment"))
            message.comment = xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(m_messages.size() > 100);
}

QString TestEnglishWording::shown(const Message &message) const
{
    const QString translated =
        m_english.translate(qPrintable(message.context), message.source.toUtf8().constData(),
                            message.comment.isEmpty() ? nullptr : message.comment.toUtf8().constData());
    return translated.isEmpty() ? message.source : translated;
}

void TestEnglishWording::corrected_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("english");

    QTest::newRow("translations exported") << "CSVTranslator"
                                           << "Sucessfully export the translations."
                                           << "Successfully exported the translations.";
    QTest::newRow("translations imported") << "Translator"
                                           << "Sucessfully import the translations."
                                           << "Successfully imported the translations.";
    QTest::newRow("backup done") << "UIBackupManager"
                                 << "Backup succesfully done."
                                 << "Backup successfully done.";
    QTest::newRow("export done") << "XmlExportDialog"
                                 << "Export finished succefully"
                                 << "Export finished successfully";
    QTest::newRow("collection name")
        << "NewCollectionNameDialog"
        << "Choose a name for your collection.\nThe collection name should be at least %1 characters long and not "
           "contains characteres $ and ~."
        << "Choose a name for your collection.\nThe collection name should be at least %1 character(s) long and "
           "must not contain the characters $ and ~.";
    QTest::newRow("first mask") << "FirstMaskDialog"
                                << "You have just create a new collection\nThis collection no contain any mask\nType a "
                                   "mask name, a default mask will be created, you can customize it in advanced menu"
                                << "You have just created a new collection\nThis collection does not contain any mask "
                                   "yet\nType a mask name: a default mask will be created, which you can customize in "
                                   "the advanced menu";
    QTest::newRow("print setup")
        << "PrintSetupDialog"
        << "You can customize the rendering of the content to print.\nFeel free to add or remove fields so it fit your "
           "needs."
        << "You can customize the rendering of the content to print.\nFeel free to add or remove fields so it fits "
           "your needs.";
    QTest::newRow("unsaved mask") << "MaskLayoutWysiwygWidget"
                                  << "Do want to save change in current mask ?"
                                  << "Do you want to save the changes to the current mask?";
}

void TestEnglishWording::corrected()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, english);
    QCOMPARE(shown({context, source, QString()}), english);
}

// No text of the catalogue reads with one of the source texts' mistakes.
void TestEnglishWording::noMisspellingShown()
{
    const QRegularExpression mistakes(
        QStringLiteral("\\b(sucessfully|succesfully|succefully|occured|characteres|informations|datas|differents|"
                       "usualy|bakup|losts|formating|retreiving|lended|everytime|expendable)\\b|"
                       "\\b(must|to|not) contains\\b|n't exists\\b|\\bdoes no longer\\b|\\bno contain\\b|"
                       "\\bjust create\\b|\\bdo want to\\b|\\bit fit\\b|\\ban error occur\\b|"
                       "\\ba (existing|object)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const Message &message : qAsConst(m_messages)) {
        const QString text = shown(message);
        if (mistakes.match(text).hasMatch())
            found << message.context + QLatin1String(": ") + text;
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1String("\n"))));
}

QTEST_MAIN(TestEnglishWording)
#include "tst_englishwording.moc"
