/*
 * Types a name into NewMaskFieldDialog, presses OK or Cancel and checks the result, the reported
 * name and the message box. The dialog gets the existing codes as a plain list, so no collection
 * is opened. names() runs the table of names_data() through the checks made on OK; the remaining
 * tests cover the length limit, Cancel and the form's look. The only state kept between methods is
 * the DialogAnswerer, renewed for every test and data row.
 */
#include "dialoganswerer.h"
#include "newmaskfielddialog.h"
#include "testsupport.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The name of a new field, checked as the code it gives, typed and confirmed as a user does.
class TestNewMaskFieldDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void names_data();
    void names();
    void nameLengthLimit();
    void cancel();
    void form();

private:
    // Null when the form has no such child; showAndType checks that before the tests use it.
    static QLineEdit *edit(QDialog &dialog) { return dialog.findChild<QLineEdit *>(QStringLiteral("edit_code")); }
    static QPushButton *button(QDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        return box ? box->button(which) : nullptr;
    }
    // Shown, active, with the given text typed into the name field.
    static bool showAndType(QDialog &dialog, const QString &typed);

    std::unique_ptr<DialogAnswerer> m_answers;
};

void TestNewMaskFieldDialog::init()
{
    // A new answerer starts with no recorded messages, which the comparisons with an empty list
    // rely on.
    m_answers = std::make_unique<DialogAnswerer>();
}

void TestNewMaskFieldDialog::cleanup()
{
    m_answers.reset();
}

// Returns a bool because QVERIFY leaves with a plain return, which does not fit a function with a
// result; the callers wrap the call in QVERIFY instead.
bool TestNewMaskFieldDialog::showAndType(QDialog &dialog, const QString &typed)
{
    dialog.show();
    if (!QTest::qWaitForWindowActive(&dialog) || !edit(dialog))
        return false;
    // Real key events pass through the line edit's own limits, which setText-like shortcuts in a
    // test could hide; nameLengthLimit depends on that.
    QTest::keyClicks(edit(dialog), typed);
    return true;
}

// A row is the text typed, the codes already in use, and the expected refusal. The typed text is
// turned into a code first: lower case, with blanks and hyphens as underscores.
void TestNewMaskFieldDialog::names_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("existing");
    // The refusal, or empty when the name is accepted.
    QTest::addColumn<QString>("message");

    const QString tooShort = QStringLiteral("Field have to contains at least 2 characters");
    const QString reserved = QStringLiteral("Field code can't contain 'reserved_'");
    const QString underscores = QStringLiteral("Field code can't contain '___'");
    const QString id = QStringLiteral("Field code can't be 'id'");
    const QString exists = QStringLiteral("Field code already exists !");
    const QStringList none;
    const QString accepted;

    QTest::newRow("nothing") << "" << none << tooShort;
    QTest::newRow("blanks only") << "   " << none << tooShort;
    QTest::newRow("one letter") << "a" << none << tooShort;
    // The length is counted after the outer blanks are gone: one character is left.
    QTest::newRow("one letter in blanks") << "  a " << none << tooShort;
    QTest::newRow("two letters") << "ab" << none << accepted;
    QTest::newRow("id") << "id" << none << id;
    QTest::newRow("ID") << "ID" << none << id;
    QTest::newRow("Id in blanks") << "  Id  " << none << id;
    // Only the whole code "id" is refused, not a code that begins with it.
    QTest::newRow("begins with id") << "idea" << none << accepted;
    QTest::newRow("Reserved_") << "Reserved_x" << none << reserved;
    // The blank becomes an underscore, so the code is reserved_x and contains "reserved_".
    QTest::newRow("RESERVED and a blank") << "RESERVED x" << none << reserved;
    // The code is not_reserved: no underscore follows the word, so "reserved_" does not occur in
    // it.
    QTest::newRow("reserved inside") << "not reserved" << none << accepted;
    // Blank, hyphen and blank give one underscore each: a___b.
    QTest::newRow("blank hyphen blank") << "a - b" << none << underscores;
    QTest::newRow("one blank") << "a b" << none << accepted;
    QTest::newRow("case of an existing code") << "title" << QStringList{"Title"} << exists;
    // Outer blanks go and the inner run counts as one blank, which gives release_date.
    QTest::newRow("blanks of an existing code") << " Release   date " << QStringList{"release_date"} << exists;
    QTest::newRow("another code") << "title" << QStringList{"titles", "author"} << accepted;
    // Accented letters are letters: they stay in the code, in lower case.
    QTest::newRow("accented") << "Éditeur" << QStringList{"editeur"} << accepted;
    // Lower-casing reaches the accented letter too, while the row above shows that é and e stay
    // different.
    QTest::newRow("accented, existing") << "ÉDITEUR" << QStringList{"éditeur"} << exists;
    // The code the field gets is not always the plain one: that is the one that must be free.
    QTest::newRow("moved off a program's name") << "sqlite x" << QStringList{"_sqlite_x"} << exists;
    // The first failing check tells.
    QTest::newRow("short and existing") << "a" << QStringList{"a"} << tooShort;
    // The code reserved___x breaks both rules, and the reserved word is told first.
    QTest::newRow("reserved and underscores") << "reserved - x" << none << reserved;
    QTest::newRow("id and existing") << "id" << QStringList{"id"} << id;
}

