#ifndef BWPRINTPREVIEWWINDOW_H
#define BWPRINTPREVIEWWINDOW_H

#include <QEventLoop>
#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QPicture>

class QPrinter;

namespace Ui
{
class BwPrintPreviewWindow;
}

// A print preview run like a modal dialog through its own event loop: one sheet in the
// proportions of the printer's page, on a grey ground with a drop shadow, showing the
// document's first page. The owner paints the pages on request (paintRequested): on a
// recording stand-in for the printer when the preview needs them (once per run), on the
// printer itself when the Print action's print dialog is accepted.
class BwPrintPreviewWindow : public QMainWindow
{
    Q_OBJECT
public:
    BwPrintPreviewWindow(QPrinter *printer, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~BwPrintPreviewWindow() override;

    // The sheet's rectangle on the paper widget for its current size (the page fitted into it
    // 50 pixels inside every edge, centred).
    QRect pageRectOnPaper() const;
    QWidget *paper() const;
    // The pages the owner painted for this run, asking for them when there are none yet.
    QList<QPicture> pages();
    // The first page as the sheet shows it, at the given size.
    QImage pageImage(const QSize &size);

signals:
    void paintRequested(QPrinter *printer);

public slots:
    virtual void retranslateUi();
    void on_aPrint_triggered();
    virtual void reject();
    virtual void accept();
    // 1 accepted, 0 rejected; the current result (-1) when a run is already going on.
    virtual int exec();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void paintSheet();

    Ui::BwPrintPreviewWindow *m_form;
    QEventLoop m_loop;
    int m_result = -1;
    QPrinter *m_printer;
    QList<QPicture> m_pages;
    bool m_rendered = false;
    QImage m_pageImage;
};

#endif // BWPRINTPREVIEWWINDOW_H
