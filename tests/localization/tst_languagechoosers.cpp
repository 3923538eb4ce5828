#include "bwlocalization.h"
#include "bwlocalizationlanguagechooser.h"
#include "bwlocalizationlanguageschooser.h"
#include "localizationfixture.h"
#include "modaldriver.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

// The two language choosers, driven by real clicks and keys: Ok only for two different
// languages, adding a language, the single chooser's list, and a switch of the interface
// language while a chooser is open.
class TestLanguageChoosers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void okNeedsTwoLanguages_data();
    void okNeedsTwoLanguages();
    void missingCodeIsAdded();
    void targetsInTheirOwnWords();
    void addLanguage_data();
    void addLanguage();
    void languageList();
    void doubleClickAccepts();
    void switchWhileOpen();
    void formStyle();

private:
    LocalizationFixture m_fixture;
};

namespace
{

QPushButton *okOf(QWidget *dialog, const char *box)
{
    return dialog->findChild<QDialogButtonBox *>(QLatin1String(box))->button(QDialogButtonBox::Ok);
}

QComboBox *combo(QWidget *dialog, const char *name)
{
    return dialog->findChild<QComboBox *>(QLatin1String(name));
}

// Picks the combo's item by keyboard, as a user would: focus, then arrows until the code.
void pick(QComboBox *box, const QString &code)
{
    box->setFocus();
    const int wanted = box->findData(code);
    QVERIFY2(wanted >= 0, qPrintable(code));
    while (box->currentIndex() < wanted)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > wanted)
        QTest::keyClick(box, Qt::Key_Up);
}

QListWidgetItem *itemOf(QListWidget *list, const QString &code)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->data(Qt::UserRole).toString() == code)
            return list->item(row);
    return nullptr;
}

} // namespace

void TestLanguageChoosers::initTestCase()
{
    QVERIFY(m_fixture.load());
}

void TestLanguageChoosers::init()
{
    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("en")));
}

void TestLanguageChoosers::okNeedsTwoLanguages_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("ok");
    QTest::newRow("two languages") << "fr"
                                   << "de" << true;
    QTest::newRow("the same language") << "de"
                                       << "de" << false;
    QTest::newRow("no target") << "fr"
                               << "" << false;
}

void TestLanguageChoosers::okNeedsTwoLanguages()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(bool, ok);
    BwLocalizationLanguagesChooser dialog;
    dialog.setSourceLanguages({"en", "fr", "de"});
    dialog.setTargetLanguages({"pt", "es", "de", "it"});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The target combo starts on "Choose a language".
    QCOMPARE(combo(&dialog, "cbTSTarget")->itemText(0), QStringLiteral("Choose a language"));
    QCOMPARE(dialog.targetLanguage(), QString());
    QVERIFY(!okOf(&dialog, "dbbButtons")->isEnabled());

    pick(combo(&dialog, "cbTSSource"), source);
    pick(combo(&dialog, "cbTSTarget"), target);
    QCOMPARE(dialog.sourceLanguage(), source);
    QCOMPARE(dialog.targetLanguage(), target);
    QCOMPARE(okOf(&dialog, "dbbButtons")->isEnabled(), ok);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result() == QDialog::Accepted, ok);
    QCOMPARE(dialog.isVisible(), !ok);
}

void TestLanguageChoosers::missingCodeIsAdded()
{
    // The Portuguese catalogue has no entries for the labels.
    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("pt")));
    BwLocalizationLanguagesChooser dialog;
    dialog.setSourceLanguages({"en"});
    dialog.setTargetLanguages({"pt", "es"});
    dialog.setTargetLanguage(QStringLiteral("ja"));
    QCOMPARE(dialog.targetLanguage(), QStringLiteral("ja"));
    QCOMPARE(dialog.targetLanguages(), (QStringList{"pt", "es", "ja"}));
    QComboBox *target = combo(&dialog, "cbTSTarget");
    QCOMPARE(target->currentText(), QStringLiteral("日本語"));
    QVERIFY(!target->itemIcon(target->currentIndex()).isNull());
    // A refill keeps both selections.
    dialog.setSourceLanguages({"fr", "en"});
    QCOMPARE(dialog.sourceLanguage(), QStringLiteral("en"));
    QCOMPARE(dialog.targetLanguage(), QStringLiteral("ja"));
    QVERIFY(okOf(&dialog, "dbbButtons")->isEnabled());
    // Without catalogue entries the labels show their keys.
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lTSSource"))->text(), QStringLiteral("source_language:"));
}

