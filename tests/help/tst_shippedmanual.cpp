/*
 * Checks the compiled manual itself: its pages, its links and images, and its display in
 * HelpWindow. initTestCase() runs first and stores the collection path that the other slots read.
 * Two slots then open the collection with an engine of their own and fetch pages by address for
 * English and French, while the last one goes through the window with the English filter.
 */
#include "helpenginefilters.h"
#include "helpwindow.h"
#include "manualcompiler.h"
#include "testsupport.h"

#include <QDir>
#include <QHelpEngine>
#include <QHelpLink>
#include <QRegularExpression>
#include <QtTest>

// The manual the build installs into the data folder.
class TestShippedManual : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTopicHasItsPage_data();
    void everyTopicHasItsPage();
    void linksAndImagesResolve_data();
    void linksAndImagesResolve();
    void opensInTheHelpWindow();

private:
    // Set once by initTestCase() and only read afterwards.
    QString m_collection;
};

namespace
{
// The topics the program opens: the menus of the main window, the settings, the help window and
// the publication dialog's Dropbox link.
const QStringList topics{
    "index",     "file_menu", "edition_menu", "view_menu", "options_menu", "advanced_customization_menu",
    "help_menu", "settings",  "help_window",  "dropbox"};

QString base(const QString &language)
{
    return QStringLiteral("qthelp://tarvisk.manual.%1/doc/").arg(language);
}
} // namespace

void TestShippedManual::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    // TARVISK_MANUAL_DOC must be a string literal, since it is joined to the file name by the
    // compiler.
    m_collection = QStringLiteral(TARVISK_MANUAL_DOC "/manual.qhc");
    // A failure here makes Qt Test skip the other slots, and the message shows the path that was
    // tried.
    QVERIFY2(QFileInfo(m_collection).isFile(), qPrintable(m_collection));
}

void TestShippedManual::everyTopicHasItsPage_data()
{
    // Two languages by ten topics give twenty rows, named like "en index", so a failure tells
    // which page of which language is concerned.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("topic");
    for (const char *language : {"en", "fr"})
        for (const QString &topic : topics)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(language, topic))) << language << topic;
}

void TestShippedManual::everyTopicHasItsPage()
{
    QFETCH(QString, language);
    QFETCH(QString, topic);
    QHelpEngineCore engine(m_collection);
    // Selects the custom filters in place of QHelpFilterEngine, before setupData() opens the
    // collection.
    engine.setUsesFilterEngine(false);
    QVERIFY(engine.setupData());
    QVERIFY(HelpEngineFilters::customFilters(&engine).contains(QStringLiteral("tarvisk ") + language));
    // fileData() returns an empty array for a page that is not there, so an absent page fails on
    // the title check below.
    const QString page = QString::fromUtf8(engine.fileData(QUrl(base(language) + ManualCompiler::pageForAlias(topic))));
    QVERIFY2(page.contains(QLatin1String("<div class=\"doc-icon title\">")), qPrintable(topic));
}

void TestShippedManual::linksAndImagesResolve_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("fr") << "fr";
}

void TestShippedManual::linksAndImagesResolve()
{
    QFETCH(QString, language);
    QHelpEngineCore engine(m_collection);
    engine.setUsesFilterEngine(false);
    QVERIFY(engine.setupData());
    // Captures double-quoted, non-empty values only; single-quoted ones are not followed.
    const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
    // The menus page is not among the topics, so it is added here to have its links followed too.
    for (const QString &topic : topics + QStringList{QStringLiteral("menus")}) {
        const QString page =
            QString::fromUtf8(engine.fileData(QUrl(base(language) + ManualCompiler::pageForAlias(topic))));
        QVERIFY2(!page.isEmpty(), qPrintable(topic));
        for (auto it = reference.globalMatch(page); it.hasNext();) {
            const QString target = it.next().captured(1);
            // The link to the parent page is a command for the help window and web links lead
            // outside the collection, so neither has a file to look up.
            if (target == QLatin1String("helpwindow:parent") || target.startsWith(QLatin1String("http")))
                continue;
            // The anchor is cut off because files are stored without it: settings.html#x is looked
            // up as settings.html. Only the file is checked, not the anchor.
            const QString file = target.section(QLatin1Char('#'), 0, 0);
            QVERIFY2(!engine.fileData(QUrl(base(language) + file)).isEmpty(),
                     qPrintable(QStringLiteral("%1 -> %2").arg(topic, target)));
        }
    }
}

void TestShippedManual::opensInTheHelpWindow()
{
    HelpWindow window(m_collection);
    // The name is the same as the filter checked in everyTopicHasItsPage(). The texts awaited
    // below are English and depend on this language.
    window.setCurrentFilter(QStringLiteral("tarvisk en"));
    window.resize(900, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showHelp(QUrl(QStringLiteral("file_menu.html")));
    // QTRY_VERIFY keeps testing while events are processed, so the page may appear after
    // showHelp() has returned.
    QTRY_VERIFY(window.viewer()->toPlainText().contains(QLatin1String("The File menu works on whole collections")));
    TestSupport::grabForReview(&window, QStringLiteral("shippedmanual-file-menu"));
    window.showHelp(QUrl(QStringLiteral("index.html")));
    QTRY_VERIFY(window.viewer()->toPlainText().contains(QLatin1String("Welcome to Tarvisk")));
    TestSupport::grabForReview(&window, QStringLiteral("shippedmanual-index"));
}

QTEST_MAIN(TestShippedManual)
#include "tst_shippedmanual.moc"
