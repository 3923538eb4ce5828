#ifndef DBUNDOCOMMAND_H
#define DBUNDOCOMMAND_H

#include <QList>
#include <QMap>
#include <QString>
#include <QUndoCommand>

class CardCollectionProxyInterface;
class DBFactory;
class RecordControllerInterface;

// Base of the record changes on the undo stack. A change that the database refuses is
// told to the user through the dialog seam, and the command makes itself obsolete, so the
// stack drops it instead of offering to undo what never happened.
class DBUndoCommand : public QUndoCommand
{
public:
    explicit DBUndoCommand(RecordControllerInterface *guiProxy);

    DBFactory *dbFactory() const;

protected:
    RecordControllerInterface *guiProxy() const { return m_guiProxy; }
    // Null while the collection has no record card.
    CardCollectionProxyInterface *cardProxy() const;
    void failed(const QString &errorText);
    // Puts the records into the trash or takes them out, in one transaction, and recounts
    // the filters of their tables; false (reported) when the database refused. With
    // flagsHeld, the rows hold that flag already: only the counters are recounted.
    bool setInTrash(const QMap<QString, QList<qint64>> &records, bool inTrash, bool flagsHeld = false);

    static qint64 idCount(const QMap<QString, QList<qint64>> &records);

private:
    RecordControllerInterface *m_guiProxy;
};

#endif // DBUNDOCOMMAND_H
