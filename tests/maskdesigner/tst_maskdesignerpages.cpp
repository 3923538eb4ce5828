// The designer window's pages: added, closed, named and moved, sized to the mask and to what
// they hold, and painted with the mask's background.
#include "designerfixture.h"
#include "dialoganswerer.h"
#include "masklayoutfieldstringdata.h"
#include "masklayoutitemdecodata.h"
#include "masklayoutwysiwygscene.h"
#include "masklayoutwysiwygtabbar.h"
#include "masklayoutwysiwygview.h"
#include "masklayoutwysiwygwidget.h"
#include "modaldriver.h"
#include "picturetext.h"
#include "systemutil.h"
#include "testsupport.h"
#include "ui_masklayoutwysiwygwidget.h"

#include <QLineEdit>
#include <QPicture>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace DesignerTest;

namespace
{

QStringList tabTexts(const MaskLayoutWysiwygWidget &designer)
{
    QStringList texts;
    for (int i = 0; i < designer.pageCount(); ++i)
        texts << designer.form()->tabWidget->tabText(i);
    return texts;
}

// A field on the first page and three named pages.
void writeBooks(DesignerFixture &fixture, const QSize &size = QSize(500, 400))
{
    auto books = mask(QStringLiteral("books"), QStringLiteral("Books"));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("title"), 0, QRect(20, 20, 150, 50));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("author"), 2, QRect(20, 20, 150, 50));
    for (const QString &name : {QStringLiteral("Front"), QStringLiteral("Inside"), QStringLiteral("Back")}) {
        GuiLocalizedSring label;
        label.setText(name);
        books->pageLabels().append(label);
    }
    books->setSize(size);
    fixture.writeMask(*books);
}

} // namespace

class TestMaskDesignerPages : public QObject
{
    Q_OBJECT

private slots:
    void addPage();
    void closePage_data();
    void closePage();
    void renamePage();
    void pagesInAnotherLanguage();
    void movePage();
    void sceneSize_data();
    void sceneSize();
    void background();
    void backgroundPastTheBound_data();
    void backgroundPastTheBound();
};

void TestMaskDesignerPages::addPage()
{
    DesignerFixture fixture;
    fixture.writeMask(*mask(QStringLiteral("books")));
    auto designer = fixture.open();
    QCOMPARE(tabTexts(*designer), (QStringList{"Recto", "Verso"}));
    DialogAnswerer answers;
    ModalDriver modals;
    answerNewField(modals, QStringLiteral("Title"));
    designer->form()->aAddString->trigger();
    QVERIFY(designer->undoStack()->canUndo());
    designer->setModified(false);

    QTest::mouseClick(designer->form()->tabWidget->addPageButton(), Qt::LeftButton);
    QCOMPARE(tabTexts(*designer), (QStringList{"Recto", "Verso", "Page 3"}));
    QCOMPARE(designer->currentPageIndex(), 2);
    QCOMPARE(designer->form()->tabWidget->addPageButton()->toolTip(), QStringLiteral("Add a new page"));
    // The history stops at a new page, which changes nothing of the mask by itself.
    QVERIFY(!designer->undoStack()->canUndo());
    QVERIFY(!designer->isModified());
    QCOMPARE(designer->pageView(2)->maskScene()->sceneRect(), designer->pageView(0)->maskScene()->sceneRect());
}

void TestMaskDesignerPages::closePage_data()
{
    QTest::addColumn<QList<int>>("closed");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QStringList>("told");

    QTest::newRow("page holding a field") << QList<int>{0} << QStringList{"Front", "Inside", "Back"}
                                          << QStringList{"Vous ne pouvez pas effacer l'onglet, celui ci contient des "
                                                         "elements"};
    QTest::newRow("empty middle page") << QList<int>{1} << QStringList{"Front", "Back"} << QStringList();
    QTest::newRow("every page but the last")
        << QList<int>{1, 1, 0, 0} << QStringList{"Front"}
        << QStringList{"Vous ne pouvez pas effacer l'onglet, celui ci contient des elements",
                       "Vous ne pouvez pas effacer l'onglet, celui ci contient des elements"};
}

