/*
 * Drives NewMaskDialog with key presses and mouse clicks and checks its result, the title and
 * template it reports, and the message boxes it raises. initTestCase builds one collection in a
 * temporary home, which the tests share and leave unchanged. init and cleanup put a new
 * DialogAnswerer around every test and data row, so the messages read in a test are its own. The
 * dialogs are opened with show(), which returns at once, so the test code itself presses the
 * buttons.
 */
#include "applicationsettings.h"
#include "collectionspace.h"
#include "dialoganswerer.h"
#include "firstmaskdialog.h"
#include "masklayoutfactory.h"
#include "newmaskdialog.h"
#include "testcontroller.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The title of a new, duplicated or renamed mask, typed and confirmed as a user does, in a
// collection that holds the masks "films" and "my_films".
class TestNewMaskDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void titles_data();
    void titles();
    void initialText();
    void templates_data();
    void templates();
    void cancel();

private:
    // The cast is unchecked and holds because initTestCase builds the space with
    // TestController::spaceFactory(). It needs m_space, so it works from there until
    // cleanupTestCase.
    OpenCollectionInterface *proxy() const { return static_cast<TestController *>(m_space->proxy()); }
    static QLineEdit *edit(QDialog &dialog) { return dialog.findChild<QLineEdit *>(QStringLiteral("edit_name")); }
    // Null when the dialog has no such box or the box has no such button.
    static QPushButton *button(QDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        return box ? box->button(which) : nullptr;
    }
    // Waits until the window is active, because a line edit in an inactive window does not report
    // focus. A true result also means that edit(dialog) is not null, so the tests use it unchecked
    // afterwards.
    static bool showActive(QDialog &dialog)
    {
        dialog.show();
        return QTest::qWaitForWindowActive(&dialog) && edit(dialog);
    }

    // Members are destroyed in reverse order: the answerer, the space, then the home that holds
    // the space's files.
    std::unique_ptr<TestSupport::TempHome> m_home;
    std::unique_ptr<CollectionSpace> m_space;
    std::unique_ptr<DialogAnswerer> m_answers;
};

void TestNewMaskDialog::initTestCase()
{
    // QSettings takes its default location from these two names, so they are set before anything
    // else is built.
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_newmaskdialog"));
    m_home = std::make_unique<TestSupport::TempHome>();
    QVERIFY(m_home->isValid());
    // Opening tells that the collection has no database file yet.
    DialogAnswerer opening;
    // The folder name Shelf is the name given to loadCollection below, so the file has to be there
    // first.
    m_home->writeFile(QStringLiteral("Documents/Tarvisk/Shelf/interface.xml"),
                      "<?xml version=\"1.0\"?>\n<collection/>\n");
    m_space = std::make_unique<CollectionSpace>(nullptr, TestController::spaceFactory());
    QVERIFY(m_space->loadCollection(QStringLiteral("Shelf"), nullptr));
    // No separator is added here: the folder path has to end with its own slash.
    const QString blank =
        ApplicationSettings::instance()->templatesFolderPath() + QStringLiteral("empty/mask/empty.xml");
    QVERIFY(FirstMaskDialog::createMaskFromTemplate(blank, QStringLiteral("films"), proxy(), nullptr, false));
    // The blank turns into an underscore in the mask's name: "my films" is listed as "my_films"
    // below.
    QVERIFY(FirstMaskDialog::createMaskFromTemplate(blank, QStringLiteral("my films"), proxy(), nullptr, false));
    QCOMPARE(m_space->maskFactory()->maskNames(), (QStringList{"films", "my_films"}));
}

void TestNewMaskDialog::cleanupTestCase()
{
    // The space was loaded from files in the temporary home, so it goes first.
    m_space.reset();
    m_home.reset();
}

void TestNewMaskDialog::init()
{
    m_answers = std::make_unique<DialogAnswerer>();
}

void TestNewMaskDialog::cleanup()
{
    // Dropped here and not just replaced in init: the assignment there would build the new
    // answerer while the old one still lives.
    m_answers.reset();
}

// A row gives the dialog's starting text and the keys typed after it; the title under test is both
// joined, then trimmed.
void TestNewMaskDialog::titles_data()
{
    QTest::addColumn<bool>("checkUnique");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("typed");
    // The refusal, or empty when the title is accepted.
    QTest::addColumn<QString>("message");

    const QString tooShort = QStringLiteral("Mask name must contains at least 4 characters");
    const QString exists = QStringLiteral("Name already exists !");
    const QString accepted;

    QTest::newRow("nothing") << true << QString() << QString() << tooShort;
    QTest::newRow("three letters in blanks") << true << QString() << "  abc " << tooShort;
    // The smallest accepted length; the row above trims to three characters and is refused.
    QTest::newRow("four letters") << true << QString() << "abcd" << accepted;
    // The length counts what trimming leaves, inner blanks included.
    QTest::newRow("two letters, two blanks") << true << QString() << "a  b" << accepted;
    QTest::newRow("new, loaded table's title") << true << QString() << "Films" << exists;
    QTest::newRow("new, other letter case") << true << QString() << "fILMS" << exists;
    QTest::newRow("new, blanks around") << true << QString() << "  FILMS " << exists;
    // The table name is compared, not the title.
    QTest::newRow("new, hyphen for a blank") << true << QString() << "My-Films" << exists;
    // A run of blanks counts as one: three blanks still give my_films.
    QTest::newRow("new, blanks inside") << true << QString() << "my   films" << exists;
    // Only a whole table name clashes; beginning with a taken one is fine.
    QTest::newRow("new, free table name") << true << QString() << "Films 2" << accepted;
    QTest::newRow("new, too short before taken") << true << QString() << "fil" << tooShort;
    // Its table name is four underscores.
    QTest::newRow("four punctuation marks") << true << QString() << "????" << accepted;
    // Duplicating proposes the mask's own title, whose table name is the mask's.
    QTest::newRow("duplicate, title unchanged") << true << "Films" << QString() << exists;
    QTest::newRow("duplicate, title changed") << true << "Films"
                                              << " copy" << accepted;
    // Renaming keeps the table: only the length counts.
    QTest::newRow("rename, unchanged") << false << "Films" << QString() << accepted;
    // The same letters are refused as "fILMS" above, where checkUnique is true.
    QTest::newRow("rename, other letter case") << false << QString() << "FILMS" << accepted;
    QTest::newRow("rename, too short") << false << QString() << "abc" << tooShort;
}

