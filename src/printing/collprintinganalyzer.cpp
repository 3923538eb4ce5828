/*
 * Lays out the rows of a request's statement as table pages, measuring in one call and painting in
 * the next. render() sets up fonts, statement and page geometry, then printRows() walks the result
 * and calls the header, row and footer functions, which branch on m_pass. The first call leaves
 * its results in m_columnWidths and m_pageCount, and the second reads them, so both calls must go
 * to the same object, pass 0 before pass 1. Both passes run the same loops, so a change to the
 * page break or to the cell contents reaches the measuring and the painting together.
 */
#include "collprintinganalyzer.h"

#include "collectionspace.h"
#include "dbfactory.h"
#include "dbrequesttableinfo.h"
#include "dbsearchcontext.h"
#include "dbtablefielddata.h"
#include "guiproxy.h"
#include "masklayoutfieldrankdata.h"
#include "masklayoutfieldstringdata.h"
#include "systemutil.h"
#include "viewdisplayfactory.h"

#include <QCoreApplication>
#include <QDate>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QSqlError>
#include <QSqlQuery>

CollPrintingAnalyzer::CollPrintingAnalyzer(QObject *parent) : QObject(parent), m_metrics(QFont()) {}

// The painter has to let go of the printer before it is destroyed. A pass 1 that ran to its end
// has already done so.
CollPrintingAnalyzer::~CollPrintingAnalyzer()
{
    if (m_painter.isActive())
        m_painter.end();
}

// The printable area comes with its margin offset, which is dropped because the drawing code
// counts from the corner of that area. An area of 700 x 1000 at (50, 50) becomes (0, 1) with the
// same size, so its bottom() is 1000. A null printer gives an empty rectangle.
QRect CollPrintingAnalyzer::pageRectangle(QPrinter *printer)
{
    if (!printer)
        return QRect();
    QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    page.moveTo(0, 1);
    return page;
}

// With a height of 1000 and rows of 25 pixels this is (1000 - 40 - 20) / 25 = 37, the rest of the
// division staying blank; with rows of 40 it is 23. The minimum of one matters to printRows(): a
// limit of 0 would match its break test before the first row and not again, leaving all rows on
// one page.
int CollPrintingAnalyzer::rowsPerPage(int pageHeight, int rowHeight)
{
    if (rowHeight <= 0)
        return 1;
    // The header row at the top of a page and its repetition at the bottom of a full one.
    return qMax(1, (pageHeight - 2 * headerHeight - footerHeight) / rowHeight);
}

