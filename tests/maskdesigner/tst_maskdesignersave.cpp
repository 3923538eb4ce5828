// The designer window saving a mask: the order, page and relevance of the items written, a
// second save that changes nothing, an item that is both on a page and in the list, a failed
// save, and a collection without masks.
#include "designerfixture.h"
#include "dialoganswerer.h"
#include "maskitemdump.h"
#include "masklayoutfieldcheckdata.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldeandata.h"
#include "masklayoutfieldimagedata.h"
#include "masklayoutfieldnumberdata.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdecodata.h"
#include "masklayoutloanitemdata.h"
#include "masklayouttabitemdata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygview.h"
#include "masklayoutwysiwygwidget.h"
#include "ui_masklayoutwysiwygwidget.h"
#include "wysidatacommon.h"
#include "wysiwygcomponent.h"

#include <QPushButton>
#include <QtTest>

using namespace DesignerTest;

namespace
{

// Every kind of item on three pages, and a field on none.
void writeEveryKind(DesignerFixture &fixture)
{
    auto books = mask(QStringLiteral("books"), QStringLiteral("Books"));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("title"), 0, QRect(20, 20, 150, 50), QStringLiteral("Title"));
    add<MaskLayoutItemDecoData>(*books, QString(), 0, QRect(0, 0, 300, 200))->geometry().z = 8;
    add<MaskLayoutFieldNumberData>(*books, QStringLiteral("price"), 0, QRect(20, 80, 150, 50));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("comment"), -1);
    add<MaskLayoutFieldDateData>(*books, QStringLiteral("bought"), 1, QRect(20, 20, 150, 50));
    add<MaskLayoutFieldImageData>(*books, QStringLiteral("cover"), 1, QRect(200, 20, 100, 100));
    add<MaskLayoutFieldCheckData>(*books, QStringLiteral("read"), 1, QRect(20, 150, 150, 45));
    add<MaskLayoutLoanItemData>(*books, QString(), 1, QRect(20, 220, 100, 60));
    add<MaskLayoutFieldRankData>(*books, QStringLiteral("stars"), 2, QRect(20, 20, 120, 25));
    add<MaskLayoutFieldCotationData>(*books, QStringLiteral("value"), 2, QRect(20, 60, 150, 50));
    add<MaskLayoutFieldEANData>(*books, QStringLiteral("isbn"), 2, QRect(20, 120, 150, 50));
    auto *tabs = add<MaskLayoutTabItemData>(*books, QString(), 2, QRect(200, 20, 200, 150));
    tabs->addTab(QStringLiteral("Notes"), QString(), QStringLiteral("notes"));
    tabs->addTab(QStringLiteral("Pictures"), QStringLiteral("#gallery"), QString());
    tabs->setTabId(QStringLiteral("t1"));
    add<MaskLayoutItemDecoData>(*books, QString(), 2, QRect(0, 300, 50, 50));
    fixture.writeMask(*books);
}

} // namespace

class TestMaskDesignerSave : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void listedItemWithoutColumnsWrittenOnce();
    void unlistedItemWithColumnsWritten();
    void failedSave_data();
    void failedSave();
    void collectionWithoutMasks();
};

void TestMaskDesignerSave::roundTrip()
{
    DesignerFixture fixture;
    writeEveryKind(fixture);
    auto designer = fixture.open();
    QCOMPARE(designer->pageCount(), 3);
    QVERIFY(designer->saveMask());
    QVERIFY(!designer->isModified());

    MaskLayoutData *saved = fixture.masks.mask(QStringLiteral("books"));
    QVERIFY(saved);
    QStringList order;
    for (const MaskLayoutItemData *item : saved->items())
        order << QStringLiteral("%1 p%2 r%3").arg(item->identifier()).arg(item->placement()).arg(item->relevance());
    // The layout-only items of each page first, then the list: its position is the relevance of
    // a placed field, -1 for the field on no page.
    QCOMPARE(order, (QStringList{"@MaskLayoutItemDecoData p0 r-1", "@MaskLayoutItemDecoData p2 r-1", "title p0 r0",
                                 "price p0 r1", "comment p-1 r-1", "bought p1 r3", "cover p1 r4", "read p1 r5",
                                 "@loan p1 r6", "stars p2 r7", "value p2 r8", "isbn p2 r9", "@tab_t1 p2 r10"}));
    QCOMPARE(saved->item(QStringLiteral("cover"))->geometry().pos, QPoint(200, 20));
    QCOMPARE(saved->pageLabels().size(), 3);
    QCOMPARE(saved->pageLabels().at(2).text(false), QStringLiteral("Page 3"));

    // Saved again, and opened afresh and saved, the file stays byte for byte the same.
    const QByteArray first = fixture.maskFile(QStringLiteral("books"));
    QVERIFY(designer->saveMask());
    QCOMPARE(fixture.maskFile(QStringLiteral("books")), first);
    designer.reset();
    designer = fixture.open();
    QVERIFY(designer->saveMask());
    QCOMPARE(fixture.maskFile(QStringLiteral("books")), first);
}

