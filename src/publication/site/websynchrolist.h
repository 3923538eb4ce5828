#ifndef WEBSYNCHROLIST_H
#define WEBSYNCHROLIST_H

#include "websynchrolistitem.h"
#include "xmlobjectmapping.h"
#include "xmlobjectmappingvaluevector.h"

#include <QHash>
#include <QMap>
#include <QStringList>

// The (relative path, signature) pairs of a site's files, as "synchronization.xml" (what the
// last generation made) and "$publish_log.xml" (what the server holds) keep them. Entries stay
// in the order they were added; lookups take the first entry of a key, through an index from
// key to entry kept in step with every change, so that a site of many files is not searched
// from the start for each one.
//
// A list read from a file is outside input: its keys name files to upload and remove, so an
// entry whose key is not a safe relative path is dropped with a warning.
class WebSynchroList : public XmlObjectMapping
{
    Q_OBJECT
public:
    WebSynchroList() = default;
    WebSynchroList(const WebSynchroList &other);
    WebSynchroList &operator=(const WebSynchroList &other);

    void mapFields(XmlObjectMappingContext &context) override;

    static QString synchronizationFileName();
    static QString publishLogFileName();
    static QString hostingSignatureFileName();
    // Relative, "/" separated, each component a path component (no "", ".", "..", "\\" or
    // control character), so the path stays inside the folder it is joined to.
    static bool isSafeKey(const QString &key);
    // The same for a key of Latin-1 text (an ASCII key read from a file's bytes).
    static bool isSafeKey(QLatin1String key);

    // A missing or unreadable file leaves the list empty; nothing is reported.
    void loadFrom(const QString &folder, const QString &fileName);
    // Missing folders are made; a failure is only warned.
    void saveTo(const QString &folder, const QString &fileName);

    QMap<QString, QString> toMap() const;
    // Called on the new list with the old one: the keys that are new or changed, and the keys
    // of the old list that are gone, each in its list's order.
    void compare(const WebSynchroList &other, QStringList &updated, QStringList &removed) const;

    void clear();
    void appendItem(const QString &key, const QString &id);
    void setItem(const QString &key, const QString &id);
    void removeItem(const QString &key);
    // As removeItem() for each key, in one pass over the list.
    void removeItems(const QStringList &keys);
    // An entry with empty key and id when there is none.
    WebSynchroListItem item(const QString &key) const;
    const QVector<WebSynchroListItem> &items() const { return m_items.vector; }
    int count() const { return m_items.vector.size(); }

private:
    // It reads and writes the written form below without a record per entry.
    friend class WebSynchroListFile;
    // Where an entry's key and id lie in the bytes of a file in the written form; `ascii` when
    // both are.
    struct WrittenEntry {
        int keyAt = 0;
        int keySize = 0;
        int idAt = 0;
        int idSize = 0;
        bool ascii = true;
    };
    // The entries of a file exactly as writeUsualForm writes it, each value one that the XML
    // reader reads as it stands and the writer writes back the same: false for any other bytes.
    static bool writtenEntries(const QByteArray &bytes, QVector<WrittenEntry> *entries);
    // Whether the writer writes the text as its own UTF-8: usual text, nothing it escapes.
    static bool standsAsWritten(const QString &text);
    // A value of such a file that is not ASCII; null when it is not UTF-8 or not usual text.
    static QString decodedValue(const char *text, int size);
    // The whole file around its entries, and one entry of values written as they stand.
    static QByteArray writtenForm(const QByteArray &entries);
    static void appendWrittenEntry(QByteArray *entries, const char *key, int keySize, const char *id, int idSize);
    // Replaces the file whole; a failure is only warned.
    static void saveBytes(const QString &path, const QByteArray &bytes);
    // The file's usual form, written and read without building a document: false, and nothing
    // done, for a list or a file outside it (odd characters, another layout), which then goes
    // through the general mapping, so both ways give the same bytes and the same entries.
    bool writeUsualForm(QByteArray *bytes) const;
    static bool readUsualForm(const QByteArray &bytes, QVector<WebSynchroListItem> *items);
    // The usual form exactly as writeUsualForm writes it, read by its bytes without a parser:
    // false, and nothing done, for a file that differs by one byte or holds a value the parser
    // would read otherwise (a reference, a character it refuses).
    static bool readWrittenForm(const QByteArray &bytes, QVector<WebSynchroListItem> *items);
    int indexOf(const QString &key) const { return m_firstIndex.value(key, -1); }
    void rebuildIndex();

    XmlObjectMappingValueVector<WebSynchroListItem> m_items;
    // Key -> position of its first entry in m_items.
    QHash<QString, int> m_firstIndex;
};

#endif // WEBSYNCHROLIST_H