void TestMaskDesignerPages::closePage()
{
    QFETCH(QList<int>, closed);
    QFETCH(QStringList, tabs);
    QFETCH(QStringList, told);

    DesignerFixture fixture;
    writeBooks(fixture);
    auto designer = fixture.open();
    if (closed.size() > 1) {
        // The author leaves the last page, which may close then.
        designer->setCurrentPageIndex(2);
        designer->pageView(2)->maskScene()->removeComponent(designer->findComponent(QStringLiteral("author")));
        finishEvents();
    }
    DialogAnswerer answers;
    for (int index : closed)
        emit designer->form()->tabWidget->tabBar()->tabCloseRequested(index);
    QCOMPARE(tabTexts(*designer), tabs);
    QCOMPARE(answers.messageTexts(), told);
    QCOMPARE(designer->isModified(), tabs.size() < 3);
    if (closed == QList<int>{1}) {
        // The stored names go with their pages, and the author with its page.
        QVERIFY(designer->saveMask());
        MaskLayoutData *saved = fixture.masks.mask(QStringLiteral("books"));
        QCOMPARE(saved->pageLabels().size(), 2);
        QCOMPARE(saved->pageLabels().at(1).text(false), QStringLiteral("Back"));
        QCOMPARE(saved->item(QStringLiteral("author"))->placement(), 1);
    }
    if (closed.size() > 1) {
        // The page with the title can't close, the one left alone can't either.
        emit designer->form()->tabWidget->tabBar()->tabCloseRequested(0);
        QCOMPARE(answers.messageTexts().last(), QStringLiteral("Vous ne pouvez pas effacer l'onglet, celui ci contient "
                                                               "des elements"));
        designer->pageView(0)->maskScene()->removeComponent(designer->findComponent(QStringLiteral("title")));
        finishEvents();
        emit designer->form()->tabWidget->tabBar()->tabCloseRequested(0);
        QCOMPARE(answers.messageTexts().last(), QStringLiteral("Operation impossible !"));
        QCOMPARE(designer->pageCount(), 1);
    }
}

void TestMaskDesignerPages::renamePage()
{
    DesignerFixture fixture;
    writeBooks(fixture);
    auto designer = fixture.open();
    designer->setCurrentPageIndex(1);
    auto *edit = designer->form()->tabWidget->widget(1)->findChild<QLineEdit *>(QStringLiteral("tab_label"));
    QVERIFY(edit);
    QCOMPARE(edit->maximumWidth(), 150);
    QCOMPARE(edit->text(), QStringLiteral("Inside"));
    QVERIFY(!designer->isModified());
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("  Inner   flap "));
    QCOMPARE(designer->form()->tabWidget->tabText(1), QStringLiteral("Inner flap"));
    QCOMPARE(edit->text(), QStringLiteral("  Inner   flap "));
    QVERIFY(designer->isModified());
    QVERIFY(designer->saveMask());
    QCOMPARE(fixture.masks.mask(QStringLiteral("books"))->pageLabels().at(1).text(false), QStringLiteral("Inner flap"));
}

