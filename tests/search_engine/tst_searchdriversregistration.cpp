#include "applicationsettings.h"
#include "bdgestproperties.h"
#include "bdgestpropertieseditorwidget.h"
#include "bdgestsearchdriver.h"
#include "controllerfixture.h"
#include "detailledview.h"
#include "genericproperties.h"
#include "genericpropertieseditorwidget.h"
#include "genericsearchdriver.h"
#include "modaldriver.h"
#include "searchdrivercountryeditorwidget.h"
#include "searchdriverfactory.h"
#include "searchdriverpropertieseditordialog.h"
#include "searchdriverpropertieswidget.h"
#include "searchserviceconfiguration.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

// The four drivers as the program meets them once the drivers are linked: registered by
// number, each with its settings record and editor, all listed on the "Online DB" page of a
// collection of books, music, films and games, and the three others than Amazon edited there:
// BDGest's kind of registration and key, AlloCine with nothing to configure, Discogs's key and
// its registration page; under the list, what each driver lacks to be searched here; a Discogs
// record saved before the installation gave its registration page gets it when settings load.
class TestSearchDriversRegistration : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void registered_data();
    void registered();
    void onlineDbPage();
    void serviceNotes_data();
    void serviceNotes();
    void storedWithoutRegistrationPage();

private:
    QTemporaryDir m_dir;
};

namespace
{
const QString registration = QStringLiteral("https://www.music.test/users/create");

// Double-clicks the row of the driver and runs the action on its editor dialog.
void editRow(SearchDriverPropertiesWidget &page, const QString &name, std::function<void(QWidget *)> action,
             QStringList *seen)
{
    QListWidget *list = page.list();
    const QList<QListWidgetItem *> rows = list->findItems(name, Qt::MatchExactly);
    QCOMPARE(rows.size(), 1);
    ModalDriver modal;
    modal.queue(action);
    const QPoint row = list->visualItemRect(rows.first()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    *seen = modal.seen();
}

SearchDriverProperties *recordOf(const SearchDriverPropertiesWidget &page, int type)
{
    for (XmlObjectMapping *item : page.workingList().items) {
        auto *record = qobject_cast<SearchDriverProperties *>(item);
        if (record && record->type() == type)
            return record;
    }
    return nullptr;
}
} // namespace

void TestSearchDriversRegistration::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("search_services.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Discogs]\nServiceAddress=https://api.music.test\nRegistrationUrl=" + registration.toLatin1() + "\n");
    file.close();
    SearchServiceConfiguration::setFilePath(path);
    SearchDriverFactory::registerDrivers();
}

void TestSearchDriversRegistration::cleanupTestCase()
{
    SearchServiceConfiguration::setFilePath(QString());
}

void TestSearchDriversRegistration::registered_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("thematics");
    QTest::newRow("BDGest") << 0 << "BDGest" << QStringList{"book", "comics"};
    QTest::newRow("Discogs") << 501 << "Discogs" << QStringList{"music"};
    QTest::newRow("AlloCine") << 502 << "AlloCine" << QStringList{"video"};
}

void TestSearchDriversRegistration::registered()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QStringList, thematics);
    const bool generic = type != 0;
    const SearchDriverFactory::Infos infos = SearchDriverFactory::infosOf(type);
    QCOMPARE(infos.type, type);
    QCOMPARE(infos.name, name);
    QCOMPARE(infos.setupFunction != nullptr, generic);

    std::unique_ptr<AbstractSearchDriver> driver(SearchDriverFactory::createDriver(type));
    QVERIFY(driver);
    QVERIFY(!driver->parent());
    QCOMPARE(driver->name(), name);
    QCOMPARE(driver->type(), type);
    QCOMPARE(qobject_cast<GenericSearchDriver *>(driver.get()) != nullptr, generic);
    QCOMPARE(qobject_cast<BDGestSearchDriver *>(driver.get()) != nullptr, !generic);

    std::unique_ptr<SearchDriverProperties> properties(SearchDriverFactory::createProperties(type));
    QVERIFY(properties);
    QCOMPARE(properties->type(), type);
    QCOMPARE(qobject_cast<GenericProperties *>(properties.get()) != nullptr, generic);
    QCOMPARE(qobject_cast<BDGestProperties *>(properties.get()) != nullptr, !generic);
    QStringList served = SearchDriverFactory::driverThematics(properties.get());
    served.sort();
    QCOMPARE(served, thematics);

    std::unique_ptr<SearchDriverPropertiesEditorWidget> editor(SearchDriverFactory::createEditorWidget(type));
    QCOMPARE(qobject_cast<GenericPropertiesEditorWidget *>(editor.get()) != nullptr, generic);
    QCOMPARE(qobject_cast<BDGestPropertiesEditorWidget *>(editor.get()) != nullptr, !generic);

    // Every type once, by number, whatever the order of registration.
    QCOMPARE(SearchDriverFactory::names(), (QStringList{"BDGest", "Amazon", "Discogs", "AlloCine"}));
    SearchDriverFactory::registerDrivers();
    QCOMPARE(SearchDriverFactory::infos().size(), 4);
}

