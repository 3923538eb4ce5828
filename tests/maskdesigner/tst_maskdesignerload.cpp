// The designer window opening masks: the pages a mask gets, page indexes from the file beyond
// the last page, the chooser, and switching to another mask with and without unsaved changes.
#include "designerfixture.h"
#include "dialoganswerer.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdecodata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "masklayoutwysiwygwidget.h"
#include "masklistfielditem.h"
#include "ui_masklayoutwysiwygwidget.h"

#include <QtTest>

using namespace DesignerTest;

class TestMaskDesignerLoad : public QObject
{
    Q_OBJECT

private slots:
    void pages_data();
    void pages();
    void chooser_data();
    void chooser();
    void switchingMasks_data();
    void switchingMasks();
};

void TestMaskDesignerLoad::pages_data()
{
    QTest::addColumn<QList<int>>("placements");
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("pages");
    // Per item, the page it stands on once open (-1: on none).
    QTest::addColumn<QList<int>>("shownOn");
    QTest::addColumn<bool>("told");

    QTest::newRow("items on pages 0 to 4") << QList<int>{0, 1, 2, 3, 4} << 0 << 5 << QList<int>{0, 1, 2, 3, 4} << false;
    QTest::newRow("nothing placed, no page names") << QList<int>{-1, -1} << 0 << 2 << QList<int>{-1, -1} << false;
    QTest::newRow("three page names, items on page 0") << QList<int>{0, 0} << 3 << 3 << QList<int>{0, 0} << false;
    QTest::newRow("last page of the bound") << QList<int>{0, 49} << 0 << 50 << QList<int>{0, 49} << false;
    QTest::newRow("first page beyond the bound") << QList<int>{0, 50} << 0 << 2 << QList<int>{0, -1} << true;
    QTest::newRow("largest page index") << QList<int>{2147483647, 1} << 0 << 2 << QList<int>{-1, 1} << true;
    QTest::newRow("page names beyond the bound") << QList<int>{0} << 80 << 50 << QList<int>{0} << false;
}

void TestMaskDesignerLoad::pages()
{
    QFETCH(QList<int>, placements);
    QFETCH(int, labels);
    QFETCH(int, pages);
    QFETCH(QList<int>, shownOn);
    QFETCH(bool, told);

    DesignerFixture fixture;
    auto books = mask(QStringLiteral("books"), QStringLiteral("Books"));
    QStringList keys;
    for (int i = 0; i < placements.size(); ++i) {
        keys << QStringLiteral("field%1").arg(i);
        add<MaskLayoutFieldStringData>(*books, keys.last(), placements.at(i), QRect(20, 20, 150, 50),
                                       QStringLiteral("Field %1").arg(i));
    }
    for (int i = 0; i < labels; ++i) {
        GuiLocalizedSring name;
        name.setText(QStringLiteral("Side %1").arg(i));
        books->pageLabels().append(name);
    }
    fixture.writeMask(*books);

    DialogAnswerer answers;
    auto designer = fixture.open();
    QCOMPARE(designer->pageCount(), pages);
    QCOMPARE(designer->currentPageIndex(), 0);
    QCOMPARE(designer->form()->tabWidget->tabText(0), labels > 0 ? QStringLiteral("Side 0") : QStringLiteral("Recto"));
    QCOMPARE(entryKeys(*designer), keys);
    for (int i = 0; i < keys.size(); ++i) {
        int page = -1;
        QCOMPARE(bool(designer->findComponent(keys.at(i), &page)), shownOn.at(i) >= 0);
        if (shownOn.at(i) >= 0)
            QCOMPARE(page, shownOn.at(i));
        QCOMPARE(designer->fieldListEntry(keys.at(i))->pageIndex(), shownOn.at(i));
    }
    QVERIFY(!designer->undoStack()->canUndo());
    QVERIFY(!designer->isModified());
    QVERIFY(!designer->everModified());
    QCOMPARE(answers.messages().size(), told ? 1 : 0);
    if (told)
        QVERIFY(answers.messageTexts().first().contains(QStringLiteral("Field 0")) ||
                answers.messageTexts().first().contains(QStringLiteral("Field 1")));
}

void TestMaskDesignerLoad::chooser_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("shown");

    QTest::newRow("no initial mask") << QString() << "authors";
    QTest::newRow("initial mask") << "films"
                                  << "films";
    QTest::newRow("initial mask in capitals") << "FILMS"
                                              << "films";
    QTest::newRow("unknown initial mask") << "stamps"
                                          << "authors";
}