void TestMaskDesignerSave::listedItemWithoutColumnsWrittenOnce()
{
    // A tab item whose one text tab is removed on the page owns no column any more, yet its
    // entry stays in the list: it is written once, by the list.
    DesignerFixture fixture;
    writeEveryKind(fixture);
    auto designer = fixture.open();
    int page = -1;
    WysiwygComponent *tabs = designer->findComponent(QStringLiteral("@tab_t1"), &page);
    QVERIFY(tabs);
    std::unique_ptr<XmlObjectMapping> copy(tabs->data()->clone());
    auto *record = qobject_cast<WysiDataCommon *>(copy.get());
    qobject_cast<MaskLayoutTabItemData *>(record->itemData())->tabs().remove(0);
    designer->pageView(page)->maskScene()->commitPropertyChange({tabs},
                                                                {record->toXml(QStringLiteral("dump"), true, false)});
    QVERIFY(designer->fieldListEntry(QStringLiteral("@tab_t1")));
    QVERIFY(designer->saveMask());

    int written = 0;
    for (const MaskLayoutItemData *item : fixture.masks.mask(QStringLiteral("books"))->items())
        written += item->identifier() == QLatin1String("@tab_t1");
    QCOMPARE(written, 1);
    // Opened again, it stands once on its page and, without columns, not in the list.
    designer.reset();
    designer = fixture.open();
    QCOMPARE(pageKeys(*designer, 2).count(QStringLiteral("@tab_t1")), 1);
    QVERIFY(!designer->fieldListEntry(QStringLiteral("@tab_t1")));
}

void TestMaskDesignerSave::unlistedItemWithColumnsWritten()
{
    // A tab item of pictures only has no entry; a text tab added on the page gives it a column,
    // and it must still be written.
    DesignerFixture fixture;
    auto books = mask(QStringLiteral("books"), QStringLiteral("Books"));
    auto *tabs = add<MaskLayoutTabItemData>(*books, QString(), 0, QRect(20, 20, 300, 150));
    tabs->setTabId(QStringLiteral("t2"));
    tabs->addTab(QStringLiteral("Pictures"), QStringLiteral("#gallery"), QString());
    fixture.writeMask(*books);
    auto designer = fixture.open();
    QVERIFY(!designer->fieldListEntry(QStringLiteral("@tab_t2")));
    WysiwygComponent *component = designer->findComponent(QStringLiteral("@tab_t2"));
    std::unique_ptr<XmlObjectMapping> copy(component->data()->clone());
    auto *record = qobject_cast<WysiDataCommon *>(copy.get());
    qobject_cast<MaskLayoutTabItemData *>(record->itemData())
        ->addTab(QStringLiteral("Notes"), QString(), QStringLiteral("notes"));
    designer->pageView(0)->maskScene()->commitPropertyChange({component},
                                                             {record->toXml(QStringLiteral("dump"), true, false)});
    QVERIFY(designer->saveMask());
    const QList<MaskLayoutTabItemData *> saved = fixture.masks.mask(QStringLiteral("books"))->tabItems();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first()->textFieldCodes(), QStringList{"notes"});
    QCOMPARE(saved.first()->placement(), 0);
    // Opened again, its column gives it an entry.
    designer.reset();
    designer = fixture.open();
    QVERIFY(designer->fieldListEntry(QStringLiteral("@tab_t2")));
}

void TestMaskDesignerSave::failedSave_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Save button") << "save";
    QTest::newRow("OK button") << "ok";
    QTest::newRow("Close button, saved") << "close";
}

void TestMaskDesignerSave::failedSave()
{
    QFETCH(QString, how);
    DesignerFixture fixture;
    writeEveryKind(fixture);
    auto designer = fixture.open();
    move(*designer, QStringLiteral("title"), QPoint(20, 0));
    QVERIFY(designer->isModified());
    // The mask folder can't be written: a file stands in its place.
    QVERIFY(QDir(fixture.maskFolder()).removeRecursively());
    QFile blocker(fixture.collection.path() + QStringLiteral("mask"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    DialogAnswerer answers;
    QDialogButtonBox *box = designer->form()->buttonBox;
    if (how == QLatin1String("save")) {
        box->button(QDialogButtonBox::Save)->click();
    } else if (how == QLatin1String("ok")) {
        box->button(QDialogButtonBox::Ok)->click();
    } else {
        answers.queueButton(QMessageBox::Yes);
        box->button(QDialogButtonBox::Close)->click();
    }
    const QStringList texts = answers.messageTexts();
    QVERIFY(!texts.isEmpty());
    QVERIFY2(texts.last().startsWith(QStringLiteral("The mask \"Books\" can't be saved: ")), qPrintable(texts.last()));
    // The changes are still there, and the dialog with them.
    QVERIFY(designer->isModified());
    QVERIFY(designer->isVisible());
    QCOMPARE(designer->result(), int(QDialog::Rejected));
    QVERIFY(box->button(QDialogButtonBox::Save)->isEnabled());
    QVERIFY(designer->findComponent(QStringLiteral("title")));
}

void TestMaskDesignerSave::collectionWithoutMasks()
{
    DesignerFixture fixture;
    auto designer = fixture.open();
    QCOMPARE(designer->pageCount(), 0);
    QCOMPARE(designer->form()->cb_mask->count(), 0);
    QVERIFY(!designer->form()->tabWidget->addPageButton()->isEnabled());
    QVERIFY(!designer->form()->aAddString->isEnabled());
    QVERIFY(designer->saveMask());
    designer->form()->buttonBox->button(QDialogButtonBox::Ok)->click();
    QVERIFY(!designer->isVisible());
    QCOMPARE(designer->result(), int(QDialog::Accepted));
    // Nothing was written: no nameless mask file.
    QCOMPARE(QDir(fixture.maskFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(!designer->everModified());
}

QTEST_MAIN(TestMaskDesignerSave)
#include "tst_maskdesignersave.moc"