void TestSearchDriversRegistration::onlineDbPage()
{
    ControllerFixture fixture;
    QVERIFY(fixture.open());
    XmlObjectMappingList settings;
    SearchDriverPropertiesWidget page;
    page.setDriverInfos(fixture.space.get(), SearchDriverFactory::infos());
    page.setBackendsProperties(settings);
    page.resize(420, 260);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QStringList rows;
    for (int i = 0; i < page.list()->count(); ++i)
        rows << page.list()->item(i)->text();
    rows.sort();
    QCOMPARE(rows, (QStringList{"AlloCine", "Amazon", "BDGest", "Discogs"}));
    QVERIFY(!page.form()->label_web_import_plugin_compliant_with_coll->isVisible());
    TestSupport::grabForReview(&page, QStringLiteral("online-db-four"));

    // One country: no country editor, the registration shown.
    QStringList seen;
    editRow(
        page, QStringLiteral("BDGest"),
        [](QWidget *widget) {
            auto *dialog = qobject_cast<SearchDriverPropertiesEditorDialog *>(widget);
            QVERIFY(dialog);
            auto *editor = qobject_cast<BDGestPropertiesEditorWidget *>(dialog->editorWidget());
            QVERIFY(editor);
            QVERIFY(!dialog->countryEditor()->isVisible());
            QTRY_VERIFY(editor->isVisible());
            QCOMPARE(editor->cb_type_key->count(), 3);
            QCOMPARE(editor->cb_type_key->itemData(2).toString(), QStringLiteral("iBede"));
            TestSupport::grabForReview(dialog, QStringLiteral("bdgest-editor"));
            editor->cb_type_key->setFocus();
            QTest::keyClick(editor->cb_type_key, Qt::Key_Down);
            QTest::keyClick(editor->cb_type_key, Qt::Key_Down);
            QTest::keyClicks(editor->leKey, QStringLiteral("K3Y-2024"));
            QCOMPARE(editor->leKey->echoMode(), QLineEdit::Password);
            ModalDriver::clickOk(dialog);
        },
        &seen);
    QCOMPARE(seen, QStringList{"SearchDriverPropertiesEditorDialog"});
    auto *bdgest = qobject_cast<BDGestProperties *>(recordOf(page, 0));
    QVERIFY(bdgest);
    QCOMPARE(bdgest->keyType(), QStringLiteral("iBede"));
    QCOMPARE(bdgest->key(), QStringLiteral("K3Y-2024"));
    QVERIFY(bdgest->isValid());
    QCOMPARE(bdgest->countries(), (QList<QPair<QLocale::Country, bool>>{{QLocale::France, true}}));

    editRow(
        page, QStringLiteral("AlloCine"),
        [](QWidget *widget) {
            auto *dialog = qobject_cast<SearchDriverPropertiesEditorDialog *>(widget);
            QVERIFY(dialog);
            auto *editor = qobject_cast<GenericPropertiesEditorWidget *>(dialog->editorWidget());
            QVERIFY(editor);
            QTRY_VERIFY(editor->isVisible());
            QCOMPARE(editor->gbKey->title(), QStringLiteral("AlloCine"));
            const QList<QLabel *> labels = editor->saKeyContents->findChildren<QLabel *>();
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.first()->text(), QStringLiteral("Nothing to configure."));
            QVERIFY(!editor->lInformations->isVisible());
            TestSupport::grabForReview(dialog, QStringLiteral("allocine-editor"));
            ModalDriver::clickOk(dialog);
        },
        &seen);
    QCOMPARE(seen, QStringList{"SearchDriverPropertiesEditorDialog"});
    QVERIFY(recordOf(page, 502)->isValid());

    editRow(
        page, QStringLiteral("Discogs"),
        [](QWidget *widget) {
            auto *dialog = qobject_cast<SearchDriverPropertiesEditorDialog *>(widget);
            QVERIFY(dialog);
            auto *editor = qobject_cast<GenericPropertiesEditorWidget *>(dialog->editorWidget());
            QVERIFY(editor);
            QTRY_VERIFY(editor->isVisible());
            QCOMPARE(editor->gbKey->title(), QStringLiteral("Discogs"));
            auto *key = editor->saKeyContents->findChild<QLineEdit *>(QStringLiteral("Key"));
            QVERIFY(key);
            QCOMPARE(key->echoMode(), QLineEdit::Password);
            QCOMPARE(editor->saKeyContents->findChildren<QLineEdit *>().size(), 1);
            QCOMPARE(editor->saKeyContents->findChild<QLabel *>(QStringLiteral("Key"))->text(), QStringLiteral("Key"));
            QVERIFY(editor->lInformations->isVisible());
            QVERIFY(editor->lInformations->text().contains(registration));
            TestSupport::grabForReview(dialog, QStringLiteral("discogs-editor"));
            QTest::keyClicks(key, QStringLiteral("user-key"));
            ModalDriver::clickOk(dialog);
        },
        &seen);
    QCOMPARE(seen, QStringList{"SearchDriverPropertiesEditorDialog"});
    auto *discogs = qobject_cast<GenericProperties *>(recordOf(page, 501));
    QVERIFY(discogs);
    QCOMPARE(discogs->value(QStringLiteral("Key")), QStringLiteral("user-key"));
    QCOMPARE(discogs->value(QStringLiteral("reg-url")), registration);
    QVERIFY(discogs->isValid());
}