void TestNewMaskDialog::titles()
{
    QFETCH(bool, checkUnique);
    QFETCH(QString, initial);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    NewMaskDialog dialog(nullptr, checkUnique, initial, proxy(), false);
    QVERIFY(showActive(dialog));
    // The keys land after the starting text: "Films" and " copy" give "Films copy". If the dialog
    // selected its text on opening, typing would replace it and the title check below would fail.
    QTest::keyClicks(edit(dialog), typed);
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    const QString title = (initial + typed).trimmed();
    // Checked before the branch, so the title is reported for a refused entry as well.
    QCOMPARE(dialog.maskName(), title);
    if (message.isEmpty()) {
        QCOMPARE(m_answers->messageTexts(), QStringList());
        // A QDialog's result starts as Rejected, so Accepted proves that the dialog was really
        // accepted.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    } else {
        QCOMPARE(m_answers->messageTexts(), QStringList{message});
        // The comparison above has made sure that the list holds one message.
        const DialogSeam::MessageRequest asked = m_answers->messages().constFirst();
        QCOMPARE(asked.kind, DialogSeam::MessageKind::Information);
        QCOMPARE(asked.title, QString());
        QCOMPARE(asked.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(dialog.isVisible());
        QVERIFY(edit(dialog)->hasFocus());
    }
    // The dialog changes no mask: the caller does.
    QCOMPARE(m_space->maskFactory()->maskNames(), (QStringList{"films", "my_films"}));
}

// The starting text is simplified at construction, before the dialog is shown: outer blanks go,
// and inner runs and the tab become one blank.
void TestNewMaskDialog::initialText()
{
    NewMaskDialog dialog(nullptr, false, QStringLiteral("  My   old\tmask "), proxy(), false);
    QCOMPARE(edit(dialog)->text(), QStringLiteral("My old mask"));
    QVERIFY(showActive(dialog));
    // What the user leaves inside stays.
    edit(dialog)->setCursorPosition(2);
    // The cursor stands after "My", so two blanks join the one already there and the title has
    // three in a row.
    QTest::keyClicks(edit(dialog), QStringLiteral("  "));
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.maskName(), QStringLiteral("My   old mask"));
}

void TestNewMaskDialog::templates_data()
{
    QTest::addColumn<bool>("offered");
    QTest::newRow("offered") << true;
    QTest::newRow("not offered") << false;
}

void TestNewMaskDialog::templates()
{
    QFETCH(bool, offered);
    NewMaskDialog dialog(nullptr, true, QString(), proxy(), offered);
    QVERIFY(showActive(dialog));
    // findChild finds hidden widgets too, so both pointers are set even when templates are not
    // offered.
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("cb_template_mask"));
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("label_3"));
    QVERIFY(combo && label);
    // isVisible() is true only in a shown window, so this has to follow showActive.
    QCOMPARE(combo->isVisible(), offered);
    QCOMPARE(label->isVisible(), offered);
    QCOMPARE(label->text(), QStringLiteral("Use a existing template"));
    QCOMPARE(dialog.minimumSize(), QSize(468, 203));
    QCOMPARE(dialog.maximumSize(), QSize(468, 203));
    QTest::keyClicks(edit(dialog), QStringLiteral("Stamps"));
    // Stays empty when no template is offered, and maskTemplate() has to be empty then.
    QString chosen;
    if (offered) {
        // The Down key below needs a second entry to move to.
        QVERIFY(combo->count() > 1);
        QCOMPARE(combo->itemText(0), QStringLiteral("Blank mask"));
        QVERIFY(combo->itemData(0).toString().endsWith(QLatin1String("templates/empty/mask/empty.xml")));
        QCOMPARE(combo->currentIndex(), 0);
        // The user picks the next template with the keyboard.
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), 1);
        chosen = combo->itemData(1).toString();
        QVERIFY(QFileInfo(chosen).isFile());
    }
    // Taken before the click on OK, which hides the dialog.
    TestSupport::grabForReview(&dialog,
                               offered ? QStringLiteral("newmaskdialog") : QStringLiteral("newmaskdialog-plain"));
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.maskName(), QStringLiteral("Stamps"));
    QCOMPARE(dialog.maskTemplate(), chosen);
}

// "Films" is taken, so OK would be refused here; Cancel closes without that check. Both getters
// then give empty text, although the line edit was filled.
void TestNewMaskDialog::cancel()
{
    NewMaskDialog dialog(nullptr, true, QStringLiteral("Films"), proxy(), true);
    QVERIFY(showActive(dialog));
    QTest::mouseClick(button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Rejected is also the result of a dialog still open, so the closing is checked separately.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_answers->messageTexts(), QStringList());
    QCOMPARE(dialog.maskName(), QString());
    QCOMPARE(dialog.maskTemplate(), QString());
}

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestNewMaskDialog)
#include "tst_newmaskdialog.moc"