// Runs the statement anew in each pass. Every return of false sets m_errorText first, and the
// painter is opened as the last step that can fail, so a refused statement costs no paper.
bool CollPrintingAnalyzer::render(GuiProxy *proxy, const DBSearchContext &request, QPrinter *printer, int pass)
{
    m_pass = pass;
    m_proxy = proxy;
    m_printer = printer;
    m_errorText.clear();
    m_normalFont = QFont(QStringLiteral("Arial"));
    // Pixels, not points: row, header and column sizes are device pixels too, so the text keeps
    // its proportion to the cells.
    m_normalFont.setPixelSize(10);
    m_boldFont = m_normalFont;
    m_boldFont.setWeight(75);
    m_penColor = Qt::black;
    // Measured for the printer and not for the screen, since the widths taken in pass 0 must fit
    // the text painted in pass 1.
    m_metrics = QFontMetrics(m_normalFont, printer);
    if (!proxy || !printer || !proxy->dbFactory()) {
        m_errorText = tr("No collection is open.");
        return false;
    }

    ViewDisplayFactory *views = proxy->viewDisplayFactory();
    const ViewSplitterDisplayData *state = views ? views->viewSplitterDisplayDataForRequest(request) : nullptr;
    ViewRequestSources sources;
    sources.tables = proxy->tableFactory();
    sources.masks = proxy->maskFactory();
    sources.dbData = proxy->databaseSettings();
    sources.webImportFilter = proxy->webImportElement()->filterData();
    const DBSearchRequest search = request.request();
    // The print categories are ordered by the builder itself, in the statement's one ORDER BY.
    const QString sql = buildSortedViewQuery(request, sources, state, m_requestInfo, &search);

    QSqlQuery query(proxy->dbFactory()->database());
    // printRows() moves the query back to before its first row, which needs a result that can be
    // scrolled.
    query.setForwardOnly(false);
    // An empty statement is no error: the query is left inactive, and printRows() takes that as a
    // list without rows.
    if (!sql.isEmpty() && !query.exec(sql)) {
        m_errorText = query.lastError().text();
        return false;
    }

    // Filled once and kept for the second pass. Reserved columns are in the list as well;
    // isPrinted() drops them where the cells are made.
    if (m_columns.isEmpty()) {
        for (int c = 0; c < m_requestInfo.columnCount(); ++c)
            m_columns << c;
    }
    // A thumbnail cell is square, so its width also sets the row height.
    m_rowHeight = m_printingSettings.print_thumbnails ? thumbnailWidth : normalRowHeight;
    m_pageRect = pageRectangle(printer);
    m_firstColumnX = markerWidth;

    const QString collection = proxy->collectionSpace() ? proxy->collectionSpace()->name() : QString();
    m_footerText = QCoreApplication::applicationName() + QLatin1String(" - ") + collection + QLatin1String(" - ") +
                   QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat);

    // Pass 0 starts from no widths. Pass 1 must leave them alone, as they are what it paints with.
    if (m_pass == 0) {
        m_columnWidths.clear();
    } else {
        if (!m_painter.begin(printer)) {
            m_errorText = tr("The printer cannot be painted on.");
            return false;
        }
        // begin() resets the painter's state, so the font and the clip can be set only after it.
        m_painter.setFont(m_normalFont);
        setPageClip();
    }
    // A request that reads no table prints one page with its footer.
    printRows(query);
    if (m_pass == 1)
        m_painter.end();
    return true;
}

// Keeps painting within the page's width and below y = 1. The height is that of all pages counted
// in pass 0, so 3 pages of 1000 pixels give 3000.
void CollPrintingAnalyzer::setPageClip()
{
    m_painter.setClipRect(QRect(0, 1, m_pageRect.width(), m_pageRect.height() * m_pageCount));
}

// Here i counts the rows of the current page and y is the top of the next thing to draw; both
// restart on each page. With 37 rows per page, 80 rows give pages of 37, 37 and 6, and pass 0
// stores a count of 3.
void CollPrintingAnalyzer::printRows(QSqlQuery &query)
{
    int page = 1;
    int y = m_pageRect.top();
    const int perPage = rowsPerPage(m_pageRect.height(), m_rowHeight);
    int i = 0;
    const bool hasRows = query.isActive() && query.isSelect();
    if (hasRows)
        query.seek(QSql::BeforeFirstRow);
    while (hasRows && query.next()) {
        // A page ends only when a row follows it: a list that fills its last page exactly
        // gets no blank page after it.
        if (i == perPage) {
            // The repeated header and the footer belong to the page being left, so they must be
            // drawn before nextPage(). What they add to y is dropped, as y restarts at the top.
            drawColumnHeaders(y);
            drawPageFooter(y, page);
            nextPage();
            ++page;
            y = m_pageRect.top();
            i = 0;
        }
        if (i == 0)
            drawColumnHeaders(y);
        drawRecordRow(query, y, i);
        y += m_rowHeight;
        ++i;
    }
    if (m_pass == 0)
        m_pageCount = page;
    // A full last page repeats its header row at the bottom like the others.
    if (i == perPage)
        drawColumnHeaders(y);
    drawPageFooter(y, page);
}

// Pass 0 goes through here as well but has no painting open, so it must not touch the printer.
void CollPrintingAnalyzer::nextPage()
{
    if (m_pass != 1)
        return;
    m_printer->newPage();
    setPageClip();
}

