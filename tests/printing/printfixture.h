#ifndef PRINTFIXTURE_H
#define PRINTFIXTURE_H

#include "collprintinganalyzer.h"
#include "controllerfixture.h"
#include "printsetupproperty.h"
#include "viewdisplayfactory.h"
#include "viewsplitterdisplaydata.h"

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

// A collection of books opened through the controller, and the readers of a printed PDF:
// its page count, its text page by page and a page as a 96 dpi picture.
class PrintFixture
{
public:
    PrintFixture() : collection(QStringLiteral("book"), QStringLiteral("Books")) {}

    bool open() { return collection.open() && state(); }

    // The saved view state of the list shown, whose print settings the printer reads.
    ViewSplitterDisplayData *state() const
    {
        ViewDisplayFactory *views = collection.proxy->viewDisplayFactory();
        return views ? views->viewSplitterDisplayDataForRequest(*collection.proxy->currentSearchContext()) : nullptr;
    }
    PrintSetupProperty *settings() const { return state()->printSetup(); }
    void setPrintedColumns(const QStringList &fields, bool thumbnails)
    {
        PrintSetupProperty *print = settings();
        print->def_columns_table_view.columns.clear();
        for (const QString &field : fields)
            print->def_columns_table_view.columns << QStringLiteral("book/") + field;
        print->def_columns_table_view.columnCount = fields.size();
        print->print_thumbnails = thumbnails;
        print->setDefault(false);
    }

    // A landscape A4 PDF printer at screen resolution, as the printer prepares it.
    static void preparePdf(QPrinter *printer, const QString &path)
    {
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageOrientation(QPageLayout::Landscape);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
    }
    // Rows a page of the printer holds.
    static int rowsPerPage(QPrinter *printer, bool thumbnails)
    {
        return CollPrintingAnalyzer::rowsPerPage(CollPrintingAnalyzer::pageRectangle(printer).height(),
                                                 thumbnails ? CollPrintingAnalyzer::thumbnailWidth
                                                            : CollPrintingAnalyzer::normalRowHeight);
    }

    static QByteArray run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return QByteArray();
        return process.readAllStandardOutput();
    }
    static bool hasPoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty(); }
    static int pageCount(const QString &pdf)
    {
        for (const QByteArray &line : run(QStringLiteral("pdfinfo"), {pdf}).split('\n')) {
            if (line.startsWith("Pages:"))
                return line.mid(6).trimmed().toInt();
        }
        return -1;
    }
    // The text of each page, laid out as printed.
    static QStringList pageTexts(const QString &pdf)
    {
        QStringList pages =
            QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}))
                .split(QLatin1Char('\f'));
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }
    static QImage pagePicture(const QString &pdf, int page, const QString &folder)
    {
        const QString prefix = folder + QStringLiteral("/page");
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf, prefix});
        return QImage(prefix + QStringLiteral(".png"));
    }

    ControllerFixture collection;
};

#endif // PRINTFIXTURE_H
