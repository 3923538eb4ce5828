#ifndef WEBIMPORTWINDOWINTERFACE_H
#define WEBIMPORTWINDOWINTERFACE_H

#include <QString>
#include <QStringList>

class QWidget;

// The web import window as the controller drives it. Implemented by the web import
// subsystem's window, which hands its creator to
// GuiProxy::setWebImportWindowCreator.
class WebImportWindowInterface
{
public:
    virtual ~WebImportWindowInterface() = default;

    // The window itself; it emits importFinished() when an import has written records.
    virtual QWidget *widget() = 0;
    // Queues a barcode for an online look-up.
    virtual void importEAN13(const QString &code, bool startNow) = 0;
    // The tables into which the last import wrote records.
    virtual QStringList importedTables() const = 0;
    // Stores the window's current choices into the collection's search settings.
    virtual void saveSettings() = 0;
    // Closes without asking about a non-empty import list.
    virtual void forceClose() = 0;
};

#endif // WEBIMPORTWINDOWINTERFACE_H
