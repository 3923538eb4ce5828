#include "amazonproperties.h"
#include "amazonpropertieseditorwidget.h"
#include "bdgestproperties.h"
#include "bdgestpropertieseditorwidget.h"
#include "controllerfixture.h"
#include "detailledview.h"
#include "genericproperties.h"
#include "genericpropertieseditorwidget.h"
#include "modaldriver.h"
#include "searchdrivercountryeditorwidget.h"
#include "searchdriverfactory.h"
#include "searchdriverpropertieseditordialog.h"
#include "searchdriverpropertieswidget.h"
#include "testsearchdriver.h"
#include "xmlobjectmappingregistry.h"

#include <QtTest>

// The "Online DB" page and its editor dialog, driven by clicks over a real collection (book,
// music, video, video game masks): which drivers it lists, moves among hidden ones, ticking,
// the editor's countries and the generic backends' editor.
class TestSearchDriverPropertiesWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listing();
    void moveExchangesShownOnly();
    void untick();
    void countryEditor_data();
    void countryEditor();
    void genericEditor_data();
    void genericEditor();
    void secretsMasked();
    void amazonEditor();
    void bdgestKeyType_data();
    void bdgestKeyType();

private:
    QStringList rows() const;
    void clickRow(int row, bool onCheckBox = false) const;
    QList<int> workingTypes() const;

    std::unique_ptr<ControllerFixture> m_fixture;
    std::unique_ptr<SearchDriverPropertiesWidget> m_page;
    XmlObjectMappingList m_settings;
};

class OtherProperties : public TestSearchDriverProperties
{
    Q_OBJECT
public:
    OtherProperties() { setType(901); }
};
XML_OBJECT_MAPPING_REGISTER(OtherProperties)

namespace
{
// A backend with nothing to set but its name.
AbstractSearchDriver *setupBareBackend(int type, const QString &name, QObject *parent)
{
    auto *driver = new TestGenericDriver(type, name, parent);
    driver->setValues({});
    return driver;
}
} // namespace

void TestSearchDriverPropertiesWidget::initTestCase()
{
    SearchDriverFactory::registerDrivers();
    SearchDriverFactory::registerDriver(901, QStringLiteral("OtherProperties"),
                                        &OtherTestSearchDriver::staticMetaObject,
                                        &TestPropertiesEditorWidget::staticMetaObject);
    SearchDriverFactory::registerGenericBackend(952, QStringLiteral("Bare"), &setupBareBackend);
}

void TestSearchDriverPropertiesWidget::init()
{
    m_fixture = std::make_unique<ControllerFixture>();
    QVERIFY(m_fixture->open());
    // Stored order: Test (books), Other (movies, not in the collection), Generic (music), Bare (music).
    m_settings.clear();
    for (int type : {900, 901, 950, 952})
        m_settings.append(SearchDriverFactory::createProperties(type));
    m_page = std::make_unique<SearchDriverPropertiesWidget>();
    m_page->setDriverInfos(m_fixture->space.get(), SearchDriverFactory::infos());
    m_page->setBackendsProperties(m_settings);
    m_page->resize(420, 260);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestSearchDriverPropertiesWidget::cleanup()
{
    m_page.reset();
    m_settings.clear();
    m_fixture.reset();
}

QStringList TestSearchDriverPropertiesWidget::rows() const
{
    QStringList names;
    for (int row = 0; row < m_page->list()->count(); ++row)
        names << m_page->list()->item(row)->text();
    return names;
}

void TestSearchDriverPropertiesWidget::clickRow(int row, bool onCheckBox) const
{
    QListWidget *list = m_page->list();
    const QRect rect = list->visualItemRect(list->item(row));
    const QPoint point = onCheckBox ? QPoint(rect.left() + rect.height() / 2 + 2, rect.center().y()) : rect.center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, point);
}

QList<int> TestSearchDriverPropertiesWidget::workingTypes() const
{
    QList<int> types;
    for (XmlObjectMapping *item : m_page->workingList().items)
        types << qobject_cast<SearchDriverProperties *>(item)->type();
    return types;
}

