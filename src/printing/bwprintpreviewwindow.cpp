/*
 * Runs a preview window in a local event loop and draws the first page on the paper widget. The
 * owner paints through paintRequested(): pages() has it fill a recorder, pageImage() scales the
 * first recorded page into a cached image, and paintSheet() draws that when the event filter sees
 * a paint event. accept(), reject(), Escape and closing the window end the loop, after which
 * exec() closes the window and returns the result.
 */
#include "bwprintpreviewwindow.h"

#include "generalutil.h"
#include "pagerecordingprinter.h"
#include "printdialogrunner.h"
#include "ui_bwprintpreviewwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace
{

// Size of the printable area, without the margins, in pixels at the printer's own resolution;
// empty when there is no printer.
QSize printerPageSize(QPrinter *printer)
{
    return printer ? printer->pageLayout().paintRectPixels(printer->resolution()).size() : QSize();
}

} // namespace

BwPrintPreviewWindow::BwPrintPreviewWindow(QPrinter *printer, QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), m_form(new Ui::BwPrintPreviewWindow), m_printer(printer)
{
    m_form->setupUi(this);
    m_form->aPrint->setText(QCoreApplication::translate("QPrintPreviewDialog", "Print"));
    setWindowTitle(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"));
    m_form->wPaper->installEventFilter(this);
}

BwPrintPreviewWindow::~BwPrintPreviewWindow()
{
    delete m_form;
}

QWidget *BwPrintPreviewWindow::paper() const
{
    return m_form->wPaper;
}

int BwPrintPreviewWindow::exec()
{
    if (m_loop.isRunning())
        return m_result;
    // Marks the run as undecided; closeEvent() tests for this value.
    m_result = -1;
    // Each run shows the document as it is now.
    m_rendered = false;
    m_pageImage = QImage();
    // Records before show(), so the owner has painted by the time the sheet first needs its image.
    pages();
    GeneralUtil::centerOnScreen(this, parentWidget());
    setWindowModality(Qt::ApplicationModal);
    show();
    m_result = m_loop.exec();
    // The loop is no longer running here, so closeEvent() lets this close through.
    close();
    return m_result;
}

void BwPrintPreviewWindow::accept()
{
    if (m_loop.isRunning())
        m_loop.exit(1);
}

void BwPrintPreviewWindow::reject()
{
    if (m_loop.isRunning())
        m_loop.exit(0);
}

void BwPrintPreviewWindow::keyPressEvent(QKeyEvent *event)
{
    if (m_loop.isRunning() && event->key() == Qt::Key_Escape) {
        event->ignore();
        reject();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void BwPrintPreviewWindow::closeEvent(QCloseEvent *event)
{
    if (m_result == -1 && m_loop.isRunning()) {
        // exec() closes the window itself once the loop has ended.
        event->ignore();
        reject();
        return;
    }
    QMainWindow::closeEvent(event);
}

void BwPrintPreviewWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void BwPrintPreviewWindow::retranslateUi()
{
    m_form->toolBar->setWindowTitle(QCoreApplication::translate("BwPrintPreviewWindow", "toolBar"));
}

void BwPrintPreviewWindow::on_aPrint_triggered()
{
    // Printing does not end the loop, so the preview stays open afterwards.
    if (PrintDialogRunner::exec(m_printer, this))
        emit paintRequested(m_printer);
}

bool BwPrintPreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form->wPaper && event->type() == QEvent::Paint) {
        paintSheet();
        // Reporting the event as handled keeps the paper's own painting from running over the
        // sheet.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

QRect BwPrintPreviewWindow::pageRectOnPaper() const
{
    const QWidget *paper = m_form->wPaper;
    const QRect available = paper->rect().adjusted(50, 50, -50, -50);
    // On a paper widget of 500 x 700 the free area is 400 x 600; a 1000 x 2000 page becomes 300 x
    // 600, with its top left corner at (100, 50).
    const QSize page = printerPageSize(m_printer).scaled(available.size(), Qt::KeepAspectRatio);
    QRect rect(QPoint(), page);
    rect.moveCenter(QPoint((paper->width() - 1) / 2, (paper->height() - 1) / 2));
    return rect;
}

QList<QPicture> BwPrintPreviewWindow::pages()
{
    if (!m_rendered && m_printer) {
        // Set before the signal, so a slot that calls pages() again does not start a second
        // recording.
        m_rendered = true;
        PageRecordingPrinter recorder(m_printer);
        // The recorder lives on the stack, so slots must be connected directly and must not keep
        // the pointer.
        emit paintRequested(&recorder);
        m_pages = recorder.pages();
        m_pageImage = QImage();
    }
    return m_pages;
}

QImage BwPrintPreviewWindow::pageImage(const QSize &size)
{
    // Has to precede the cache test below, because a fresh recording discards the cached image.
    const QList<QPicture> document = pages();
    const QSize pageSize = printerPageSize(m_printer);
    if (m_pageImage.size() == size || size.isEmpty() || pageSize.isEmpty())
        return m_pageImage;
    m_pageImage = QImage(size, QImage::Format_RGB32);
    m_pageImage.fill(Qt::white);
    if (!document.isEmpty()) {
        QPainter painter(&m_pageImage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Recorded coordinates are printer pixels: an image 300 wide for a page 1000 wide scales
        // by 0.3.
        painter.scale(qreal(size.width()) / pageSize.width(), qreal(size.height()) / pageSize.height());
        painter.drawPicture(0, 0, document.first());
    }
    return m_pageImage;
}

void BwPrintPreviewWindow::paintSheet()
{
    const QRect page = pageRectOnPaper();
    const QImage image = pageImage(page.size());
    QPainter painter(m_form->wPaper);
    // The shadow reaches 10 pixels past the page at the right and bottom, the sheet 5. Drawn
    // first, the shadow therefore shows as a 5 pixel strip on those two sides.
    const QRect shadow = page.adjusted(5, 5, 10, 10);
    const QRect sheet = page.adjusted(-5, -5, 5, 5);
    painter.setPen(Qt::NoPen);
    painter.fillRect(shadow, QColor(0, 0, 0, 150));
    painter.fillRect(sheet, Qt::white);
    // Without an image the sheet stays blank white.
    if (!image.isNull())
        painter.drawImage(page.topLeft(), image);
}
