#ifndef WEBIMPORTER_H
#define WEBIMPORTER_H

#include "abstractsearchresult.h"
#include "dbrecordsnapshot.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>
#include <QUrl>

class AbstractSearchDriver;
class GuiProxy;
class QWidget;
class WebPictureLoader;

// The import of the chosen results into the collection: their pictures are fetched first,
// behind a progress dialog whose Cancel leaves the collection as it was; then every record is
// made from its driver's values, inserted at once and pushed as one creation on the undo stack.
class WebImporter : public QObject
{
    Q_OBJECT
public:
    struct Entry {
        AbstractSearchResult result;
        QPointer<AbstractSearchDriver> driver;
        // The mask to import into; its thematic must be one of the result's.
        QString table;
        QUrl pictureUrl;
    };

    WebImporter(GuiProxy *proxy, WebPictureLoader *pictures, QWidget *dialogParent, QObject *parent = nullptr);
    ~WebImporter() override;

    bool isRunning() const { return m_running; }
    // Starts the import; false when one runs already or there is nothing to import.
    bool start(const QList<Entry> &entries);
    void cancel();
    QProgressDialog *progressDialog() const { return m_progress; }

    // The thematic under which the result goes into the mask: the first of the driver's for
    // the result that is the mask's (letter case aside); empty when none is.
    static QString importThematic(const AbstractSearchDriver *driver, const AbstractSearchResult &result,
                                  const QString &maskThematic);
    // The record of one entry, its picture given (null for none); the table's columns each get
    // the driver's value, the reserved columns the driver's name and the result's "#Id".
    static DBRecordSnapshot snapshotOf(GuiProxy *proxy, const Entry &entry, const QImage &picture);

signals:
    // Imported: the records were written (tables: where); false when cancelled or refused.
    void finished(bool imported, const QStringList &tables);

private:
    void pictures_loaded(const QUrl &url, const QImage &image);
    void pictures_failed(const QUrl &url, const QString &reason);
    void pictureDone(const QUrl &url);
    void write();
    void end(bool imported, const QStringList &tables);

    QPointer<GuiProxy> m_proxy;
    QPointer<WebPictureLoader> m_pictures;
    QPointer<QWidget> m_dialogParent;
    QPointer<QProgressDialog> m_progress;
    QList<Entry> m_entries;
    QHash<QUrl, QImage> m_fetched;
    QList<QUrl> m_waiting;
    bool m_running = false;
};

#endif // WEBIMPORTER_H
