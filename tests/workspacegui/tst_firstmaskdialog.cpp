#include "applicationsettings.h"
#include "collectionspace.h"
#include "dialoganswerer.h"
#include "firstmaskdialog.h"
#include "masklayoutdata.h"
#include "masklayoutfactory.h"
#include "testcontroller.h"
#include "testsupport.h"

#include <QPushButton>
#include <QTranslator>
#include <QtTest>

// The first mask of a collection that has none.
class TestFirstMaskDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void names_data();
    void names();
    void templates();
    void unreadableTemplate();
    void failedSave();
    void dialog();

private:
    // The space's controller, made by TestController::spaceFactory().
    TestController *controller() const { return static_cast<TestController *>(m_space->proxy()); }

    std::unique_ptr<TestSupport::TempHome> m_home;
    std::unique_ptr<DialogAnswerer> m_answers;
    std::unique_ptr<CollectionSpace> m_space;
    QTranslator m_catalogue;
};

void TestFirstMaskDialog::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_firstmaskdialog"));
    QVERIFY(m_catalogue.load(ApplicationSettings::instance()->dataFolderPath() +
                             QStringLiteral("languages/tarvisk_en.qm")));
    QCoreApplication::installTranslator(&m_catalogue);
}

void TestFirstMaskDialog::init()
{
    m_home = std::make_unique<TestSupport::TempHome>();
    m_answers = std::make_unique<DialogAnswerer>();
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/Stamps/interface.xml"),
                      "<?xml version=\"1.0\"?>\n<collection/>\n");
    m_space = std::make_unique<CollectionSpace>(nullptr, TestController::spaceFactory());
    QVERIFY(m_space->loadCollection(QStringLiteral("Stamps"), nullptr));
    m_answers->clear();
}

void TestFirstMaskDialog::cleanup()
{
    m_space.reset();
    m_answers.reset();
    m_home.reset();
}

void TestFirstMaskDialog::names_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("message");

    QTest::newRow("too short") << "abc"
                               << ""
                               << "at least 4 characters";
    QTest::newRow("simplified, then a table name") << "  Bo   ok "
                                                   << "bo_ok"
                                                   << "";
    QTest::newRow("existing mask") << "Stamps"
                                   << ""
                                   << "exists already";
    QTest::newRow("system prefix") << "sqlite x"
                                   << ""
                                   << "kept for the program";
    QTest::newRow("reserved prefix") << "reserved things"
                                     << ""
                                     << "kept for the program";
}

void TestFirstMaskDialog::names()
{
    QFETCH(QString, typed);
    QFETCH(QString, mask);
    QFETCH(QString, message);
    MaskLayoutFactory *masks = m_space->maskFactory();
    const QString blank =
        ApplicationSettings::instance()->templatesFolderPath() + QStringLiteral("empty/mask/empty.xml");
    QVERIFY(FirstMaskDialog::createMaskFromTemplate(blank, QStringLiteral("stamps"), controller(), nullptr, false));
    m_answers->clear();

    FirstMaskDialog dialog(nullptr, controller());
    dialog.ui.edit_mask_title->setText(typed);
    dialog.ui.cb_template_mask->setCurrentIndex(0);
    dialog.accept();
    QCOMPARE(dialog.result() == QDialog::Accepted, mask.isEmpty() ? false : true);
    if (message.isEmpty()) {
        QVERIFY(m_answers->messageTexts().isEmpty());
        MaskLayoutData *made = masks->mask(mask);
        QVERIFY(made);
        QCOMPARE(made->title(false), QStringLiteral("Bo_ok"));
        QVERIFY(QFileInfo::exists(masks->maskFolderPath() + mask + QStringLiteral(".xml")));
    } else {
        QVERIFY2(m_answers->messageTexts().join('\n').contains(message),
                 qPrintable(m_answers->messageTexts().join('\n')));
        QCOMPARE(masks->maskNames(), QStringList{"stamps"});
    }
}

void TestFirstMaskDialog::templates()
{
    QComboBox combo;
    FirstMaskDialog::fillMaskTemplates(&combo);
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    QCOMPARE(texts.value(0), QStringLiteral("Blank mask"));
    QVERIFY(combo.itemData(0).toString().endsWith(QLatin1String("templates/empty/mask/empty.xml")));
    // Masks of one thematic from several templates share their group and are numbered.
    QVERIFY2(texts.contains(QStringLiteral("Book / Book (1)")), qPrintable(texts.join(" | ")));
    QVERIFY(texts.contains(QStringLiteral("Book / Book (2)")));
    QVERIFY(texts.contains(QStringLiteral("Comics / Comics")));
    for (int i = 1; i < combo.count(); ++i)
        QVERIFY(QFileInfo(combo.itemData(i).toString()).isFile());
}

void TestFirstMaskDialog::unreadableTemplate()
{
    QVERIFY(!FirstMaskDialog::createMaskFromTemplate(m_home->path() + QStringLiteral("/nowhere.xml"),
                                                     QStringLiteral("stamps"), controller(), nullptr, false));
    QVERIFY(m_answers->messageTexts().join('\n').contains(QStringLiteral("can't be read")));
    QVERIFY(m_space->maskFactory()->masks().isEmpty());
}

void TestFirstMaskDialog::failedSave()
{
    // The mask folder can't be made: a file stands in its place.
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/Stamps/mask"), "a file");
    const QString blank =
        ApplicationSettings::instance()->templatesFolderPath() + QStringLiteral("empty/mask/empty.xml");
    QVERIFY(
        !FirstMaskDialog::createMaskFromTemplate(blank, QStringLiteral("stamps"), controller(), nullptr, false));
    QVERIFY(m_answers->messageTexts().join('\n').contains(QStringLiteral("can't be saved")));
}

void TestFirstMaskDialog::dialog()
{
    FirstMaskDialog dialog(nullptr, controller());
    QCOMPARE(dialog.size(), QSize(644, 337));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(dialog.ui.edit_mask_title, QStringLiteral("ab"));
    QCOMPARE(dialog.ui.edit_mask_title->palette().color(dialog.ui.edit_mask_title->backgroundRole()),
             QColor(255, 0, 0, 100));
    QTest::keyClicks(dialog.ui.edit_mask_title, QStringLiteral("cd"));
    QVERIFY(dialog.ui.edit_mask_title->palette().color(dialog.ui.edit_mask_title->backgroundRole()) !=
            QColor(255, 0, 0, 100));
    const QString grabs = QDir::tempPath() + QStringLiteral("/tarvisk-grabs/");
    QDir().mkpath(grabs);
    dialog.grab().save(grabs + QStringLiteral("firstmaskdialog.png"));
    QTest::mouseClick(dialog.ui.buttonBox->button(QDialogButtonBox::Close), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestFirstMaskDialog)
#include "tst_firstmaskdialog.moc"