void TestMaskDesignerLoad::chooser()
{
    QFETCH(QString, initial);
    QFETCH(QString, shown);

    DesignerFixture fixture;
    for (const QString &name : {QStringLiteral("films"), QStringLiteral("books"), QStringLiteral("authors")}) {
        auto one = mask(name, name.toUpper());
        add<MaskLayoutFieldStringData>(*one, name + QStringLiteral("_title"), 0);
        fixture.writeMask(*one);
    }
    auto designer = fixture.open(initial);
    QComboBox *chooser = designer->form()->cb_mask;
    QStringList names, titles;
    for (int i = 0; i < chooser->count(); ++i) {
        names << chooser->itemData(i).toString();
        titles << chooser->itemText(i);
    }
    QCOMPARE(names, (QStringList{"authors", "books", "films"}));
    QCOMPARE(titles, (QStringList{"AUTHORS", "BOOKS", "FILMS"}));
    QCOMPARE(chooser->currentData().toString(), shown);
    QCOMPARE(designer->currentMaskName(), shown);
    QCOMPARE(entryKeys(*designer), QStringList{shown + QStringLiteral("_title")});
}

void TestMaskDesignerLoad::switchingMasks_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");

    QTest::newRow("no change") << false << int(QMessageBox::NoButton);
    QTest::newRow("changes saved") << true << int(QMessageBox::Yes);
    QTest::newRow("changes dropped") << true << int(QMessageBox::No);
    // Yes, but the mask folder can't be written: the mask stays, with its changes.
    QTest::newRow("changes that can't be saved") << true << int(QMessageBox::Save);
}

void TestMaskDesignerLoad::switchingMasks()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);

    DesignerFixture fixture;
    auto books = mask(QStringLiteral("books"), QStringLiteral("Books"));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("title"), 3);
    add<MaskLayoutItemDecoData>(*books, QString(), 1, QRect(10, 10, 100, 100));
    fixture.writeMask(*books);
    auto films = mask(QStringLiteral("films"), QStringLiteral("Films"));
    add<MaskLayoutFieldStringData>(*films, QStringLiteral("director"), 0);
    fixture.writeMask(*films);
    const QByteArray before = fixture.maskFile(QStringLiteral("books"));

    auto designer = fixture.open(QStringLiteral("books"));
    QCOMPARE(designer->pageCount(), 4);
    designer->setCurrentPageIndex(2);
    if (changed) {
        move(*designer, QStringLiteral("title"), QPoint(40, 0));
        QVERIFY(designer->isModified());
    }
    QVERIFY(designer->undoStack()->canUndo() == changed);

    const bool failing = answer == QMessageBox::Save;
    if (failing) {
        QVERIFY(QDir(fixture.maskFolder()).removeRecursively());
        QFile blocker(fixture.collection.path() + QStringLiteral("mask"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        answer = QMessageBox::Yes;
    }
    DialogAnswerer answers;
    if (changed)
        answers.queueButton(QMessageBox::StandardButton(answer));
    QComboBox *chooser = designer->form()->cb_mask;
    chooser->setCurrentIndex(chooser->findData(QStringLiteral("films")));

    if (failing) {
        QCOMPARE(answers.messages().size(), 2);
        QVERIFY(answers.messageTexts().last().contains(QStringLiteral("can't be saved")));
        QCOMPARE(designer->currentMaskName(), QStringLiteral("books"));
        QCOMPARE(chooser->currentData().toString(), QStringLiteral("books"));
        QCOMPARE(designer->pageCount(), 4);
        QVERIFY(designer->isModified());
        QVERIFY(designer->undoStack()->canUndo());
        return;
    }
    QCOMPARE(answers.messageTexts(), changed ? QStringList{"Do want to save change in current mask ?"} : QStringList());
    if (changed)
        QCOMPARE(answers.messages().first().defaultButton, QMessageBox::Yes);
    QCOMPARE(fixture.maskFile(QStringLiteral("books")) != before, answer == QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        QCOMPARE(fixture.masks.mask(QStringLiteral("books"))->item(QStringLiteral("title"))->geometry().pos,
                 QPoint(60, 20));
    // Only the new mask's pages, the first current, and no history of the other mask.
    QCOMPARE(designer->currentMaskName(), QStringLiteral("films"));
    QCOMPARE(designer->pageCount(), 2);
    QCOMPARE(designer->currentPageIndex(), 0);
    QCOMPARE(entryKeys(*designer), QStringList{"director"});
    QCOMPARE(pageKeys(*designer, 0), QStringList{"director"});
    QVERIFY(!designer->undoStack()->canUndo());
    QVERIFY(!designer->isModified());
    QCOMPARE(designer->everModified(), changed);
}

QTEST_MAIN(TestMaskDesignerLoad)
#include "tst_maskdesignerload.moc"
