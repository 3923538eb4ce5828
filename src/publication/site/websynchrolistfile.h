#ifndef WEBSYNCHROLISTFILE_H
#define WEBSYNCHROLISTFILE_H

#include "websynchrolist.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// A bookkeeping list as the publisher reads, compares, edits and saves it, with the results
// WebSynchroList gives: held as the bytes of its file when the file is in the very form the
// list writes (each key once, every key safe, values that need no escape), as a WebSynchroList
// otherwise. Held as bytes it costs a pass over the file instead of a record per entry, so that
// publishing the few changed files of a large site costs little more than sending them.
class WebSynchroListFile
{
public:
    // As WebSynchroList::loadFrom.
    void loadFrom(const QString &folder, const QString &fileName);
    // As WebSynchroList::saveTo, byte for byte.
    void saveTo(const QString &folder, const QString &fileName) const;
    // As WebSynchroList::compare.
    void compare(const WebSynchroListFile &other, QStringList &updated, QStringList &removed) const;
    // The id of the key's entry, empty without one.
    QString id(const QString &key) const;
    // As WebSynchroList::setItem and removeItems.
    void setItem(const QString &key, const QString &id);
    void removeItems(const QStringList &keys);

    // The entries as a WebSynchroList.
    WebSynchroList list() const;
    // Whether the list is held as the bytes of its file.
    bool isBytes() const { return m_isBytes; }

private:
    using Entry = WebSynchroList::WrittenEntry;
    // The entry holding the key, or -1; one removed is none.
    int find(const char *key, int size) const;
    int find(const QString &key) const;
    void index(int entry);
    // Falls back to a WebSynchroList for what the bytes cannot hold.
    void becomeList();
    QString text(int at, int size, bool ascii) const;

    bool m_isBytes = true;
    WebSynchroList m_list;
    // The file's bytes, then the keys and ids set since, which entries point into.
    QByteArray m_bytes;
    QVector<Entry> m_entries;
    QVector<bool> m_removed;
    // Open addressing from a key to its entries: entry + 1, 0 for a free slot.
    QVector<int> m_slots;
};

#endif // WEBSYNCHROLISTFILE_H
