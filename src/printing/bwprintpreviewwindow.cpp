#include "bwprintpreviewwindow.h"

#include "generalutil.h"
#include "printdialogrunner.h"
#include "ui_bwprintpreviewwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPixmapCache>
#include <QPrinter>

namespace
{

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
    m_result = -1;
    GeneralUtil::centerOnScreen(this, parentWidget());
    setWindowModality(Qt::ApplicationModal);
    show();
    m_result = m_loop.exec();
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
    if (PrintDialogRunner::exec(m_printer, this))
        emit paintRequested(m_printer);
}

bool BwPrintPreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form->wPaper && event->type() == QEvent::Paint) {
        paintSheet();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

QRect BwPrintPreviewWindow::pageRectOnPaper() const
{
    const QWidget *paper = m_form->wPaper;
    const QRect available = paper->rect().adjusted(50, 50, -50, -50);
    const QSize page = printerPageSize(m_printer).scaled(available.size(), Qt::KeepAspectRatio);
    QRect rect(QPoint(), page);
    rect.moveCenter(QPoint((paper->width() - 1) / 2, (paper->height() - 1) / 2));
    return rect;
}

void BwPrintPreviewWindow::paintSheet()
{
    if (m_snapshot.isNull() && parentWidget())
        m_snapshot = parentWidget()->grab();
    QWidget *paper = m_form->wPaper;
    QPainter painter(paper);
    const QSize pageSize = printerPageSize(m_printer);
    if (m_snapshot.size() != pageSize)
        qWarning("Different sizes for print preview");

    const QRect page = pageRectOnPaper();
    const QRect shadow = page.adjusted(5, 5, 10, 10);
    const QRect sheet = page.adjusted(-5, -5, 5, 5);
    painter.setPen(Qt::NoPen);
    painter.fillRect(shadow, QColor(0, 0, 0, 150));
    painter.fillRect(sheet, Qt::white);
    if (m_snapshot.isNull() || page.isEmpty())
        return;

    // The snapshot's own key too: a window over another parent must not find this picture.
    const QString key =
        QStringLiteral("%1-%2-%3-print-preview-cache").arg(page.width()).arg(page.height()).arg(m_snapshot.cacheKey());
    QPixmap image;
    if (!QPixmapCache::find(key, &image)) {
        image = m_snapshot.scaled(page.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!QPixmapCache::insert(key, image))
            qWarning("Can't cache print preview pixmap");
    }
    QRect target(QPoint(), image.size());
    target.moveCenter(page.center());
    painter.drawPixmap(target, image);
}