// A mask written in English, designed with the interface in German: its page titles and
// captions show in English, and saving writes German only where the user wrote it.
void TestMaskDesignerPages::pagesInAnotherLanguage()
{
    const auto restore = qScopeGuard([] { GuiLocalizedSring::guiLanguage.clear(); });
    GuiLocalizedSring::guiLanguage = QStringLiteral("en");
    DesignerFixture fixture;
    auto books = mask(QStringLiteral("books"), QStringLiteral("Books"));
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("title"), 0, QRect(20, 20, 150, 50), QStringLiteral("Title"));
    for (const QString &name : {QStringLiteral("Front"), QStringLiteral("Back")}) {
        GuiLocalizedSring label;
        label.setText(name);
        books->pageLabels().append(label);
    }
    fixture.writeMask(*books);
    GuiLocalizedSring::guiLanguage = QStringLiteral("de");

    auto designer = fixture.open();
    QCOMPARE(tabTexts(*designer), (QStringList{"Front", "Back"}));
    QPicture picture;
    {
        QPainter painter(&picture);
        designer->pageView(0)->render(&painter);
    }
    QVERIFY2(PictureText::of(picture).contains(QStringLiteral("Title")),
             qPrintable(PictureText::of(picture).join(QLatin1Char('|'))));
    TestSupport::grabForReview(designer.get(), QStringLiteral("designer-pages-in-german"));

    designer->setCurrentPageIndex(1);
    auto *edit = designer->form()->tabWidget->widget(1)->findChild<QLineEdit *>(QStringLiteral("tab_label"));
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("Back"));
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("Hinten"));
    QVERIFY(designer->saveMask());
    MaskLayoutData *saved = fixture.masks.mask(QStringLiteral("books"));
    QCOMPARE(saved->pageLabels().at(0).entries, QStringList{QStringLiteral("en@Front")});
    QCOMPARE(saved->pageLabels().at(1).entries, (QStringList{QStringLiteral("en@Back"), QStringLiteral("de@Hinten")}));
    QCOMPARE(saved->item(QStringLiteral("title"))->fieldLabel().entries, QStringList{QStringLiteral("en@Title")});
}

void TestMaskDesignerPages::movePage()
{
    DesignerFixture fixture;
    writeBooks(fixture);
    auto designer = fixture.open();
    designer->form()->tabWidget->tabBar()->moveTab(2, 0);
    QCOMPARE(tabTexts(*designer), (QStringList{"Back", "Front", "Inside"}));
    QVERIFY(designer->isModified());
    QVERIFY(!designer->undoStack()->canUndo());
    // A page's items go with it.
    QVERIFY(designer->saveMask());
    MaskLayoutData *saved = fixture.masks.mask(QStringLiteral("books"));
    QCOMPARE(saved->item(QStringLiteral("author"))->placement(), 0);
    QCOMPARE(saved->item(QStringLiteral("title"))->placement(), 1);
    QCOMPARE(saved->pageLabels().at(0).text(false), QStringLiteral("Back"));
}

void TestMaskDesignerPages::sceneSize_data()
{
    QTest::addColumn<QSize>("maskSize");
    QTest::addColumn<QRect>("decoration");
    QTest::addColumn<QRectF>("sceneRect");

    QTest::newRow("items inside the mask") << QSize(500, 400) << QRect(10, 10, 50, 50) << QRectF(-10, -10, 520, 420);
    QTest::newRow("an item beyond the mask")
        << QSize(500, 400) << QRect(450, 380, 200, 100) << QRectF(-10, -10, 670, 500);
    QTest::newRow("no size") << QSize(-1, -1) << QRect() << QRectF(-10, -10, 190, 90);
}

void TestMaskDesignerPages::sceneSize()
{
    QFETCH(QSize, maskSize);
    QFETCH(QRect, decoration);
    QFETCH(QRectF, sceneRect);

    DesignerFixture fixture;
    auto books = mask(QStringLiteral("books"));
    books->setSize(maskSize);
    add<MaskLayoutFieldStringData>(*books, QStringLiteral("title"), 0, QRect(20, 20, 150, 50));
    if (!decoration.isNull())
        add<MaskLayoutItemDecoData>(*books, QString(), 1, decoration);
    fixture.writeMask(*books);
    auto designer = fixture.open();
    // Every page is as large as the largest need of any page.
    for (int page = 0; page < designer->pageCount(); ++page)
        QCOMPARE(designer->pageView(page)->maskScene()->sceneRect(), sceneRect);
}