// In the French interface too: a language no catalogue names is named by the toolkit in
// that language, not in English.
void TestLanguageChoosers::targetsInTheirOwnWords()
{
    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("fr")));
    BwLocalizationLanguagesChooser dialog;
    dialog.setTargetLanguages({"pt", "de", "it", "ja"});
    QComboBox *target = combo(&dialog, "cbTSTarget");
    QStringList names;
    for (int i = 0; i < target->count(); ++i)
        names << target->itemText(i);
    // Portuguese by its own catalogue; Japanese by the toolkit, though the French catalogue
    // names it in French.
    QCOMPARE(names, (QStringList{"Choisir une langue", "Português", "Deutsch", "italiano", "日本語"}));
}

void TestLanguageChoosers::addLanguage_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("target");
    QTest::newRow("accepted: added and selected") << true << "nl";
    QTest::newRow("cancelled: nothing changes") << false << "es";
}

void TestLanguageChoosers::addLanguage()
{
    QFETCH(bool, accept);
    QFETCH(QString, target);
    BwLocalizationLanguagesChooser dialog;
    dialog.setSourceLanguages({"en"});
    dialog.setTargetLanguages({"pt", "es"});
    dialog.setTargetLanguage(QStringLiteral("es"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ModalDriver driver;
    driver.queue([accept](QWidget *chooser) {
        auto *list = chooser->findChild<QListWidget *>(QStringLiteral("list_langages"));
        list->setCurrentItem(itemOf(list, QStringLiteral("nl")));
        auto *buttons = chooser->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QTest::mouseClick(buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pbAddLanguage")), Qt::LeftButton);
    QCOMPARE(driver.seen(), QStringList{"BwLocalizationLanguageChooser"});
    QVERIFY(!driver.timedOut());
    QCOMPARE(dialog.targetLanguage(), target);
    QCOMPARE(dialog.targetLanguages().contains(QStringLiteral("nl")), accept);
    QVERIFY(okOf(&dialog, "dbbButtons")->isEnabled());
}

void TestLanguageChoosers::languageList()
{
    BwLocalizationLanguageChooser chooser;
    auto *list = chooser.findChild<QListWidget *>(QStringLiteral("list_langages"));
    QListWidgetItem *french = itemOf(list, QStringLiteral("fr"));
    QVERIFY(french);
    // The English catalogue does not name French: the toolkit's name in French.
    QCOMPARE(french->text(), QStringLiteral("français (fr)"));
    QVERIFY(!french->icon().isNull());
    QVERIFY(itemOf(list, QStringLiteral("fil")));
    // Sorted as the list sorts: by the locale's collation.
    for (int row = 1; row < list->count(); ++row)
        QVERIFY(QString::localeAwareCompare(list->item(row - 1)->text(), list->item(row)->text()) <= 0);

    // Accepted without a current item: no language, and the pair chooser shows none.
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    list->setCurrentItem(nullptr);
    QTest::mouseClick(okOf(&chooser, "buttonBox"), Qt::LeftButton);
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    QCOMPARE(chooser.language(), QString());
    BwLocalizationLanguagesChooser pair;
    pair.setTargetLanguages({"pt"});
    pair.setTargetLanguage(chooser.language());
    QCOMPARE(pair.findChild<QComboBox *>(QStringLiteral("cbTSTarget"))->currentIndex(), 0);
    QCOMPARE(pair.targetLanguage(), QString());
}

void TestLanguageChoosers::doubleClickAccepts()
{
    BwLocalizationLanguageChooser chooser;
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    auto *list = chooser.findChild<QListWidget *>(QStringLiteral("list_langages"));
    QListWidgetItem *item = itemOf(list, QStringLiteral("de"));
    list->scrollToItem(item);
    const QPoint centre = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_VERIFY(!chooser.isVisible());
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    QCOMPARE(chooser.language(), QStringLiteral("de"));
}

void TestLanguageChoosers::switchWhileOpen()
{
    BwLocalizationLanguagesChooser dialog;
    dialog.setSourceLanguages({"en", "fr"});
    dialog.setTargetLanguages({"pt", "de"});
    dialog.setSourceLanguage(QStringLiteral("fr"));
    dialog.setTargetLanguage(QStringLiteral("de"));
    dialog.show();
    BwLocalizationLanguageChooser chooser;
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *source = dialog.findChild<QLabel *>(QStringLiteral("lTSSource"));
    auto *intro = dialog.findChild<QLabel *>(QStringLiteral("label_2"));
    auto *add = dialog.findChild<QPushButton *>(QStringLiteral("pbAddLanguage"));
    auto *list = chooser.findChild<QListWidget *>(QStringLiteral("list_langages"));
    QCOMPARE(source->text(), QStringLiteral("Source language:"));
    TestSupport::grabForReview(&dialog, QStringLiteral("languageschooser-en"));
    TestSupport::grabForReview(&chooser, QStringLiteral("languagechooser-en"));

    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("fr")));
    QTRY_COMPARE(combo(&dialog, "cbTSTarget")->itemText(0), QStringLiteral("Choisir une langue"));
    QCOMPARE(intro->text(), QStringLiteral("Choisissez la langue source et la langue cible."));
    QCOMPARE(add->text(), QStringLiteral("Ajouter une langue..."));
    QCOMPARE(dialog.sourceLanguage(), QStringLiteral("fr"));
    QCOMPARE(dialog.targetLanguage(), QStringLiteral("de"));
    QVERIFY(okOf(&dialog, "dbbButtons")->isEnabled());
    // Set once at construction: the labels stay as they were.
    QCOMPARE(source->text(), QStringLiteral("Source language:"));
    QTRY_COMPARE(itemOf(list, QStringLiteral("ja"))->text(), QStringLiteral("Japonais (ja)"));
    TestSupport::grabForReview(&dialog, QStringLiteral("languageschooser-fr"));
    TestSupport::grabForReview(&chooser, QStringLiteral("languagechooser-fr"));

    QVERIFY(BwLocalization::setCurrentLanguage(QStringLiteral("en")));
    QTRY_COMPARE(add->text(), QStringLiteral("Add a language..."));
    QCOMPARE(combo(&dialog, "cbTSTarget")->itemText(0), QStringLiteral("Choose a language"));
    QCOMPARE(intro->text(), QStringLiteral("Choose the source language and the target language."));
    // The English catalogue does not name Japanese: the toolkit's name in Japanese.
    QTRY_COMPARE(itemOf(list, QStringLiteral("ja"))->text(), QStringLiteral("日本語 (ja)"));
    QCOMPARE(dialog.targetLanguage(), QStringLiteral("de"));
}

void TestLanguageChoosers::formStyle()
{
    // The content area and the buttons set their own small, normal-weight text.
    BwLocalizationLanguagesChooser dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<QWidget *> styled{dialog.findChild<QLabel *>(QStringLiteral("label_2")),
                                  dialog.findChild<QLabel *>(QStringLiteral("lTSTarget")), combo(&dialog, "cbTSSource"),
                                  dialog.findChild<QPushButton *>(QStringLiteral("pbAddLanguage")),
                                  okOf(&dialog, "dbbButtons")};
    for (QWidget *widget : styled) {
        QVERIFY(widget);
        QCOMPARE(widget->font().pixelSize(), 11);
        QCOMPARE(widget->font().weight(), int(QFont::Normal));
    }
    QVERIFY(dialog.windowTitle().isEmpty());
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("dbbButtons"));
    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestLanguageChoosers)
#include "tst_languagechoosers.moc"
