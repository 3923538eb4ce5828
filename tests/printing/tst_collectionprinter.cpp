/*
 * Prints a real collection through CollectionPrinter and judges the result from outside, by page
 * count, text and pixels of the PDF, which PrintFixture reads with the Poppler tools. A test adds
 * its records, brings up the list to print, sets the columns and categories, and then prints; the
 * settings belong to the list being shown, so they are set after any change of view. The two
 * preview tests enter a blocking loop instead and act inside it from a zero timer queued
 * beforehand. Each test opens its own fixture and output folder.
 */
#include "bwprintpreviewwindow.h"
#include "collectionprinter.h"
#include "dbsqlutil.h"
#include "picturetext.h"
#include "printfixture.h"

#include <QtTest>

#include <memory>

// The printed list of a real collection, printed to PDF and read back: pagination, headers
// and footers, the printed columns, elision, the print categories' order (also over the
// web-import request, whose statement has an order of its own), a statement that fails, the
// markers and covers as painted, and the preview showing the pages printed.
class TestCollectionPrinter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pagination_data();
    void pagination();
    void printedColumns();
    void categoryOrder_data();
    void categoryOrder();
    void failingStatement();
    void markersAndCovers();
    void previewPrints();
    void previewShowsPages();

private:
    QString pdfPath() const { return m_output->path() + QStringLiteral("/list.pdf"); }
    // Prints the list shown, as the print dialog's acceptance makes the printer do.
    void printList(const QString &path);
    QList<qint64> addBooks(int count, const QString &prefix = QStringLiteral("Book"));

    std::unique_ptr<PrintFixture> f;
    std::unique_ptr<QTemporaryDir> m_output;
};

void TestCollectionPrinter::initTestCase()
{
    // Qt derives its default places for settings and data from these names, so they are set before
    // the first collection is opened.
    QCoreApplication::setOrganizationName(QStringLiteral("TarviskTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvisk"));
    // Without the tools the PDF readers return nothing usable. Skipping here leaves out the whole
    // test program, not one function.
    if (!PrintFixture::hasPoppler())
        QSKIP("poppler-utils are missing: scripts/install-deps.sh installs them");
}

void TestCollectionPrinter::init()
{
    f = std::make_unique<PrintFixture>();
    // open() also fails when the shown list has no saved state, which settings() would otherwise
    // dereference as null.
    QVERIFY(f->open());
    m_output = std::make_unique<QTemporaryDir>();
    QVERIFY(m_output->isValid());
}

void TestCollectionPrinter::cleanup()
{
    f.reset();
    m_output.reset();
}

// Takes the place of the dialog: the printer is given page size, orientation and file first,
// because the rows per page and the page total follow from them.
void TestCollectionPrinter::printList(const QString &path)
{
    CollectionPrinter printer(f->collection.window.get(), f->collection.proxy);
    PrintFixture::preparePdf(printer.printer(), path);
    printer.renderContent(printer.printer());
}

QList<qint64> TestCollectionPrinter::addBooks(int count, const QString &prefix)
{
    QStringList titles;
    // Numbers are padded to four digits, so i = 0 gives "Book 0001". Unpadded, a search for "Book
    // 1" would also find "Book 10".
    for (int i = 0; i < count; ++i)
        titles << QStringLiteral("%1 %2").arg(prefix).arg(i + 1, 4, 10, QLatin1Char('0'));
    const QList<qint64> ids = f->collection.addTitles(QStringLiteral("book"), titles, QStringLiteral("title"));
    f->collection.proxy->force_sendViewRequest();
    return ids;
}

void TestCollectionPrinter::pagination_data()
{
    // count = multiple * n + delta, n being the rows a page holds.
    QTest::addColumn<int>("multiple");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("thumbnails");
    // Thumbnail rows have another height and thus another n, so the page limits are tried for both
    // layouts.
    for (bool thumbnails : {false, true}) {
        const char *suffix = thumbnails ? " with thumbnails" : "";
        QTest::newRow(qPrintable(QStringLiteral("none%1").arg(suffix))) << 0 << 0 << thumbnails;
        QTest::newRow(qPrintable(QStringLiteral("n - 1%1").arg(suffix))) << 1 << -1 << thumbnails;
        QTest::newRow(qPrintable(QStringLiteral("n%1").arg(suffix))) << 1 << 0 << thumbnails;
        QTest::newRow(qPrintable(QStringLiteral("n + 1%1").arg(suffix))) << 1 << 1 << thumbnails;
        QTest::newRow(qPrintable(QStringLiteral("2n + 1%1").arg(suffix))) << 2 << 1 << thumbnails;
    }
}