void TestMaskDesignerPages::background()
{
    DesignerFixture fixture;
    auto books = mask(QStringLiteral("books"));
    books->theme().bg_gradient.has_gradient = true;
    books->theme().bg_gradient.col1 = Qt::red;
    books->theme().bg_gradient.col2 = Qt::blue;
    books->theme().bg_gradient.pt2 = QPointF(100, 100);
    fixture.writeMask(*books);
    auto designer = fixture.open();
    QCOMPARE(designer->pageView(1)->maskScene()->backgroundBrush().style(), Qt::LinearGradientPattern);

    // A picture goes over the gradient.
    books->theme().bg_image = QStringLiteral(":/customization/mask/inspector-background.png");
    fixture.writeMask(*books);
    designer = fixture.open();
    QCOMPARE(designer->pageView(0)->maskScene()->backgroundBrush().style(), Qt::TexturePattern);
    QVERIFY(!designer->pageView(0)->maskScene()->backgroundBrush().texture().isNull());
}

void TestMaskDesignerPages::backgroundPastTheBound_data()
{
    QTest::addColumn<QString>("fixture");
    // The collection's "ui_images" (a plain name) or the images library (":tarvisk/").
    QTest::addColumn<QString>("reference");
    QTest::newRow("jpeg header of 23000 x 23000, collection's pictures")
        << "pictures/jpeg-header-declaring-23000x23000.jpg"
        << "bomb.jpg";
    QTest::newRow("png bomb, library") << "pictures/png-bomb-20000x20000.png"
                                       << ":tarvisk/generic/bomb.png";
    QTest::newRow("gif of 20000 x 15000 in 35 bytes, collection's pictures") << "pictures/gif-declaring-20000x15000.gif"
                                                                             << "bomb.gif";
    QTest::newRow("within the bound, library") << ""
                                               << ":tarvisk/generic/fine.png";
}

// A picture whose header declares a size past the bound is refused before anything is decoded:
// the page keeps its gradient, as for a picture that cannot be read.
void TestMaskDesignerPages::backgroundPastTheBound()
{
    QFETCH(QString, fixture);
    QFETCH(QString, reference);
    QTemporaryDir dir;
    DesignerFixture designerFixture;
    designerFixture.controller.imagesFolder = dir.filePath(QStringLiteral("ui_images")) + QLatin1Char('/');
    designerFixture.controller.libraryFolder = dir.filePath(QStringLiteral("library")) + QLatin1Char('/');
    const QString path = designerFixture.controller.resolveImagePath(reference);
    QVERIFY(path.startsWith(dir.path()));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    if (fixture.isEmpty()) {
        QImage fine(40, 30, QImage::Format_RGB32);
        fine.fill(Qt::darkGreen);
        QVERIFY(fine.save(path, "PNG"));
    } else {
        QVERIFY(QFile::copy(TestSupport::dataPath(fixture), path));
    }
    auto books = mask(QStringLiteral("books"));
    books->theme().bg_gradient.has_gradient = true;
    books->theme().bg_gradient.col1 = Qt::red;
    books->theme().bg_gradient.col2 = Qt::blue;
    books->theme().bg_gradient.pt2 = QPointF(100, 100);
    books->theme().bg_image = reference;
    designerFixture.writeMask(*books);

    const qint64 before = TestSupport::peakResidentBytes();
    auto designer = designerFixture.open();
    // No more than the largest picture the bound lets through takes once decoded, on each page.
    const qint64 grown = TestSupport::peakResidentBytes() - before;
    QVERIFY2(grown < SystemUtil::maxPicturePixels * 4, qPrintable(QString::number(grown)));
    for (int page = 0; page < designer->pageCount(); ++page) {
        const QBrush brush = designer->pageView(page)->maskScene()->backgroundBrush();
        if (fixture.isEmpty()) {
            QCOMPARE(brush.texture().size(), QSize(40, 30));
        } else {
            QCOMPARE(brush.style(), Qt::LinearGradientPattern);
            QVERIFY(brush.texture().isNull());
        }
    }
    TestSupport::grabForReview(designer.get(), QStringLiteral("maskdesigner-background-") + QTest::currentDataTag());
}

QTEST_MAIN(TestMaskDesignerPages)
#include "tst_maskdesignerpages.moc"
