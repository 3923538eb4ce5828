#ifndef COLLECTIONPRINTER_H
#define COLLECTIONPRINTER_H

#include <QObject>
#include <QPrinter>

class GuiProxy;
class PrintSetupProperty;
class QWidget;
class ViewSplitterDisplayData;

// One print request of the main window: checks that a list is shown, runs the print set-up
// on the list's saved view state, then the print dialog (or the preview), which make it
// render the list. Built on the heap with show() called at once; it deletes itself once the
// set-up dialog has closed.
class CollectionPrinter : public QObject
{
    Q_OBJECT
public:
    CollectionPrinter(QWidget *window, GuiProxy *proxy);
    ~CollectionPrinter() override;

    QPrinter *printer() { return &m_printer; }

public slots:
    void show();
    // Renders the list on the printer; a statement that cannot run is reported and nothing
    // is printed.
    void renderContent(QPrinter *printer);
    void print();
    void printHookCocoa();
    void preview();

private:
    QWidget *m_window;
    GuiProxy *m_proxy;
    ViewSplitterDisplayData *m_viewData = nullptr;
    PrintSetupProperty *m_printing = nullptr;
    QPrinter m_printer;
};

#endif // COLLECTIONPRINTER_H