// Both loops over m_columns ask this, so a reserved column gets neither a width nor a cell in
// either pass.
bool CollPrintingAnalyzer::isPrinted(int column) const
{
    return !m_requestInfo.reservedColumnIndexes().contains(column);
}

// A column not measured yet counts as 20 pixels, which makes that the smallest width a column can
// have.
int CollPrintingAnalyzer::columnWidth(int column) const
{
    return m_columnWidths.value(column, defaultColumnWidth);
}

// Widths only grow within a pass, up to a cap. Content of 60 pixels gives 70, a later one of 40
// leaves it at 70, and one of 200 stops at 140. Texts are cut to 130 beforehand and so fit with
// their insets; pictures are not cut, and for them the cap matters.
void CollPrintingAnalyzer::measure(int column, int contentWidth)
{
    const int measured = contentWidth + 2 * cellInset;
    m_columnWidths.insert(column, qMin(qMax(columnWidth(column), measured), maximumColumnWidth));
}

// Moves y below the header in both passes, so that the rows start at the same place when measured
// and when painted. Titles take part in the measuring, so a column of short values is still
// widened for its label.
void CollPrintingAnalyzer::drawColumnHeaders(int &y)
{
    if (m_pass == 1) {
        m_painter.setFont(m_boldFont);
        m_painter.setPen(m_penColor);
        const QRect marker(m_pageRect.left(), y, markerWidth, headerHeight);
        m_painter.fillRect(marker, Qt::lightGray);
        m_painter.drawRect(marker);
    }
    int x = m_firstColumnX;
    if (m_printingSettings.print_thumbnails) {
        if (m_pass == 1) {
            const QRect cell(x, y, thumbnailWidth, headerHeight);
            m_painter.fillRect(cell, Qt::lightGray);
            m_painter.drawRect(cell);
        }
        x += thumbnailWidth;
    }
    // Texts are cut so that they fit the widest column with its insets.
    const int textWidth = maximumColumnWidth - 2 * cellInset;
    for (int c : qAsConst(m_columns)) {
        if (!isPrinted(c))
            continue;
        const QString title = m_metrics.elidedText(m_requestInfo.columnLabels(c), Qt::ElideRight, textWidth);
        if (m_pass == 0) {
            measure(c, m_metrics.horizontalAdvance(title));
        } else {
            const QRect cell(x, y, columnWidth(c), headerHeight);
            m_painter.fillRect(cell, Qt::lightGray);
            m_painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, title);
            m_painter.drawRect(cell);
        }
        x += columnWidth(c);
    }
    y += headerHeight;
    // The rows set a pen but no font, so the normal one must be back before they are drawn.
    if (m_pass == 1)
        m_painter.setFont(m_normalFont);
}

// Paints one row at y, which the caller moves on. The record's id and table name are read from
// fixed columns of the result; the table's entry then tells drawCell() which field stands behind
// each column.
void CollPrintingAnalyzer::drawRecordRow(QSqlQuery &query, int y, int i)
{
    const qint64 id = qint64(query.value(DBRequestInfo::idColumn).toULongLong());
    const QString table = query.value(DBRequestInfo::tableColumn).toString();
    const DBRequestTableInfo *entry = m_requestInfo.tableEntry(table, false);

    if (m_pass == 1) {
        m_painter.setPen(m_penColor);
        const QRect marker(m_pageRect.left(), y, markerWidth, m_rowHeight);
        // The stripe follows the row's place on its page, so each page starts with a gray marker.
        m_painter.fillRect(marker, i % 2 == 0 ? Qt::gray : Qt::white);
        m_painter.drawRect(marker);
    }
    int x = m_firstColumnX;
    if (m_printingSettings.print_thumbnails) {
        // The thumbnail column has a fixed width, so pass 0 has nothing to measure and loads no
        // image.
        if (m_pass == 1) {
            const QRect cell(x, y, thumbnailWidth, m_rowHeight);
            m_painter.drawRect(cell);
            const QString path = m_proxy->dbFactory()->recordImagePath(table, id);
            QImage image;
            // Loaded already scaled, half again the drawn size for a sharper result.
            if (!path.isEmpty() && SystemUtil::loadScaledImage(path, &image, QSize(53, 53), nullptr) &&
                !image.isNull()) {
                // The longer side becomes 35 pixels: an image of 53 x 40 is drawn as 35 x 26,
                // centred in the 40 pixel cell. A missing or unreadable image leaves an empty
                // frame.
                QRect target(QPoint(), image.size().scaled(35, 35, Qt::KeepAspectRatio));
                target.moveCenter(cell.center());
                m_painter.drawImage(target, image);
            }
        }
        x += thumbnailWidth;
    }
    for (int c : qAsConst(m_columns)) {
        if (!isPrinted(c))
            continue;
        x += drawCell(table, c, query, entry, x, y);
    }
}

