#ifndef XMLOBJECTMAPPING_H
#define XMLOBJECTMAPPING_H

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QDomElement>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>

#include "xmlobjectmappingcontext.h"

class XmlObjectMappingList;

// Base of every persisted record. A record declares each field once, in its mapFields()
// override, with one mapper call per field; the same body reads and writes, the context
// telling which. Each field is a child element named by its key with its text in "val".
//
// Failures of the document operations come back as false plus a text in the error
// pointer (which may be null and is left untouched on success); nothing here shows a
// message box, so records can be read and written in any thread.
class XmlObjectMapping : public QObject
{
    Q_OBJECT
public:
    explicit XmlObjectMapping(QObject *parent);
    XmlObjectMapping();
    // Copying and assigning never copy QObject state (parent, name, children); each
    // record's own copy copies its fields.
    XmlObjectMapping(const XmlObjectMapping &other);
    XmlObjectMapping &operator=(const XmlObjectMapping &other);
    ~XmlObjectMapping() override;

    virtual QString defaultTagName() const;
    virtual void mapFields(XmlObjectMappingContext &ctx);

    // --- Documents ---
    // The record as a document whose root is named by the tag ("undefined" when empty).
    // When the tag or class name is not an XML name the result is the parser's message.
    QString toXml(const QString &tag, bool withHeader, bool withClass) const;
    bool fromXml(const QString &xml, const QString &tag, QString *errorText);
    bool loadFromFile(const QString &path, const QString &tag, QString *errorText);
    // Written atomically: a failed save leaves the previous file as it was.
    bool saveToFile(const QString &path, const QString &tag, QString *errorText);

    // Equal when both "dump" documents are equal, character for character.
    bool operator==(const XmlObjectMapping &other) const;
    bool operator!=(const XmlObjectMapping &other) const;
    // Takes over the other record's field values through its "dump" document.
    void copyFrom(const XmlObjectMapping *other);
    const char *className() const;

    // New records by class name through XmlObjectMappingRegistry; null when the class is
    // not registered. The caller owns the result.
    static XmlObjectMapping *createFromXml(const QString &xml);
    XmlObjectMapping *clone() const;

    // --- Field elements ---
    // The "val" text is stored without the characters XML cannot hold (controls other than
    // tab and line breaks, lone surrogates, U+FFFE and U+FFFF).
    static bool writeValueText(XmlObjectMappingContext &ctx, const QString &key, const QString &text,
                               const QDomElement &element = QDomElement());
    static bool readValueText(XmlObjectMappingContext &ctx, const QString &key, QString *text,
                              const QDomElement &element = QDomElement());
    static bool readNestedObject(XmlObjectMappingContext &ctx, const QString &key, XmlObjectMapping *object,
                                 const QDomElement &element = QDomElement());
    static bool writeNestedObject(XmlObjectMappingContext &ctx, const QString &key, XmlObjectMapping *object,
                                  const QDomElement &element = QDomElement());

    // --- Field mappers: an explicit element is the field element itself; the key is then unused ---
    static bool mapString(XmlObjectMappingContext &ctx, const QString &key, QString *field,
                          const QDomElement &element = QDomElement());
    static bool mapInt(XmlObjectMappingContext &ctx, const QString &key, int *field,
                       const QDomElement &element = QDomElement());
    static bool mapLongLong(XmlObjectMappingContext &ctx, const QString &key, qint64 *field,
                            const QDomElement &element = QDomElement());
    static bool mapDouble(XmlObjectMappingContext &ctx, const QString &key, double *field,
                          const QDomElement &element = QDomElement());
    static bool mapBool(XmlObjectMappingContext &ctx, const QString &key, bool *field,
                        const QDomElement &element = QDomElement());
    static bool mapIntList(XmlObjectMappingContext &ctx, const QString &key, QList<int> *field,
                           const QDomElement &element = QDomElement());
    static bool mapStringList(XmlObjectMappingContext &ctx, const QString &key, QStringList *field,
                              const QDomElement &element = QDomElement());
    static bool mapByteArray(XmlObjectMappingContext &ctx, const QString &key, QByteArray *field,
                             const QDomElement &element = QDomElement());
    static bool mapColor(XmlObjectMappingContext &ctx, const QString &key, QColor *field,
                         const QDomElement &element = QDomElement());
    static bool mapRect(XmlObjectMappingContext &ctx, const QString &key, QRect *field,
                        const QDomElement &element = QDomElement());
    static bool mapRectF(XmlObjectMappingContext &ctx, const QString &key, QRectF *field,
                         const QDomElement &element = QDomElement());
    static bool mapPoint(XmlObjectMappingContext &ctx, const QString &key, QPoint *field,
                         const QDomElement &element = QDomElement());
    static bool mapPointF(XmlObjectMappingContext &ctx, const QString &key, QPointF *field,
                          const QDomElement &element = QDomElement());
    static bool mapSize(XmlObjectMappingContext &ctx, const QString &key, QSize *field,
                        const QDomElement &element = QDomElement());
    static bool mapDateTime(XmlObjectMappingContext &ctx, const QString &key, QDateTime *field,
                            const QDomElement &element = QDomElement());
    // Adds the attribute "type"; the type stored in the file decides the variant's type.
    static bool mapVariant(XmlObjectMappingContext &ctx, const QString &key, QVariant *field,
                           const QDomElement &element = QDomElement());

