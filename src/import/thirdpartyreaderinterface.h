#ifndef THIRDPARTYREADERINTERFACE_H
#define THIRDPARTYREADERINTERFACE_H

#include "dbtablefielddata.h"
#include "thirdpartyreaderinfo.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>

class MaskLayoutItemData;
class OpenCollectionInterface;

// The base of every import reader. A reader opens one source file, walks its items and turns
// each into a map from field code (a column of a record table of the open collection) to the
// text to store there, with the target mask under "table", its own name under the web-import
// source column and, when pictures are imported, the picture's path under the mask's first
// image field. It writes nothing: the import thread inserts what readItems() gives.
//
// Order of use: setFileName() (which reads the file; false, with the reason in errorString(),
// when it cannot), setGuiProxy(), setImportImages(), then readItems() once, in the import
// thread; hasError() afterwards tells whether the source could be read whole. A reader is
// made from its registry entry through its invokable constructor taking the parent, which
// ends with ThirdPartyReadersRegistry::registerReaderClass(this).
class ThirdPartyReaderInterface : public QObject
{
    Q_OBJECT
public:
    explicit ThirdPartyReaderInterface(QObject *parent = nullptr);
    ~ThirdPartyReaderInterface() override;

    // False, keeping the previous name, when no file exists at the path. Readers also read the
    // file here and clear the name when it cannot be read.
    virtual bool setFileName(const QString &fileName);
    // The open collection (GuiProxy): its masks and table definitions.
    virtual void setGuiProxy(OpenCollectionInterface *proxy);
    virtual QString convertDescription(const QString &value) const;
    virtual QString maskNameForThematic(const QString &tableName, const QString &thematic) const;
    // "reserved_text_tab_<n>" for a kind of long text (0 summary, 1 comments, 2 music's third
    // text) of a thematic; null where the thematic has none.
    virtual QString textTabColumnForThematic(int textKind, const QString &thematic) const;
    virtual QString imageFieldName(const QString &tableName) const;
    virtual QVariant valueForItem(const QString &, MaskLayoutItemData *item, const QString &fieldCode,
                                  const QString &value) const;

    // name() to supportedThematics() answer from readerInfo().
    virtual QString name() const;
    virtual int readerType() const;
    virtual QIcon icon() const;
    // French first, English second; rich text.
    virtual QPair<QString, QString> description() const;
    // Empty: any thematic.
    virtual QSet<QString> supportedThematics() const;
    // Every item of the source that gives a record, in source order.
    virtual QList<QHash<QString, QString>> readItems() = 0;

    // A value that is no 64-bit integer once multiplied gives a null text, after a message.
    virtual QString toInt(const QString &value, double factor) const;
    virtual QString toDouble(const QString &value, double factor) const;
    // A rating of 0 to 5 stars as a rank field holds it, 20 points a star (to the nearest
    // point); a value that is no number, or out of those stars, gives a null text after a message.
    QString fiveStarRank(const QString &value) const;

    // Null or empty: the source field is not imported.
    virtual QString fieldCodeFor(const QString &maskName, const QString &maskThematic, const QString &sourceField) = 0;
    virtual QString imagePath(const QString &value) const = 0;
    // A null text leaves the field out of the item.
    virtual QString convertValue(const QString &maskName, const QString &sourceField, const QString &fieldCode,
                                 const QString &value) = 0;

    // Whether the path can be a source of this reader, as far as it shows without reading it
    // (the import thread asks on the GUI thread and reads in its own).
    virtual bool canRead(const QString &fileName) const;
    // The folder whose files the items' pictures may name; the import lets the database read
    // pictures from there for its run. Empty when the reader names none.
    virtual QString imageFolder() const;
    // What the reader is to the user, written once for its class: type, name, icon, the two
    // descriptions and the thematics (sorted).
    virtual ThirdPartyReaderInfo readerInfo() const = 0;