void TestCollectionPrinter::pagination()
{
    QFETCH(int, multiple);
    QFETCH(int, delta);
    QFETCH(bool, thumbnails);
    // Prepared like the printer in printList(), so that n is the number of rows it will really put
    // on a page.
    QPrinter probe(QPrinter::ScreenResolution);
    PrintFixture::preparePdf(&probe, pdfPath());
    const int n = PrintFixture::rowsPerPage(&probe, thumbnails);
    QVERIFY(n > 2);
    const int count = multiple * n + delta;
    addBooks(count);
    f->setPrintedColumns({QStringLiteral("title")}, thumbnails);

    printList(pdfPath());
    // Division rounded up: with n = 20, 20 rows need 39 / 20 = 1 page and 21 need 40 / 20 = 2. An
    // empty list still prints one page.
    const int pages = count == 0 ? 1 : (count + n - 1) / n;
    QCOMPARE(PrintFixture::pageCount(pdfPath()), pages);
    const QStringList texts = PrintFixture::pageTexts(pdfPath());
    QCOMPARE(texts.size(), pages);
    const QString header = QStringLiteral("Title");
    for (int page = 1; page <= pages; ++page) {
        const QString text = texts.at(page - 1);
        QVERIFY2(text.contains(QStringLiteral("%1/%2").arg(page).arg(pages)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Tarvisk - Books - ")), qPrintable(text));
        // For n = 20 and 21 rows, page 2 runs from row 21 to min(21, 40) = 21.
        const int first = (page - 1) * n + 1;
        const int last = qMin(count, page * n);
        if (count == 0) {
            QVERIFY2(!text.contains(header), qPrintable(text));
            continue;
        }
        // Each page starts with the header row; a full page repeats it below its rows.
        const int top = text.indexOf(header);
        QVERIFY2(top >= 0, qPrintable(text));
        const QString firstTitle = QStringLiteral("Book %1").arg(first, 4, 10, QLatin1Char('0'));
        const QString lastTitle = QStringLiteral("Book %1").arg(last, 4, 10, QLatin1Char('0'));
        // A missing title gives -1, and top is at least 0, so its absence fails here too.
        QVERIFY2(top < text.indexOf(firstTitle), qPrintable(text));
        QVERIFY2(text.contains(lastTitle), qPrintable(text));
        // In that example page 1 holds 20 rows and shows the header twice, while page 2 holds one
        // row and shows it once.
        QCOMPARE(text.count(header), last - first + 1 == n ? 2 : 1);
    }
}

void TestCollectionPrinter::printedColumns()
{
    const QString longTitle = QStringLiteral("Start of a long title ") + QString(278, QLatin1Char('x'));
    QCOMPARE(longTitle.size(), 300);
    f->collection.addRecords(QStringLiteral("book"),
                             {{{"title", longTitle}, {"authors", "Austen"}, {"editor", "Hidden Editor"}},
                              {{"title", "Dune"}, {"authors", "Herbert"}, {"editor", "Hidden Editor"}}});
    f->collection.proxy->force_sendViewRequest();
    f->setPrintedColumns({QStringLiteral("title"), QStringLiteral("authors")}, false);
    // The category column is selected to order the rows, not printed.
    f->settings()->category_sorting.setCategories({QStringLiteral("editor")});

    printList(pdfPath());
    const QString text = PrintFixture::pageTexts(pdfPath()).join(QString());
    QVERIFY2(text.contains(QStringLiteral("Herbert")) && text.contains(QStringLiteral("Dune")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Hidden Editor")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Start of")), qPrintable(text));
    // The title must be cut short: its start is there, a run of 40 of its 278 x's is not, and an
    // ellipsis marks the cut.
    QVERIFY2(!text.contains(QString(40, QLatin1Char('x'))), qPrintable(text));
    QVERIFY2(text.contains(QChar(0x2026)), qPrintable(text));
}

void TestCollectionPrinter::categoryOrder_data()
{
    QTest::addColumn<bool>("webImport");
    QTest::addColumn<bool>("ascending");
    QTest::newRow("list ascending") << false << true;
    QTest::newRow("list descending") << false << false;
    QTest::newRow("web import ascending") << true << true;
    QTest::newRow("web import descending") << true << false;
}

void TestCollectionPrinter::categoryOrder()
{
    QFETCH(bool, webImport);
    QFETCH(bool, ascending);
    // Stored in neither order, and the titles' alphabetical order (First, Last, Middle) differs
    // from their authors' (First, Middle, Last), so neither insertion order nor sorting by title
    // can pass.
    f->collection.addRecords(QStringLiteral("book"), {{{"title", "Middle"}, {"authors", "Mmm"}},
                                                      {{"title", "Last"}, {"authors", "Zzz"}},
                                                      {{"title", "First"}, {"authors", "Aaa"}}});
    GuiProxy *proxy = f->collection.proxy;
    if (webImport) {
        proxy->goToWebImportView();
        // The change of view may take effect later. Settings are reached through the current
        // search context, so setting the columns before this point could put them on the list left
        // behind.
        QTRY_VERIFY(proxy->currentSearchContext()->elements().value(0) == proxy->webImportElement());
    } else {
        proxy->force_sendViewRequest();
    }
    f->setPrintedColumns({QStringLiteral("title")}, false);
    f->settings()->category_sorting.setCategories({QStringLiteral("authors")});
    f->settings()->category_sorting.ascendant = ascending;

    printList(pdfPath());
    const QString text = PrintFixture::pageTexts(pdfPath()).join(QString());
    const int first = text.indexOf(QStringLiteral("First"));
    const int middle = text.indexOf(QStringLiteral("Middle"));
    const int last = text.indexOf(QStringLiteral("Last"));
    QVERIFY2(first >= 0 && middle >= 0 && last >= 0, qPrintable(text));
    if (ascending)
        QVERIFY2(first < middle && middle < last, qPrintable(text));
    else
        QVERIFY2(last < middle && middle < first, qPrintable(text));
}

void TestCollectionPrinter::failingStatement()
{
    addBooks(3);
    f->setPrintedColumns({QStringLiteral("title")}, false);
    // The table goes behind the printer's back: its statement cannot run.
    QSqlQuery drop(f->collection.db()->database());
    QVERIFY(drop.exec(QStringLiteral("DROP TABLE book")));
    // Forgets earlier messages, so the one counted below comes from printing.
    f->collection.answers->clear();

    printList(pdfPath());
    QCOMPARE(f->collection.answers->messages().size(), 1);
    const DialogSeam::MessageRequest message = f->collection.answers->messages().first();
    QCOMPARE(message.kind, DialogSeam::MessageKind::Warning);
    QVERIFY2(message.text.contains(QStringLiteral("book")), qPrintable(message.text));
    // The failing statement must stop the job before a PDF is begun.
    QVERIFY(!QFileInfo::exists(pdfPath()));
}

void TestCollectionPrinter::markersAndCovers()
{
    QPrinter probe(QPrinter::ScreenResolution);
    PrintFixture::preparePdf(&probe, pdfPath());
    const int n = PrintFixture::rowsPerPage(&probe, true);
    // Two rows more than a page holds, so that page 2 has one grey and one white marker to look
    // at.
    const QList<qint64> ids = addBooks(n + 2);
    // A red cover for the first record only.
    const QString cover = f->collection.db()->recordImagePath(QStringLiteral("book"), ids.first());
    QVERIFY(QDir().mkpath(QFileInfo(cover).path()));
    QImage red(90, 120, QImage::Format_RGB32);
    red.fill(QColor(220, 0, 0));
    QVERIFY(red.save(cover, "JPG"));
    f->setPrintedColumns({QStringLiteral("title")}, true);
    // No print category, so the list's own order places the record with the cover in row 0.
    f->settings()->category_sorting.setCategories({});

    printList(pdfPath());
    QCOMPARE(PrintFixture::pageCount(pdfPath()), 2);
    // Painter coordinates start at the printable area's corner of the page, one pixel down.
    const QPoint origin = probe.pageLayout().paintRectPixels(probe.resolution()).topLeft() + QPoint(0, 1);
    const int rowHeight = CollPrintingAnalyzer::thumbnailWidth;
    const int headerHeight = CollPrintingAnalyzer::headerHeight;
    const auto markerAt = [&](const QImage &page, int row) {
        // Two pixels into the marker strip at the row's mid-height: row 1 is read at headerHeight
        // plus one and a half row heights.
        return page.pixelColor(origin + QPoint(2, headerHeight + row * rowHeight + rowHeight / 2));
    };
    // The toolkit's grey, (160, 160, 164).
    const auto isGrey = [](const QColor &colour) {
        return qAbs(colour.red() - 160) < 16 && qAbs(colour.green() - 160) < 16 && qAbs(colour.blue() - 164) < 16;
    };
    const auto isWhite = [](const QColor &colour) { return colour.lightness() > 240; };

    // Pages are drawn at 96 dpi, so positions computed from the probe hold for a screen resolution
    // of 96. The picture is loaded into memory here, because page 2 is written over the same file.
    const QImage first = PrintFixture::pagePicture(pdfPath(), 1, m_output->path());
    QVERIFY(!first.isNull());
    QVERIFY(isGrey(markerAt(first, 0)));
    QVERIFY(isWhite(markerAt(first, 1)));
    QVERIFY(isGrey(markerAt(first, 2)));
    const QColor coverPixel =
        first.pixelColor(origin + QPoint(CollPrintingAnalyzer::markerWidth + 20, headerHeight + rowHeight / 2));
    // Scaling and JPEG compression shift the colour, so this asks for a clear red, not exactly
    // (220, 0, 0).
    QVERIFY2(coverPixel.red() > 160 && coverPixel.green() < 80, qPrintable(coverPixel.name()));
    // The same spot one row down: a record without a cover leaves its cell blank.
    const QColor emptyCell = first.pixelColor(
        origin + QPoint(CollPrintingAnalyzer::markerWidth + 20, headerHeight + rowHeight + rowHeight / 2));
    QVERIFY(isWhite(emptyCell));

    // The second page starts grey again, whatever the first page's last row was.
    const QImage second = PrintFixture::pagePicture(pdfPath(), 2, m_output->path());
    QVERIFY(!second.isNull());
    QVERIFY(isGrey(markerAt(second, 0)));
    QVERIFY(isWhite(markerAt(second, 1)));
}

// The preview's Print action, its print dialog accepted, renders the list on the printer.
void TestCollectionPrinter::previewPrints()
{
    addBooks(3);
    f->setPrintedColumns({QStringLiteral("title")}, false);
    const QString path = pdfPath();
    // The answer does what the dialog's user would: it points the printer at a PDF file and
    // accepts.
    f->collection.answers->queuePrint([path](QPrinter *printer) {
        PrintFixture::preparePdf(printer, path);
        return true;
    });
    CollectionPrinter printer(f->collection.window.get(), f->collection.proxy);
    bool previewed = false;
    // Queued first because preview() blocks. The preview window is made inside that call, so it is
    // looked up among the top-level widgets; accept() ends its loop and lets preview() return.
    QTimer::singleShot(0, this, [&previewed] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *preview = qobject_cast<BwPrintPreviewWindow *>(widget);
            if (!preview || !preview->isVisible())
                continue;
            previewed = true;
            preview->findChild<QAction *>(QStringLiteral("aPrint"))->trigger();
            preview->accept();
        }
    });
    printer.preview();
    QVERIFY(previewed);
    QCOMPARE(f->collection.answers->printRequests(), QList<QPrinter *>{printer.printer()});
    const QString text = PrintFixture::pageTexts(path).join(QString());
    QVERIFY2(text.contains(QStringLiteral("Book 0003")) && text.contains(QStringLiteral("1/1")), qPrintable(text));
}