    // A record held by value: element K with "class" (none for a value vector) and its fields.
    static bool mapObject(XmlObjectMappingContext &ctx, const QString &key, XmlObjectMapping *object,
                          const QDomElement &element = QDomElement());
    // A record pointer: element K holding one "OBJECT" with "class", or nothing when null.
    // Reading deletes the current target and rebuilds it through the registry; a class
    // that is not a T is skipped like an unregistered one.
    template <class T>
    static bool mapObjectPointer(XmlObjectMappingContext &ctx, const QString &key, QPointer<T> *pointer,
                                 const QDomElement &element = QDomElement())
    {
        XmlObjectMapping *target = pointer->data();
        const bool result = mapObjectPointerTarget(
            ctx, key, &target, [](XmlObjectMapping *object) { return dynamic_cast<T *>(object) != nullptr; }, element);
        if (ctx.isReading())
            *pointer = static_cast<T *>(target);
        return result;
    }
    // A record list: element K holding one "OBJECT" with "class" per item.
    static bool mapList(XmlObjectMappingContext &ctx, const QString &key, XmlObjectMappingList *list,
                        const QDomElement &element = QDomElement());

    // --- Value text encodings: reading is true to set the value from the text ---
    static bool convertBool(bool reading, QString *text, bool *value);
    static bool convertInt(bool reading, QString *text, int *value);
    static bool convertUInt(bool reading, QString *text, uint *value);
    static bool convertLongLong(bool reading, QString *text, qint64 *value);
    static bool convertDouble(bool reading, QString *text, double *value);
    static bool convertString(bool reading, QString *text, QString *value);
    static bool convertDate(bool reading, QString *text, QDate *value);
    static bool convertTime(bool reading, QString *text, QTime *value);
    static bool convertDateTime(bool reading, QString *text, QDateTime *value);
    static bool convertColor(bool reading, QString *text, QColor *value);
    static bool convertByteArray(bool reading, QString *text, QByteArray *value);
    static bool convertStringList(bool reading, QString *text, QStringList *value);
    static bool convertIntList(bool reading, QString *text, QList<int> *value);
    static bool convertPoint(bool reading, QString *text, QPoint *value);
    static bool convertPointF(bool reading, QString *text, QPointF *value);
    static bool convertSize(bool reading, QString *text, QSize *value);
    static bool convertSizeF(bool reading, QString *text, QSizeF *value);
    static bool convertRect(bool reading, QString *text, QRect *value);
    static bool convertRectF(bool reading, QString *text, QRectF *value);
    static bool convertVariant(bool reading, QString *text, QVariant *value, QVariant::Type type);

    // The DOM of a text from outside (a file, a web reply), refused with the reason when it
    // nests deeper than the bound, declares an entity or refers to one XML does not predefine
    // (XmlTextCheck), or holds a character XML forbids.
    static bool parseOutsideText(const QString &xml, QDomDocument *document, QString *errorText);

    static QStringList splitGeometryText(const QString &text, int start);
    static QString translateVariantTypeName(const QString &name, bool toQtName);
    static QString variantTypeToName(QVariant::Type type);
    static QVariant::Type variantTypeFromName(const QString &name);

protected:
    // One entry per child element of the container: the record rebuilt from it through the
    // registry, or null when it could not be (warned). Non-element nodes are warned and
    // take no entry. With firstOnly the walk stops at the first record rebuilt.
    static QVector<XmlObjectMapping *> readObjectElements(XmlObjectMappingContext &ctx, const QDomElement &container,
                                                          bool firstOnly,
                                                          bool (*accepts)(XmlObjectMapping *) = nullptr);

private:
    // The DOM of a text from outside, once a pass over its characters has found its nesting
    // within the bound, no entity it refuses and no character XML forbids (told with its line);
    // the message names the file when one is given.
    static bool parseDocument(const QString &xml, QDomDocument *document, QString *errorText,
                              const QString &fileName = QString());
    // The text of a record file in the encoding Qt's parsers read it in (XmlTextCheck::documentCodec()).
    static bool decodeFile(const QByteArray &bytes, const QString &fileName, QString *text, QString *errorText);
    // Reads the fields from a parsed document whose root is named by the tag.
    bool readDocument(const QDomDocument &document, const QString &tag, QString *errorText);
    // copyFrom(), false when the other record is too deep to be written (nothing is copied).
    bool copyFields(const XmlObjectMapping *other);
    static bool mapObjectPointerTarget(XmlObjectMappingContext &ctx, const QString &key, XmlObjectMapping **target,
                                       bool (*accepts)(XmlObjectMapping *), const QDomElement &element);
    // The document, or false with the reason when the tag or class name cannot make one.
    bool buildXml(const QString &tag, bool withHeader, bool withClass, QString *xml) const;
};

#endif // XMLOBJECTMAPPING_H