void TestNewMaskFieldDialog::names()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, existing);
    QFETCH(QString, message);
    NewMaskFieldDialog dialog(nullptr, nullptr, existing);
    QVERIFY(showAndType(dialog, typed));
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    // The name keeps its letter case and accents and loses just the surplus blanks: "  Id  " is
    // reported as "Id". This holds for refused names too.
    QCOMPARE(dialog.fieldName(), typed.simplified());
    if (message.isEmpty()) {
        QCOMPARE(m_answers->messageTexts(), QStringList());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        return;
    }
    // One box, empty title, nothing but OK; the dialog stays with the focus back in the name.
    QCOMPARE(m_answers->messageTexts(), QStringList{message});
    // There is a first message to read because the comparison above has found exactly one.
    const DialogSeam::MessageRequest asked = m_answers->messages().constFirst();
    QCOMPARE(asked.kind, DialogSeam::MessageKind::Information);
    QCOMPARE(asked.title, QString());
    QCOMPARE(asked.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(dialog.isVisible());
    // The text stays as typed, blanks included, so that the user can correct it.
    QCOMPARE(edit(dialog)->text(), typed);
    QVERIFY(edit(dialog)->hasFocus());
}

// The line edit takes 25 characters and drops further keys without a message: of the 26 letters,
// the z is lost.
void TestNewMaskFieldDialog::nameLengthLimit()
{
    NewMaskFieldDialog dialog(nullptr, nullptr, QStringList());
    const QString typed = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    // Guards the sample: it has to be exactly one letter over the limit.
    QCOMPARE(typed.size(), 26);
    QVERIFY(showAndType(dialog, typed));
    QCOMPARE(edit(dialog)->text(), typed.left(25));
    QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.fieldName(), typed.left(25));
}

// "title" is already in use, so OK would refuse it; Cancel closes without checking the name.
void TestNewMaskFieldDialog::cancel()
{
    NewMaskFieldDialog dialog(nullptr, nullptr, QStringList{"title"});
    QVERIFY(showAndType(dialog, QStringLiteral("title")));
    QTest::mouseClick(button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // An open dialog also has the result Rejected, so this is what shows that it closed.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_answers->messageTexts(), QStringList());
}

void TestNewMaskFieldDialog::form()
{
    NewMaskFieldDialog dialog(nullptr, nullptr, QStringList());
    // Set from outside the dialog, before it is shown, so that it appears in the picture taken
    // below.
    dialog.setWindowTitle(QStringLiteral("Add a string field"));
    QVERIFY(showAndType(dialog, QStringLiteral("Release date")));
    // Fixed at the form's size: it can't be resized.
    QCOMPARE(dialog.minimumSize(), QSize(353, 135));
    QCOMPARE(dialog.maximumSize(), QSize(353, 135));
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("label_field_name"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Name of field"));
    // A child counts as visible only while its window is shown, which showAndType has seen to.
    QVERIFY(label->isVisible());
    QVERIFY(button(dialog, QDialogButtonBox::Ok)->isVisible());
    QVERIFY(button(dialog, QDialogButtonBox::Cancel)->isVisible());
    TestSupport::grabForReview(&dialog, QStringLiteral("newmaskfielddialog"));
}

QTEST_MAIN(TestNewMaskFieldDialog)
#include "tst_newmaskfielddialog.moc"