void TestSearchDriverPropertiesWidget::listing()
{
    QCOMPARE(rows(), (QStringList{"Test", "Generic", "Bare"}));
    QVERIFY(!m_page->form()->label_web_import_plugin_compliant_with_coll->isVisible());
    QVERIFY(!m_page->form()->sbEdit->isEnabled());
    QTest::mouseClick(m_page->form()->cb_show_all_web_import_plugin, Qt::LeftButton, Qt::NoModifier,
                      QPoint(8, m_page->form()->cb_show_all_web_import_plugin->height() / 2));
    QCOMPARE(rows(), (QStringList{"Test", "Other", "Generic", "Bare"}));
    TestSupport::grabForReview(m_page.get(), QStringLiteral("search-driver-page"));

    // No collection: nothing suits, the warning shows, show-all still lists every driver.
    SearchDriverPropertiesWidget alone;
    alone.setDriverInfos(nullptr, SearchDriverFactory::infos());
    alone.setBackendsProperties(m_settings);
    alone.show();
    QVERIFY(alone.list()->count() == 0);
    QVERIFY(alone.form()->label_web_import_plugin_compliant_with_coll->isVisible());
    alone.form()->cb_show_all_web_import_plugin->setChecked(true);
    QCOMPARE(alone.list()->count(), 4);
}

// Up on the lower of two shown drivers with a hidden one between them.
void TestSearchDriverPropertiesWidget::moveExchangesShownOnly()
{
    QCOMPARE(workingTypes(), (QList<int>{900, 901, 950, 952}));
    clickRow(1);
    QVERIFY(m_page->form()->sbUp->isEnabled());
    QTest::mouseClick(m_page->form()->sbUp, Qt::LeftButton);
    QCOMPARE(rows(), (QStringList{"Generic", "Test", "Bare"}));
    QCOMPARE(workingTypes(), (QList<int>{950, 901, 900, 952}));
    QTest::mouseClick(m_page->form()->sbDown, Qt::LeftButton);
    QCOMPARE(workingTypes(), (QList<int>{900, 901, 950, 952}));
    XmlObjectMappingList saved;
    m_page->saveBackendsProperties(saved);
    QCOMPARE(saved.items.size(), 4);
    QVERIFY(saved.items.first() != m_page->workingList().items.first());
}

void TestSearchDriverPropertiesWidget::untick()
{
    clickRow(0, true);
    QCOMPARE(m_page->list()->item(0)->checkState(), Qt::Unchecked);
    QVERIFY(!qobject_cast<SearchDriverProperties *>(m_page->workingList().items.at(0))->isEnabled());
    // The settings' own records stay as they were until the dialog is confirmed.
    QVERIFY(qobject_cast<SearchDriverProperties *>(m_settings.items.at(0))->isEnabled());
    m_page->saveBackendsProperties(m_settings);
    QVERIFY(!qobject_cast<SearchDriverProperties *>(m_settings.items.at(0))->isEnabled());
}

void TestSearchDriverPropertiesWidget::countryEditor_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("countries");
    QTest::newRow("eight countries") << 0 << 8;
    QTest::newRow("one country") << 1 << 1;
}

void TestSearchDriverPropertiesWidget::countryEditor()
{
    QFETCH(int, row);
    QFETCH(int, countries);
    m_page->form()->cb_show_all_web_import_plugin->setChecked(true);
    clickRow(row);
    ModalDriver modal;
    bool checked = false;
    modal.queue([&](QWidget *widget) {
        auto *dialog = qobject_cast<SearchDriverPropertiesEditorDialog *>(widget);
        QVERIFY(dialog);
        TestSupport::grabForReview(dialog, QStringLiteral("search-driver-editor-%1").arg(countries));
        QListWidget *list = dialog->countryEditor()->list();
        QCOMPARE(list->count(), countries);
        QCOMPARE(dialog->countryEditor()->isVisible(), countries > 1);
        QCOMPARE(dialog->details()->isDetailled(), countries == 1);
        if (countries > 1) {
            QCOMPARE(dialog->width(), dialog->height());
            QCOMPARE(list->item(0)->text(), QLocale::countryToString(QLocale::UnitedStates));
            QCOMPARE(list->item(7)->text(), QLocale::countryToString(QLocale::Canada));
            for (int i = 0; i < list->count(); ++i)
                checked = list->item(i)->checkState() == Qt::Checked || (i > 0 && checked);
            // The user moves the last country up and confirms.
            list->setCurrentRow(7);
            QTest::mouseClick(dialog->countryEditor()->findChild<StylizedButton *>(QStringLiteral("sbUp")),
                              Qt::LeftButton);
        }
        ModalDriver::clickOk(dialog);
    });
    QTest::mouseDClick(m_page->list()->viewport(), Qt::LeftButton, Qt::NoModifier,
                       m_page->list()->visualItemRect(m_page->list()->item(row)).center());
    QCOMPARE(modal.seen(), QStringList{"SearchDriverPropertiesEditorDialog"});
    const auto stored = qobject_cast<SearchDriverProperties *>(m_page->workingList().items.at(row))->countries();
    QCOMPARE(stored.size(), countries);
    if (countries > 1) {
        QVERIFY(checked);
        QCOMPARE(stored.at(6).first, QLocale::Canada);
    }
}