void TestSearchDriversRegistration::serviceNotes_data()
{
    QTest::addColumn<QByteArray>("services");
    QTest::addColumn<QString>("discogsKey");
    QTest::addColumn<QStringList>("notes");
    const QString gone = QStringLiteral("%1: its service no longer offers the interface this program uses.");
    const QString both = QStringLiteral("%1: the service's address and an account are missing.");
    const QString address = QStringLiteral("%1: the service's address is missing (search_services.ini of the "
                                           "installation).");
    const QString account = QStringLiteral("%1: an account is missing (its key, on the Online DB page of the "
                                           "settings).");
    const QByteArray discogs =
        "[Discogs]\nServiceAddress=https://api.music.test\nRegistrationUrl=" + registration.toLatin1() + "\n";
    // Empty: the file the program ships.
    QTest::newRow("the shipped file") << QByteArray() << QString()
                                      << QStringList{gone.arg("AlloCine"), gone.arg("Amazon"), both.arg("BDGest"),
                                                     gone.arg("Discogs")};
    QTest::newRow("a service, no key") << discogs << QString()
                                       << QStringList{address.arg("AlloCine"), both.arg("Amazon"), both.arg("BDGest"),
                                                      account.arg("Discogs")};
    QTest::newRow("a service and its key")
        << discogs << QStringLiteral("user-key")
        << QStringList{address.arg("AlloCine"), both.arg("Amazon"), both.arg("BDGest")};
}

void TestSearchDriversRegistration::serviceNotes()
{
    QFETCH(QByteArray, services);
    QFETCH(QString, discogsKey);
    QFETCH(QStringList, notes);
    const QString path = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentDataTag()));
    if (!services.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(services);
    }
    SearchServiceConfiguration::setFilePath(services.isEmpty() ? QString() : path);
    ControllerFixture fixture;
    QVERIFY(fixture.open());
    XmlObjectMappingList settings;
    settings.setAutoDelete(true);
    SearchDriverProperties *record = SearchDriverFactory::createProperties(501);
    QVERIFY(record);
    qobject_cast<GenericProperties *>(record)->setValue(QStringLiteral("Key"), discogsKey);
    settings.append(record);
    SearchDriverPropertiesWidget page;
    page.setDriverInfos(fixture.space.get(), SearchDriverFactory::infos());
    page.setBackendsProperties(settings);
    page.resize(420, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QStringList shown = page.form()->lServiceNotes->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    shown.sort();
    QCOMPARE(shown, notes);
    QVERIFY(page.form()->lServiceNotes->isVisible());
    TestSupport::grabForReview(&page, QStringLiteral("online-db-notes-%1").arg(QTest::currentDataTag()));
    SearchServiceConfiguration::setFilePath(m_dir.filePath(QStringLiteral("search_services.ini")));
}

void TestSearchDriversRegistration::storedWithoutRegistrationPage()
{
    TestSupport::TempHome home;
    QVERIFY(home.isValid());
    {
        ApplicationSettings written;
        auto *record = new GenericProperties;
        record->setType(501);
        record->setValues({{QStringLiteral("Backend"), QStringLiteral("Discogs")},
                           {QStringLiteral("Key"), QString()},
                           {QStringLiteral("reg-url"), QString()}});
        written.backendsProperties.append(record);
        QVERIFY(written.save());
    }
    ApplicationSettings settings;
    SearchDriverFactory::installInto(&settings);
    settings.load();
    auto *read = qobject_cast<GenericProperties *>(settings.backendsProperties.items.value(0));
    QVERIFY(read);
    QCOMPARE(read->value(QStringLiteral("reg-url")), registration);
    read->setValue(QStringLiteral("Key"), QStringLiteral("user-key"));
    QVERIFY(read->isValid());
    // The page stays in the record.
    read->setEnabled(false);
    QVERIFY(settings.save());
    QFile file(settings.settingsFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains(registration.toUtf8()));
}

QTEST_MAIN(TestSearchDriversRegistration)
#include "tst_searchdriversregistration.moc"
