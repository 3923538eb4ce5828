#ifndef CONTROLLERSEAMS_H
#define CONTROLLERSEAMS_H

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class GuiProxy;
class QWidget;
class UserSettings;

// The web import window as the controller drives it. Implemented by the web import
// subsystem's window, which registers its creator with GuiProxy::setWebImportWindowCreator.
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

// How the later subsystems hand their windows to the controller. Until one registers, the
// controller says the feature is not available yet and changes nothing.
struct ControllerSeams {
    // The web import window of the collection, for a preferred thematic (may be empty).
    using WebImportWindowCreator = std::function<WebImportWindowInterface *(GuiProxy *proxy, UserSettings *settings,
                                                                            QWidget *parent, const QString &thematic)>;
    // Runs the modal publication dialog.
    using PublicationDialogRunner = std::function<void(GuiProxy *proxy, QWidget *parent)>;
    // Runs the modal mask conversion dialog over the tables; true with the table mapping
    // when the user accepted it.
    using MaskConversionRunner = std::function<bool(GuiProxy *proxy, QWidget *parent, const QStringList &tables,
                                                    QMap<QString, QString> *mapping)>;

    WebImportWindowCreator webImportWindow;
    PublicationDialogRunner publication;
    MaskConversionRunner maskConversion;
};

#endif // CONTROLLERSEAMS_H