    QString fileName() const { return m_fileName; }
    OpenCollectionInterface *guiProxy() const { return m_guiProxy; }
    bool importImages() const { return m_importImages; }
    void setImportImages(bool importImages) { m_importImages = importImages; }
    int skippedItemCount() const { return m_skippedItemCount; }
    // Set when the source could not be read (or not whole): its items are not to be imported.
    bool hasError() const { return !m_errorString.isEmpty(); }
    QString errorString() const { return m_errorString; }

    // The day number of a date as stored, "0" for an invalid one.
    static QString dayNumberText(const QDate &date);
    // Seconds since 1970 (negative before); null for an invalid date-time.
    static QString secondsText(const QDateTime &dateTime);
    // The path of a regular file inside the folder (links resolved), else an empty text: file
    // contents name pictures, and must not reach a file elsewhere.
    static QString confinedFile(const QString &folder, const QString &path);

    // How deep the XML sources may nest; theirs need a handful of levels, and a parse tree
    // far deeper would exhaust the stack when it is freed.
    static constexpr int maximumXmlDepth = 256;
    // How many attributes an element may carry: the parser checks each name against those
    // before it, which takes seconds for tens of thousands. The sources' items carry tens.
    static constexpr int maximumXmlAttributes = 256;
    // Whether the bytes are well-formed XML within that depth and that count of attributes,
    // declaring no entity and referring to none XML does not predefine (XmlTextCheck); else the
    // reason and where. Nothing is fetched: a document type's outside subset is never read.
    static bool checkXml(const QByteArray &bytes, QString *error, qint64 *line, qint64 *column);
    // Whether a start tag carries more attributes than the bound, found without parsing (in
    // time linear in the bytes); else the reason and where.
    static bool checkXmlAttributes(const QByteArray &bytes, QString *error, qint64 *line, qint64 *column);
    // The log line of an XML source that does not parse.
    static QString parseErrorText(const QString &error, qint64 line, qint64 column);

signals:
    void message(const QString &line);

protected:
    void setErrorString(const QString &text) { m_errorString = text; }
    void clearFileName() { m_fileName.clear(); }
    // A log line from a const operation.
    void report(const QString &line) const;

    // Steps 1 to 4 of reading an item: the mask of the thematic (with "book" falling back to
    // "comics" when asked), its thematic, and the caches filled for it. Null, with the item
    // counted as skipped, when the collection has none. A table name is the mask taken when no
    // mask has the thematic.
    QString targetMask(const QString &thematic, bool bookFallsBackToComics, QString *maskThematic,
                       const QString &tableName = QString());
    // A source field into the item under its code (fieldCodeFor, convertValue): nothing for a
    // field not imported, an empty value, a code the item has already (the first value wins) or
    // a value that converts to a null text.
    void putSourceValue(QHash<QString, QString> &item, const QString &maskName, const QString &maskThematic,
                        const QString &sourceField, const QString &value);
    // An entry the reader adds once the item has fields ("table", "source", "image"...): over
    // any value before it, an empty text where the value converts to a null one.
    void putReaderEntry(QHash<QString, QString> &item, const QString &maskName, const QString &maskThematic,
                        const QString &key, const QString &value);
    DBTableFieldData cachedField(const QString &maskName, const QString &fieldCode) const;
    MaskLayoutItemData *cachedItem(const QString &maskName, const QString &fieldCode) const;
    // The start every conversion shares: true with the result when the field's descriptor is
    // invalid or its price item normalised the value; false when the type rules decide.
    bool convertByItem(const QString &maskName, const QString &fieldCode, const QString &value, QString *result,
                       DBTableFieldData *field, MaskLayoutItemData **item) const;
    // The diagnostic of a column type no rule handles.
    static void warnUnknownType(int type, const QString &value);
    // Whether the item is a multi-valued text item.
    static bool isMultivaluedText(const MaskLayoutItemData *item);

private:
    OpenCollectionInterface *m_guiProxy = nullptr;
    QString m_fileName;
    bool m_importImages = false;
    QHash<QString, QMap<QString, DBTableFieldData>> m_fieldMapCache;
    QHash<QString, QHash<QString, MaskLayoutItemData *>> m_itemsCache;
    int m_skippedItemCount = 0;
    QString m_errorString;
};

#endif // THIRDPARTYREADERINTERFACE_H