// The preview shows the list's pages as they print, not a picture of the window behind it.
void TestCollectionPrinter::previewShowsPages()
{
    CollectionPrinter printer(f->collection.window.get(), f->collection.proxy);
    // Orientation comes first, since the rows per page depend on it; one book more than a page
    // holds then makes two pages.
    printer.printer()->setPageOrientation(QPageLayout::Landscape);
    const int perPage = PrintFixture::rowsPerPage(printer.printer(), false);
    addBooks(perPage + 1);
    f->setPrintedColumns({QStringLiteral("title")}, false);
    QList<QPicture> pages;
    QImage sheet;
    QImage onPaper;
    QRect page;
    QTimer::singleShot(0, this, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *preview = qobject_cast<BwPrintPreviewWindow *>(widget);
            if (!preview || !preview->isVisible())
                continue;
            // Results are copied out and checked after the loop, because a failing check in the
            // lambda would skip accept() and leave preview() blocked.
            pages = preview->pages();
            page = preview->pageRectOnPaper();
            sheet = preview->pageImage(page.size());
            onPaper = preview->paper()->grab().toImage();
            preview->window()->grab().save(QDir::tempPath() + QStringLiteral("/print-preview-list.png"));
            preview->accept();
        }
    });
    printer.preview();
    QCOMPARE(pages.size(), 2);
    const QString first = PictureText::of(pages.at(0)).join(QLatin1Char('\n'));
    QVERIFY2(first.contains(QStringLiteral("Book 0001")) && first.contains(QStringLiteral("1/2")), qPrintable(first));
    QVERIFY2(!first.contains(QStringLiteral("Book %1").arg(perPage + 1, 4, 10, QLatin1Char('0'))), qPrintable(first));
    QVERIFY(PictureText::of(pages.at(1)).join(QString()).contains(QStringLiteral("2/2")));
    // The sheet on the paper is the first page's picture, not the window scaled down.
    QVERIFY(!page.isEmpty());
    // Both are converted to one format, so that the comparison is about colours and not about how
    // each picture stores them; the sheet was asked for at exactly the page's size on the paper.
    QCOMPARE(onPaper.copy(page).convertToFormat(QImage::Format_RGB32), sheet.convertToFormat(QImage::Format_RGB32));
    const QImage window =
        f->collection.window->grab().toImage().scaled(page.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QVERIFY(window.convertToFormat(QImage::Format_RGB32) != sheet.convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TestCollectionPrinter)
#include "tst_collectionprinter.moc"
