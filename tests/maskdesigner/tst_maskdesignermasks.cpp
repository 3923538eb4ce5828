// The designer window's work on whole masks: a new mask from a template, a renamed, duplicated
// and removed mask.
#include "designerfixture.h"
#include "dialoganswerer.h"
#include "maskdesignertesthost.h"
#include "maskitemdump.h"
#include "masklayoutfieldstringdata.h"
#include "masklayouttabitemdata.h"
#include "masklayoutwysiwygwidget.h"
#include "masklistfielditem.h"
#include "modaldriver.h"
#include "ui_masklayoutwysiwygwidget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace DesignerTest;
using MaskDesignerTestItems::make;

namespace
{

// Types the title into the mask dialog, optionally points its template choice at another file,
// and presses OK.
void answerMaskDialog(ModalDriver &modals, const QString &title, const QString &templatePath = QString())
{
    modals.queue([title, templatePath](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("edit_name"))->setText(title);
        if (!templatePath.isEmpty()) {
            auto *templates = dialog->findChild<QComboBox *>(QStringLiteral("cb_template_mask"));
            templates->setItemData(templates->currentIndex(), templatePath);
        }
        acceptOrCancel(dialog);
    });
}

void writeBooks(DesignerFixture &fixture)
{
    auto books = mask(QStringLiteral("books"), QStringLiteral("Books"));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("title"), 0, QRect(20, 20, 150, 50), QStringLiteral("Title"));
    fixture.writeMask(*books);
}

QStringList chooserTitles(const MaskLayoutWysiwygWidget &designer)
{
    QStringList titles;
    for (int i = 0; i < designer.form()->cb_mask->count(); ++i)
        titles << designer.form()->cb_mask->itemText(i);
    return titles;
}

} // namespace

class TestMaskDesignerMasks : public QObject
{
    Q_OBJECT

private slots:
    void newMask_data();
    void newMask();
    void rename();
    void duplicateHoldsUnsavedChanges();
    void remove_data();
    void remove();
};

void TestMaskDesignerMasks::newMask_data()
{
    QTest::addColumn<QString>("templateFile");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QString>("told");

    QTest::newRow("blank mask") << QString() << "Stamps" << true << "";
    QTest::newRow("unreadable template") << "missing.xml"
                                         << "Stamps" << false << "can't read ";
    QTest::newRow("template with a code that names no column") << "badcode.xml"
                                                               << "Stamps" << false << "can't name a column";
    // A file of that name the factory refused is the user's: it is not written over.
    QTest::newRow("name of a refused file") << QString() << "Broken" << false << "exists already";
}

void TestMaskDesignerMasks::newMask()
{
    QFETCH(QString, templateFile);
    QFETCH(QString, title);
    QFETCH(bool, made);
    QFETCH(QString, told);

    DesignerFixture fixture;
    writeBooks(fixture);
    fixture.writeMaskFile(QStringLiteral("broken"), "<mask><items>");
    const QString templates = fixture.collection.path() + QStringLiteral("templates/");
    QDir().mkpath(templates);
    QString templatePath;
    if (!templateFile.isEmpty()) {
        templatePath = templates + templateFile;
        if (templateFile == QLatin1String("badcode.xml")) {
            MaskLayoutData bad;
            add<MaskLayoutTabItemData>(bad, QString(), 0)
                ->addTab(QStringLiteral("Notes"), QString(), QStringLiteral("Notes"));
            QVERIFY(bad.saveToFile(templatePath, QStringLiteral("mask"), nullptr));
        }
    }

    auto designer = fixture.open();
    DialogAnswerer answers;
    ModalDriver modals;
    answerMaskDialog(modals, title, templatePath);
    designer->form()->aCreateNewMask->trigger();

    QCOMPARE(modals.seen(), QStringList{"NewMaskDialog"});
    const QString name = title.toLower();
    QCOMPARE(bool(fixture.masks.mask(name)), made);
    QCOMPARE(designer->currentMaskName(), made ? name : QStringLiteral("books"));
    QCOMPARE(designer->everModified(), made);
    if (told.isEmpty()) {
        QVERIFY(answers.messages().isEmpty());
    } else {
        QCOMPARE(answers.messages().size(), 1);
        QVERIFY2(answers.messageTexts().first().contains(told), qPrintable(answers.messageTexts().first()));
    }
    if (templateFile == QLatin1String("missing.xml"))
        QCOMPARE(answers.messageTexts().first(), QStringLiteral("can't read ") + templatePath);
    if (made) {
        QCOMPARE(designer->form()->cb_mask->currentData().toString(), name);
        QCOMPARE(designer->workingMask().title(false), title);
        QCOMPARE(designer->pageCount(), 2);
    }
    // The refused file is as it was.
    QCOMPARE(fixture.maskFile(QStringLiteral("broken")), QByteArray("<mask><items>"));
}

