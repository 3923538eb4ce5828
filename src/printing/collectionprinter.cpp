/*
 * Prints or previews the current list with the settings taken from its view data. show() runs the
 * setup dialog, whose signals lead to print() or preview(), and both end in renderContent(), on
 * the real printer or on the one the preview passes in. The object deletes itself after show(), so
 * it must be created with new.
 */
#include "collectionprinter.h"

#include "bwprintpreviewwindow.h"
#include "collprintinganalyzer.h"
#include "dbsearchcontext.h"
#include "dialogseam.h"
#include "globalviewpanel.h"
#include "guiproxy.h"
#include "printdialogrunner.h"
#include "printsetupdialog.h"
#include "viewdisplayfactory.h"
#include "viewsplitterdisplaydata.h"

CollectionPrinter::CollectionPrinter(QWidget *window, GuiProxy *proxy)
    : QObject(window), m_window(window), m_proxy(proxy), m_printer(QPrinter::ScreenResolution)
{
    ViewDisplayFactory *views = m_proxy ? m_proxy->viewDisplayFactory() : nullptr;
    // Without a search context no view data is fetched; show() checks m_printing before it opens
    // the setup dialog.
    if (views && m_proxy->currentSearchContext())
        m_viewData = views->viewSplitterDisplayDataForRequest(*m_proxy->currentSearchContext());
    if (m_viewData)
        m_printing = m_viewData->printSetup();
}

CollectionPrinter::~CollectionPrinter() = default;

void CollectionPrinter::show()
{
    GlobalViewPanel *panel = m_proxy ? m_proxy->globalViewPanelWidget() : nullptr;
    if (!m_printing || (panel && panel->isStatisticsMode())) {
        DialogSeam::information(m_window, QString(), tr("You have to select a list to print"));
        // Deletion waits for the event loop, so this method can still return normally.
        deleteLater();
        return;
    }
    // Set before the dialog opens, so printing and preview both start from landscape.
    m_printer.setPageOrientation(QPageLayout::Landscape);
    {
        // The inner block destroys the dialog before this object's own deletion is scheduled.
        PrintSetupDialog dialog(m_window, m_printing, m_proxy, m_viewData);
        connect(&dialog, &PrintSetupDialog::printRequested, this, &CollectionPrinter::printHookCocoa);
        connect(&dialog, &PrintSetupDialog::previewRequested, this, &CollectionPrinter::preview);
        dialog.exec();
    }
    deleteLater();
}

void CollectionPrinter::renderContent(QPrinter *printer)
{
    if (!printer || !m_proxy || !m_printing)
        return;
    CollPrintingAnalyzer analyzer;
    analyzer.printingSettings() = *m_printing;
    const DBSearchContext request = *m_proxy->currentSearchContext();
    // Both passes use the same analyzer, request and printer, in the order 0, 1; a failure in the
    // first skips the second.
    for (int pass = 0; pass < 2; ++pass) {
        if (!analyzer.render(m_proxy, request, printer, pass)) {
            DialogSeam::warning(m_window, QString(), tr("The list cannot be printed:\n%1").arg(analyzer.errorText()));
            return;
        }
    }
}

void CollectionPrinter::print()
{
    if (PrintDialogRunner::exec(&m_printer, m_window))
        renderContent(&m_printer);
}

void CollectionPrinter::printHookCocoa()
{
    print();
}

void CollectionPrinter::preview()
{
    BwPrintPreviewWindow window(&m_printer, m_window);
    // The signal carries either the preview's recorder or the real printer, so one routine serves
    // both.
    connect(&window, &BwPrintPreviewWindow::paintRequested, this, &CollectionPrinter::renderContent);
    window.exec();
}