void TestSearchDriverPropertiesWidget::genericEditor_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("link");
    QTest::newRow("Backend only") << 952 << QStringList{"Nothing to configure."} << false;
    QTest::newRow("Backend, Key, reg-url") << 950 << QStringList{"Key"} << true;
}

void TestSearchDriverPropertiesWidget::genericEditor()
{
    QFETCH(int, type);
    QFETCH(QStringList, labels);
    QFETCH(bool, link);
    QScopedPointer<SearchDriverProperties> record(SearchDriverFactory::createProperties(type));
    QScopedPointer<SearchDriverPropertiesEditorWidget> made(SearchDriverFactory::createEditorWidget(type));
    auto *editor = qobject_cast<GenericPropertiesEditorWidget *>(made.data());
    QVERIFY(editor);
    editor->setProperties(record.data());
    editor->show();
    QCOMPARE(editor->gbKey->title(), SearchDriverFactory::nameOf(type));
    QStringList shown;
    for (QLabel *label : editor->saKeyContents->findChildren<QLabel *>())
        shown << label->text();
    QCOMPARE(shown, labels);
    QCOMPARE(editor->lInformations->isVisible(), link);
    if (link) {
        QVERIFY(editor->lInformations->text().contains(QLatin1String("href=\"https://example.org/register\"")));
        auto *key = editor->saKeyContents->findChild<QLineEdit *>(QStringLiteral("Key"));
        QVERIFY(key);
        QTest::keyClicks(key, QStringLiteral(" token "));
        editor->saveProperties();
        QCOMPARE(qobject_cast<GenericProperties *>(record.data())->value(QStringLiteral("Key")),
                 QStringLiteral(" token "));
    }
    TestSupport::grabForReview(editor, QStringLiteral("generic-editor-%1").arg(type));
}

void TestSearchDriverPropertiesWidget::secretsMasked()
{
    GenericProperties record;
    record.setType(950);
    record.setValue(QStringLiteral("Key"), QStringLiteral("hidden"));
    record.setValue(QStringLiteral("reg-url"), QStringLiteral("file:///etc/passwd\"><script>"));
    GenericPropertiesEditorWidget editor;
    editor.setProperties(&record);
    QCOMPARE(editor.saKeyContents->findChild<QLineEdit *>(QStringLiteral("Key"))->echoMode(), QLineEdit::Password);
    // A link other than http or https is not made.
    QVERIFY(!editor.lInformations->text().contains(QLatin1String("<a")));
}

// White space around the key is the user's: stored as typed; the secret key never shows in clear.
void TestSearchDriverPropertiesWidget::amazonEditor()
{
    AmazonProperties record;
    AmazonPropertiesEditorWidget editor;
    editor.setProperties(&record);
    QCOMPARE(editor.leSecretKey->echoMode(), QLineEdit::Password);
    QVERIFY(editor.lInformations->text().contains(QLatin1String("href=\"https://")));
    QTest::keyClicks(editor.leKey, QStringLiteral("  AKIA  "));
    QTest::keyClicks(editor.leSecretKey, QStringLiteral("secret"));
    QTest::keyClicks(editor.leAccountId, QStringLiteral("1234-5678-9012"));
    editor.saveProperties();
    QCOMPARE(record.key(), QStringLiteral("  AKIA  "));
    QCOMPARE(record.secretKey(), QStringLiteral("secret"));
    QVERIFY(record.isValid());
}

void TestSearchDriverPropertiesWidget::bdgestKeyType_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("saved");
    QTest::newRow("iBede") << "iBede" << 2 << "iBede";
    QTest::newRow("another letter case matches nothing") << "ibede" << -1 << "";
    QTest::newRow("none chosen") << "" << 0 << "";
}

void TestSearchDriverPropertiesWidget::bdgestKeyType()
{
    QFETCH(QString, stored);
    QFETCH(int, index);
    QFETCH(QString, saved);
    BDGestProperties record;
    record.setKeyType(stored);
    BDGestPropertiesEditorWidget editor;
    QCOMPARE(editor.cb_type_key->count(), 3);
    editor.setProperties(&record);
    QCOMPARE(editor.cb_type_key->currentIndex(), index);
    QCOMPARE(editor.leKey->echoMode(), QLineEdit::Password);
    editor.saveProperties();
    QCOMPARE(record.keyType(), saved);
}

QTEST_MAIN(TestSearchDriverPropertiesWidget)
#include "tst_searchdriverpropertieswidget.moc"