void TestMaskDesignerMasks::rename()
{
    DesignerFixture fixture;
    writeBooks(fixture);
    auto designer = fixture.open();
    ModalDriver modals;
    QString dialogTitle;
    modals.queue([&dialogTitle](QWidget *dialog) {
        dialogTitle = dialog->windowTitle();
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edit_name"));
        QCOMPARE(edit->text(), QStringLiteral("Books"));
        edit->setText(QStringLiteral("My library"));
        acceptOrCancel(dialog);
    });
    designer->form()->aRenameCurrentMask->trigger();
    QCOMPARE(dialogTitle, QStringLiteral("Rename the current Mask"));
    // Shown at once, before any save; the mask keeps its name, its file and its table.
    QCOMPARE(chooserTitles(*designer), QStringList{"My library"});
    QVERIFY(designer->isModified());
    QCOMPARE(designer->currentMaskName(), QStringLiteral("books"));
    QVERIFY(designer->saveMask());
    QCOMPARE(QDir(fixture.maskFolder()).entryList(QDir::Files), QStringList{"books.xml"});
    QCOMPARE(fixture.masks.mask(QStringLiteral("books"))->title(false), QStringLiteral("My library"));
}

void TestMaskDesignerMasks::duplicateHoldsUnsavedChanges()
{
    DesignerFixture fixture;
    writeBooks(fixture);
    const QByteArray before = fixture.maskFile(QStringLiteral("books"));
    auto designer = fixture.open();
    move(*designer, QStringLiteral("title"), QPoint(100, 60));
    auto *added = new MaskListFieldItem();
    added->setXmlData(MaskItemDump::dump(*make<MaskLayoutFieldStringData>("isbn", QRect(0, 0, 150, 50))));
    designer->form()->listFields->addTopLevelItem(added);
    designer->setModified(true);

    DialogAnswerer answers;
    answers.queueButton(QMessageBox::No);
    ModalDriver modals;
    answerMaskDialog(modals, QStringLiteral("Books copy"));
    designer->form()->aDuplicateCurrentMask->trigger();

    // The copy holds what the pages and the list held, unsaved as it was.
    const MaskLayoutData *copy = fixture.masks.mask(QStringLiteral("books_copy"));
    QVERIFY(copy);
    QCOMPARE(copy->title(false), QStringLiteral("Books copy"));
    QCOMPARE(copy->item(QStringLiteral("title"))->geometry().pos, QPoint(120, 80));
    QVERIFY(copy->item(QStringLiteral("isbn")));
    QCOMPARE(copy->item(QStringLiteral("isbn"))->placement(), -1);
    // Opening the copy asked about the original's changes first; No left its file alone.
    QCOMPARE(answers.messageTexts(), QStringList{"Do want to save change in current mask ?"});
    QCOMPARE(fixture.maskFile(QStringLiteral("books")), before);
    QCOMPARE(designer->currentMaskName(), QStringLiteral("books_copy"));
    QCOMPARE(entryKeys(*designer), (QStringList{"title", "isbn"}));
    QVERIFY(designer->everModified());
}

void TestMaskDesignerMasks::remove_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("changed");
    QTest::newRow("no") << int(QMessageBox::No) << false;
    QTest::newRow("yes") << int(QMessageBox::Yes) << false;
    QTest::newRow("yes, with unsaved changes") << int(QMessageBox::Yes) << true;
}

void TestMaskDesignerMasks::remove()
{
    QFETCH(int, answer);
    QFETCH(bool, changed);

    DesignerFixture fixture;
    writeBooks(fixture);
    auto films = mask(QStringLiteral("films"), QStringLiteral("Films"));
    add<MaskLayoutFieldStringData>(*films, QStringLiteral("director"), 0);
    fixture.writeMask(*films);
    const QString attached = fixture.collection.factory()->attachedFilesPath(QStringLiteral("books"));
    QVERIFY(QDir().mkpath(attached));
    auto designer = fixture.open(QStringLiteral("books"));
    if (changed)
        move(*designer, QStringLiteral("title"), QPoint(10, 10));

    DialogAnswerer answers;
    answers.queueButton(QMessageBox::StandardButton(answer));
    designer->form()->aDeleteCurrentMask->trigger();

    QCOMPARE(answers.messageTexts(), QStringList{"Do want to remove current mask ?"});
    QCOMPARE(answers.messages().first().defaultButton, QMessageBox::No);
    const bool removed = answer == QMessageBox::Yes;
    QCOMPARE(QFileInfo::exists(fixture.maskFolder() + QStringLiteral("books.xml")), !removed);
    QCOMPARE(QFileInfo::exists(attached), !removed);
    QCOMPARE(designer->currentMaskName(), removed ? QStringLiteral("films") : QStringLiteral("books"));
    QCOMPARE(entryKeys(*designer), removed ? QStringList{"director"} : QStringList{"title"});
    QCOMPARE(chooserTitles(*designer), removed ? QStringList{"Films"} : (QStringList{"Books", "Films"}));
    QCOMPARE(designer->everModified(), removed || changed);
    if (removed) {
        // What the removed mask held is gone with it: a save writes only the mask shown.
        QVERIFY(!designer->isModified());
        QVERIFY(designer->saveMask());
        QCOMPARE(QDir(fixture.maskFolder()).entryList(QDir::Files), QStringList{"films.xml"});
    }
}

QTEST_MAIN(TestMaskDesignerMasks)
#include "tst_maskdesignermasks.moc"