// Measures the cell in pass 0 and paints it in pass 1, returning the column's width in both so
// that the caller can step to the next cell. Without an entry or a field the value is shown as
// text.
int CollPrintingAnalyzer::drawCell(const QString &table, int column, QSqlQuery &query, const DBRequestTableInfo *entry,
                                   int x, int y)
{
    const QVariant value = query.value(column);
    const DBTableFieldData *field = entry ? entry->fieldAt(column) : nullptr;
    const MaskLayoutItemData *item = field ? field->maskItem() : nullptr;
    // The kind of field decides this, not the value, so a picture column never falls back to text
    // when its pixmap is null.
    const bool picture =
        (item && dynamic_cast<const MaskLayoutFieldRankData *>(item)) || (field && field->isLoanEnabledField());

    QString text;
    QPixmap pixmap;
    if (picture)
        pixmap = m_requestInfo.dataForPrint(table, column, value, Qt::DecorationRole).value<QPixmap>();
    else
        text = m_metrics.elidedText(m_requestInfo.dataForPrint(table, column, value, Qt::DisplayRole).toString(),
                                    Qt::ElideRight, maximumColumnWidth - 2 * cellInset);

    if (m_pass == 0) {
        // A null pixmap has width 0 and measures 10 with its insets, which leaves the column at
        // its 20 pixel minimum.
        measure(column, picture ? pixmap.width() : m_metrics.horizontalAdvance(text));
        return columnWidth(column);
    }
    const int w = columnWidth(column);
    const QRect content(x + cellInset, y, w - 2 * cellInset, m_rowHeight);
    if (picture) {
        if (!pixmap.isNull()) {
            QRect target(QPoint(), pixmap.size());
            target.moveCenter(content.center());
            m_painter.drawPixmap(target, pixmap);
        }
    } else {
        m_painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    m_painter.setPen(m_penColor);
    m_painter.drawRect(QRect(x, y, w, m_rowHeight));
    return w;
}

// Placed from the bottom of the page and not from y, so the footer of a half empty page sits where
// the others do. On a page whose bottom() is 1000 the band runs from 980 to 1000. The total in a
// number such as 2/3 comes from pass 0.
void CollPrintingAnalyzer::drawPageFooter(int &y, int page)
{
    if (m_pass == 1) {
        const QFont saved = m_painter.font();
        QFont bold = saved;
        bold.setWeight(75);
        m_painter.setFont(bold);
        m_painter.setPen(m_penColor);
        const QRect band(QPoint(m_pageRect.left(), m_pageRect.bottom() - footerHeight), m_pageRect.bottomRight());
        m_painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, m_footerText);
        QFont number = bold;
        number.setPixelSize(11);
        number.setWeight(50);
        m_painter.setFont(number);
        const QRect box(QPoint(m_pageRect.right() - 30, m_pageRect.bottom() - footerHeight), m_pageRect.bottomRight());
        m_painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1/%2").arg(page).arg(m_pageCount));
        // The font is handed back as it was found, since the footer changes it twice.
        m_painter.setFont(saved);
    }
    y += footerHeight;
}
