#ifndef COLLPRINTINGANALYZER_H
#define COLLPRINTINGANALYZER_H

#include "dbrequestinfo.h"
#include "printsetupproperty.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPainter>
#include <QRect>

class DBRequestTableInfo;
class DBSearchContext;
class GuiProxy;
class QPrinter;
class QSqlQuery;

// Renders the list of a request on a printer as a paginated table, in two passes over the
// same rows: pass 0 paints nothing, measures the columns and counts the pages; pass 1 paints
// with those widths and that count. Lives for one rendering.
class CollPrintingAnalyzer : public QObject
{
    Q_OBJECT
public:
    explicit CollPrintingAnalyzer(QObject *parent = nullptr);
    ~CollPrintingAnalyzer() override;

    // One full pass; false when the statement cannot run (errorText() says why): then
    // nothing was painted.
    bool render(GuiProxy *proxy, const DBSearchContext &request, QPrinter *printer, int pass);

    PrintSetupProperty &printingSettings() { return m_printingSettings; }
    int pageCount() const { return m_pageCount; }
    int rowHeight() const { return m_rowHeight; }
    QString errorText() const { return m_errorText; }

    // The printable page of a printer in its own pixels, moved to (0, 1).
    static QRect pageRectangle(QPrinter *printer);
    // Rows per page of a page height (at least one).
    static int rowsPerPage(int pageHeight, int rowHeight);

    static constexpr int normalRowHeight = 25;
    static constexpr int thumbnailWidth = 40;
    static constexpr int headerHeight = 20;
    static constexpr int footerHeight = 20;
    static constexpr int markerWidth = 5;
    static constexpr int maximumColumnWidth = 140;
    static constexpr int cellInset = 5;
    static constexpr int defaultColumnWidth = 20;

private:
    void printRows(QSqlQuery &query);
    void drawColumnHeaders(int &y);
    void drawRecordRow(QSqlQuery &query, int y, int i);
    int drawCell(const QString &table, int column, QSqlQuery &query, const DBRequestTableInfo *entry, int x, int y);
    void drawPageFooter(int &y, int page);
    void nextPage();
    void setPageClip();
    bool isPrinted(int column) const;
    int columnWidth(int column) const;
    void measure(int column, int contentWidth);

    DBRequestInfo m_requestInfo;
    GuiProxy *m_proxy = nullptr;
    QPrinter *m_printer = nullptr;
    QRect m_pageRect;
    QList<int> m_columns;
    int m_rowHeight = normalRowHeight;
    QMap<int, int> m_columnWidths;
    int m_pass = 0;
    int m_firstColumnX = markerWidth;
    QFont m_normalFont;
    QFont m_boldFont;
    QFontMetrics m_metrics;
    QPainter m_painter;
    QColor m_penColor = Qt::black;
    int m_pageCount = 1;
    QString m_footerText;
    QString m_errorText;
    PrintSetupProperty m_printingSettings;
};

#endif // COLLPRINTINGANALYZER_H
