// The new tab dialog of the mask designer: the titles it takes for each tab type, and what
// it says about the others.
#include "dbfactory.h"
#include "dialoganswerer.h"
#include "masklayoutitemdata.h"
#include "newtabdialog.h"
#include "testsupport.h"

#include <QPushButton>
#include <QtTest>

namespace
{

// Characters beyond ASCII arrive as the text of an unnamed key.
void typeText(QWidget *edit, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClicks(edit, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class TestNewTabDialog : public QObject
{
    Q_OBJECT

private slots:
    void titles_data();
    void titles();
    void titleLength();
};

void TestNewTabDialog::titles_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");

    const int text = 0, gallery = 1, files = 2;
    QTest::newRow("text field") << "Summary" << text << true << "";
    QTest::newRow("empty") << "" << text << false << "Field is empty !";
    QTest::newRow("blanks only") << "   " << gallery << false << "Field is empty !";
    QTest::newRow("two letters as a text field")
        << "ab" << text << false << "Field have to contains at least 4 characters";
    QTest::newRow("two letters as a gallery") << "ab" << gallery << true << "";
    QTest::newRow("two punctuation marks as a text field")
        << "!?" << text << false << "Field have to contains at least 4 characters";
    QTest::newRow("two punctuation marks as files") << "!?" << files << true << "";
    QTest::newRow("words around a hyphen") << "side - notes" << text << false << "Field code can't contain '___'";
    QTest::newRow("existing code in capitals") << "REVIEW" << text << false << "Field code already exists !";
    QTest::newRow("letters of another script") << "作者 注記" << text << true << "";
    // The derivation moves codes off the program's own names, so they pass.
    QTest::newRow("begins with reserved") << "reserved notes" << text << true << "";
    QTest::newRow("the id column") << "id" << gallery << true << "";
}

void TestNewTabDialog::titles()
{
    QFETCH(QString, title);
    QFETCH(int, type);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    DialogAnswerer answers;
    NewTabDialog dialog({QStringLiteral("review"), QStringLiteral("summary_old")}, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Ui::NewTabDialog *form = dialog.form();
    QCOMPARE(form->lType->text(), QString("Associated field"));
    QCOMPARE(form->lTitle->text(), QString("Tab title"));
    QCOMPARE(form->cbType->count(), 3);
    form->cbType->setCurrentIndex(type);
    typeText(form->leTitle, title);
    QTest::mouseClick(form->dbbButtons->button(QDialogButtonBox::Ok), Qt::LeftButton);

    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    QCOMPARE(dialog.isVisible(), !accepted);
    QCOMPARE(answers.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (accepted) {
        // Whatever the caller derives from an accepted title, a mask can load it.
        QVERIFY(MaskLayoutItemData::isValidFieldCode(DBFactory::normalizeSqlName(dialog.tabTitle())));
    } else {
        QCOMPARE(dialog.focusWidget(), form->leTitle);
        QCOMPARE(form->leTitle->text(), title);
    }
    TestSupport::grabForReview(&dialog, QStringLiteral("new-tab-") + QString::fromUtf8(QTest::currentDataTag()));
}

void TestNewTabDialog::titleLength()
{
    DialogAnswerer answers;
    NewTabDialog dialog({}, nullptr);
    QTest::keyClicks(dialog.form()->leTitle, QString(26, QLatin1Char('a')));
    QCOMPARE(dialog.form()->leTitle->text(), QString(25, QLatin1Char('a')));
    QCOMPARE(dialog.tabType(), QString("#textfield"));
    QVERIFY(dialog.isTextFieldType());
    dialog.form()->cbType->setCurrentIndex(2);
    QVERIFY(dialog.isFilesType());
    QVERIFY(!dialog.isGalleryType());
    QCOMPARE(dialog.size(), QSize(323, 202));
}

QTEST_MAIN(TestNewTabDialog)
#include "tst_newtabdialog.moc"
