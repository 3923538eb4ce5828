/*
 * Registers the linked drivers once, then looks at the Amazon one from two sides. The factory side
 * creates the driver, its settings record and its editor by type number and checks the class each
 * turns out to be. The page side follows a user: a settings list with one Amazon record goes into
 * the page, a double click opens the editor dialog, a queued step types the account and accepts,
 * and the record is read back from the page's working list. Registration has to come first, since
 * both tests look drivers up through the factory.
 */
#include "amazonproperties.h"
#include "amazonpropertieseditorwidget.h"
#include "amazonsearchdriver.h"
#include "controllerfixture.h"
#include "detailledview.h"
#include "modaldriver.h"
#include "searchdrivercountryeditorwidget.h"
#include "searchdriverfactory.h"
#include "searchdriverpropertieseditordialog.h"
#include "searchdriverpropertieswidget.h"

#include <QToolButton>
#include <QtTest>

// The Amazon driver as the program meets it once the drivers are linked: registered under
// type 1 with its settings record and editor, listed on the "Online DB" page for a collection
// of books, music, films and games, and edited there with its eight countries.
class TestAmazonRegistration : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void registered();
    void onlineDbPage();
};

void TestAmazonRegistration::initTestCase()
{
    SearchDriverFactory::registerDrivers();
}

void TestAmazonRegistration::registered()
{
    QVERIFY(SearchDriverFactory::isRegistered(1));
    const SearchDriverFactory::Infos infos = SearchDriverFactory::infosOf(1);
    QCOMPARE(infos.type, 1);
    QCOMPARE(infos.name, QStringLiteral("Amazon"));
    QVERIFY(!infos.setupFunction);
    // The driver comes without a parent, so the scoped pointer is its owner; with a parent it
    // could be deleted twice.
    QScopedPointer<AbstractSearchDriver> driver(SearchDriverFactory::createDriver(1));
    QVERIFY(qobject_cast<AmazonSearchDriver *>(driver.data()));
    QVERIFY(!driver->parent());
    QScopedPointer<SearchDriverProperties> properties(SearchDriverFactory::createProperties(1));
    QVERIFY(qobject_cast<AmazonProperties *>(properties.data()));
    QCOMPARE(properties->type(), 1);
    QScopedPointer<SearchDriverPropertiesEditorWidget> editor(SearchDriverFactory::createEditorWidget(1));
    QVERIFY(qobject_cast<AmazonPropertiesEditorWidget *>(editor.data()));
    QStringList thematics = SearchDriverFactory::driverThematics(properties.data());
    // Sorted because the order is not part of the check. The whole list is compared, so an extra
    // thematic fails just like a missing one.
    thematics.sort();
    QCOMPARE(thematics, (QStringList{"book", "comics", "music", "pop_collectible", "video", "videogame"}));
}

void TestAmazonRegistration::onlineDbPage()
{
    ControllerFixture fixture;
    QVERIFY(fixture.open());
    XmlObjectMappingList settings;
    settings.append(SearchDriverFactory::createProperties(1));
    SearchDriverPropertiesWidget page;
    page.setDriverInfos(fixture.space.get(), SearchDriverFactory::infos());
    page.setBackendsProperties(settings);
    page.resize(420, 260);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QListWidget *list = page.list();
    // The other drivers' default records come after the settings' own.
    QCOMPARE(list->count(), SearchDriverFactory::infos().size());
    QCOMPARE(list->item(0)->text(), QStringLiteral("Amazon"));
    QVERIFY(!page.form()->label_web_import_plugin_compliant_with_coll->isVisible());
    TestSupport::grabForReview(&page, QStringLiteral("online-db-amazon"));

    ModalDriver modal;
    QStringList countries;
    // Queued before the double click that opens the dialog, since the lines after that click
    // already expect the typed values. A QVERIFY in here leaves just this function: the test goes
    // on, with the failure recorded.
    modal.queue([&](QWidget *widget) {
        auto *dialog = qobject_cast<SearchDriverPropertiesEditorDialog *>(widget);
        QVERIFY(dialog);
        auto *editor = qobject_cast<AmazonPropertiesEditorWidget *>(dialog->editorWidget());
        QVERIFY(editor);
        QListWidget *shown = dialog->countryEditor()->list();
        for (int i = 0; i < shown->count(); ++i)
            countries << shown->item(i)->text();
        // The account lies under the details, folded while the countries show.
        QVERIFY(!editor->isVisible());
        QTest::mouseClick(dialog->details()->findChild<QToolButton *>(), Qt::LeftButton);
        QTRY_VERIFY(editor->isVisible());
        TestSupport::grabForReview(dialog, QStringLiteral("amazon-editor"));
        QTest::keyClicks(editor->leKey, QStringLiteral("AKIDEXAMPLE"));
        QTest::keyClicks(editor->leSecretKey, QStringLiteral("secret"));
        QTest::keyClicks(editor->leAccountId, QStringLiteral("1234-5678-9012"));
        ModalDriver::clickOk(dialog);
    });
    // Item views take mouse events on their viewport, and visualItemRect() gives viewport
    // coordinates.
    const QPoint row = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    QCOMPARE(modal.seen(), QStringList{"SearchDriverPropertiesEditorDialog"});
    QStringList expected;
    // Built in the driver's own order, so the comparison covers the order of the countries as well
    // as their names.
    for (QLocale::Country country : AmazonSearchDriver().supportedCountries())
        expected << QLocale::countryToString(country);
    QCOMPARE(countries, expected);
    auto *record = qobject_cast<AmazonProperties *>(page.workingList().items.first());
    QCOMPARE(record->key(), QStringLiteral("AKIDEXAMPLE"));
    QCOMPARE(record->secretKey(), QStringLiteral("secret"));
    QVERIFY(record->isValid());
    QCOMPARE(record->countries().size(), 8);
}

QTEST_MAIN(TestAmazonRegistration)
#include "tst_amazonregistration.moc"
