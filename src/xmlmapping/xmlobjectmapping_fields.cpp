// Field mappers of XmlObjectMapping: value texts, typed fields, variants, nested records,
// record pointers and record lists.
#include "xmlobjectmapping.h"

#include "xmlobjectmappinglist.h"
#include "xmlobjectmappingregistry.h"

#include <QDebug>

namespace
{

// Both directions share these names, so changing one would make files written earlier read back
// with values or records missing. Each record in a list or behind a pointer sits in an element of
// its own with the tag below, which readObjectElements insists on.
const QString ValAttribute = QStringLiteral("val");
const QString TypeAttribute = QStringLiteral("type");
const QString ClassAttribute = QStringLiteral("class");
const QString ObjectTag = QStringLiteral("OBJECT");

// One converter serves both directions: its first argument is true for reading, when it parses the
// text into the field, and false for writing, when it fills the text from the field. If the
// element is missing on reading, the converter is not called and the field keeps its value.
template <typename T>
bool mapTyped(XmlObjectMappingContext &ctx, const QString &key, T *field, const QDomElement &element,
              bool (*convert)(bool, QString *, T *))
{
    QString text;
    if (!ctx.isReading()) {
        convert(false, &text, field);
        return XmlObjectMapping::writeValueText(ctx, key, text, element);
    }
    if (!XmlObjectMapping::readValueText(ctx, key, &text, element))
        return false;
    return convert(true, &text, field);
}

// Length of the character at i (1 or 2 UTF-16 units), 0 when XML cannot hold it.
int xmlCharLength(const QString &text, int i)
{
    const ushort c = text.at(i).unicode();
    // A high surrogate counts only together with the low one after it: D83D DE00 gives 2, while
    // D83D at the end of the text gives 0. A low surrogate met on its own falls between the two
    // ranges tested below and gives 0 as well.
    if (QChar::isHighSurrogate(c))
        return i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 0;
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ? 1 : 0;
}

// XML cannot hold control characters, lone surrogates or U+FFFE/U+FFFF, not even as
// character references: one of them in a value (pasted or imported text) would make the
// whole file unreadable, so they are left out.
QString xmlText(const QString &text)
{
    // Most texts hold none of them and are returned shared, after a loop without calls.
    const ushort *s = text.utf16();
    // Tabs and line breaks also end this scan, as they lie below 0x20. Such a text goes through
    // the slower loop and can still come back unchanged.
    int plain = 0;
    while (plain < text.size() && s[plain] >= 0x20 && s[plain] < 0xD800)
        ++plain;
    if (plain == text.size())
        return text;
    QString clean;
    bool changed = false;
    for (int i = 0; i < text.size();) {
        const int length = xmlCharLength(text, i);
        // The copy starts at the first character refused. For the units 'a', 0x01, 'b', clean
        // becomes "a" at index 1 and 'b' is appended at index 2, giving "ab". A text without such
        // a character is never copied.
        if (length == 0 && !changed) {
            clean = text.left(i);
            changed = true;
        } else if (changed) {
            // A later refused character has length 0, so this appends nothing for it.
            clean.append(text.midRef(i, length));
        }
        // A refused unit is still stepped over by one, otherwise the loop would stay on it
        // forever.
        i += qMax(length, 1);
    }
    return changed ? clean : text;
}

// Makes a child element current for the life of the guard and puts the previous one back.
// Nothing is entered past the context's depth bound: the caller then maps nothing.
class CurrentElement
{
public:
    // Members are initialized in the order they are declared, so m_kept must stay declared before
    // m_entered: it has to save the current element before enterElement replaces it.
    CurrentElement(XmlObjectMappingContext &ctx, const QDomElement &element)
        : m_ctx(ctx), m_kept(ctx.element()), m_entered(ctx.enterElement(element))
    {
    }
    ~CurrentElement()
    {
        // After a refused entry neither the element nor the depth has changed, and leaving would
        // lower the depth by one too many.
        if (m_entered)
            m_ctx.leaveElement(m_kept);
    }
    bool entered() const { return m_entered; }

private:
    XmlObjectMappingContext &m_ctx;
    QDomElement m_kept;
    bool m_entered;
};

} // namespace

// Fails only when there is no element to write to: none was passed, and the context has no current
// element or the key is empty.
bool XmlObjectMapping::writeValueText(XmlObjectMappingContext &ctx, const QString &key, const QString &text,
                                      const QDomElement &element)
{
    QDomElement field = ctx.createChildElement(key, element);
    if (field.isNull())
        return false;
    field.setAttribute(ValAttribute, xmlText(text));
    return true;
}

// Leaves the text untouched when the element is missing, so callers keep their defaults. An
// element without the value attribute counts as found and gives an empty text.
bool XmlObjectMapping::readValueText(XmlObjectMappingContext &ctx, const QString &key, QString *text,
                                     const QDomElement &element)
{
    const QDomElement field = ctx.findChildElement(key, element);
    if (field.isNull())
        return false;
    // The parser lets some of them through; a value read holds only what its file can keep,
    // so that the record equals itself saved and read again.
    *text = xmlText(field.attribute(ValAttribute));
    return true;
}

// Maps into an object that already exists. The result tells only whether its mapFields() was run,
// not whether each field was found.
bool XmlObjectMapping::readNestedObject(XmlObjectMappingContext &ctx, const QString &key, XmlObjectMapping *object,
                                        const QDomElement &element)
{
    const QDomElement nested = ctx.findChildElement(key, element);
    if (nested.isNull() || !object)
        return false;
    // mapFields() looks its fields up below the current element, so the nested one has to be
    // current while it runs.
    CurrentElement current(ctx, nested);
    if (!current.entered())
        return false;
    object->mapFields(ctx);
    return true;
}

bool XmlObjectMapping::writeNestedObject(XmlObjectMappingContext &ctx, const QString &key, XmlObjectMapping *object,
                                         const QDomElement &element)
{
    QDomElement nested = ctx.createChildElement(key, element);
    if (nested.isNull() || !object)
        return false;
    CurrentElement current(ctx, nested);
    if (!current.entered())
        return false;
    // readObjectElements hands this name to the registry to create the record again. The one class
    // left out here can therefore be read back in place, through readNestedObject, which does not
    // look at the attribute.
    const char *name = object->className();
    if (qstrcmp(name, "XmlObjectMappingValueVectorClass") != 0)
        nested.setAttribute(ClassAttribute, QString::fromLatin1(name));
    object->mapFields(ctx);
    return true;
}

// Needs no converter: the text is the value, apart from the characters xmlText leaves out.
bool XmlObjectMapping::mapString(XmlObjectMappingContext &ctx, const QString &key, QString *field,
                                 const QDomElement &element)
{
    if (!ctx.isReading())
        return writeValueText(ctx, key, *field, element);
    return readValueText(ctx, key, field, element);
}

// This mapper and those that follow, down to mapDateTime, differ only in the converter they pass
// to mapTyped. The converter sets the text form of the type for reading and writing alike.
bool XmlObjectMapping::mapInt(XmlObjectMappingContext &ctx, const QString &key, int *field, const QDomElement &element)
{
    return mapTyped(ctx, key, field, element, &convertInt);
}

bool XmlObjectMapping::mapLongLong(XmlObjectMappingContext &ctx, const QString &key, qint64 *field,
                                   const QDomElement &element)
{
    return mapTyped(ctx, key, field, element, &convertLongLong);
}

bool XmlObjectMapping::mapDouble(XmlObjectMappingContext &ctx, const QString &key, double *field,
                                 const QDomElement &element)
{
    return mapTyped(ctx, key, field, element, &convertDouble);
}

bool XmlObjectMapping::mapBool(XmlObjectMappingContext &ctx, const QString &key, bool *field,
                               const QDomElement &element)
{
    return mapTyped(ctx, key, field, element, &convertBool);
}

bool XmlObjectMapping::mapIntList(XmlObjectMappingContext &ctx, const QString &key, QList<int> *field,
                                  const QDomElement &element)
{
    return mapTyped(ctx, key, field, element, &convertIntList);
}

bool XmlObjectMapping::mapStringList(XmlObjectMappingContext &ctx, const QString &key, QStringList *field,
                                     const QDomElement &element)
{
    return mapTyped(ctx, key, field, element, &convertStringList);
}

bool XmlObjectMapping::mapByteArray(XmlObjectMappingContext &ctx, const QString &key, QByteArray *field,
                                    const QDomElement &element)
{
    return mapTyped(ctx, key, field, element, &convertByteArray);
}

bool XmlObjectMapping::mapColor(XmlObjectMappingContext &ctx, const QString &key, QColor *field,
                                const QDomElement &element)
{
    return mapTyped(ctx, key, field, element, &convertColor);
}

bool XmlObjectMapping::mapRect(XmlObjectMappingContext &ctx, const QString &key, QRect *field,
                               const QDomElement &element)
{
    return mapTyped(ctx, key, field, element, &convertRect);
}

bool XmlObjectMapping::mapRectF(XmlObjectMappingContext &ctx, const QString &key, QRectF *field,
                                const QDomElement &element)
{
    return mapTyped(ctx, key, field, element, &convertRectF);
}

bool XmlObjectMapping::mapPoint(XmlObjectMappingContext &ctx, const QString &key, QPoint *field,
                                const QDomElement &element)
{
    return mapTyped(ctx, key, field, element, &convertPoint);
}

bool XmlObjectMapping::mapPointF(XmlObjectMappingContext &ctx, const QString &key, QPointF *field,
                                 const QDomElement &element)
{
    return mapTyped(ctx, key, field, element, &convertPointF);
}

bool XmlObjectMapping::mapSize(XmlObjectMappingContext &ctx, const QString &key, QSize *field,
                               const QDomElement &element)
{
    return mapTyped(ctx, key, field, element, &convertSize);
}

bool XmlObjectMapping::mapDateTime(XmlObjectMappingContext &ctx, const QString &key, QDateTime *field,
                                   const QDomElement &element)
{
    return mapTyped(ctx, key, field, element, &convertDateTime);
}

bool XmlObjectMapping::mapVariant(XmlObjectMappingContext &ctx, const QString &key, QVariant *field,
                                  const QDomElement &element)
{
    if (!ctx.isReading()) {
        const QVariant::Type type = field->type();
        // An invalid variant leaves no element behind, so reading that document later does not
        // touch the field.
        if (type == QVariant::Invalid)
            return false;
        QString text;
        convertVariant(false, &text, field, type);
        // The element is created here because it takes two attributes. Passed on to
        // writeValueText, it is used as it is; without it a second child with the same key would
        // be appended.
        QDomElement fieldElement = ctx.createChildElement(key, element);
        if (!writeValueText(ctx, key, text, fieldElement))
            return false;
        fieldElement.setAttribute(TypeAttribute, variantTypeToName(type));
        return true;
    }
    const QDomElement fieldElement = ctx.findChildElement(key, element);
    if (fieldElement.isNull())
        return false;
    QString text = fieldElement.attribute(ValAttribute);
    const QVariant::Type type = variantTypeFromName(fieldElement.attribute(TypeAttribute));
    return convertVariant(true, &text, field, type);
}

// The object is mapped in place and stays the caller's; mapObjectPointerTarget is the one that
// creates a new object on reading.
bool XmlObjectMapping::mapObject(XmlObjectMappingContext &ctx, const QString &key, XmlObjectMapping *object,
                                 const QDomElement &element)
{
    if (!ctx.isReading())
        return writeNestedObject(ctx, key, object, element);
    return readNestedObject(ctx, key, object, element);
}

// The caller takes ownership of the records returned. With firstOnly the reading stops at the
// first record rebuilt: an unknown class followed by two known ones gives a null and one record,
// and without firstOnly a null and two records.
QVector<XmlObjectMapping *> XmlObjectMapping::readObjectElements(XmlObjectMappingContext &ctx,
                                                                 const QDomElement &container, bool firstOnly,
                                                                 bool (*accepts)(XmlObjectMapping *))
{
    QVector<XmlObjectMapping *> records;
    for (QDomNode node = container.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement() || node.nodeName() != ObjectTag) {
            qWarning() << "invalid node";
            // An element with another tag still takes a place in the result, since
            // XmlObjectMappingMap pairs entries with keys by position. Comments and text between
            // the elements take none.
            if (node.isElement())
                records.append(nullptr);
            continue;
        }
        const QDomElement objectElement = node.toElement();
        const QString name = objectElement.attribute(ClassAttribute);
        XmlObjectMapping *record = XmlObjectMappingRegistry::create(name);
        // A refused record has no other owner yet, so it is deleted here and then treated like an
        // unknown class.
        if (record && accepts && !accepts(record)) {
            delete record;
            record = nullptr;
        }
        if (!record) {
            qWarning() << "You have to put MACROS to serialize" << name << "in a list";
            records.append(nullptr);
            continue;
        }
        // The element is passed directly, so the empty key is not used. A record refused for its
        // depth stays in the result with its fields unread, and the context's isTooDeep() reports
        // it.
        readNestedObject(ctx, QString(), record, objectElement);
        records.append(record);
        if (firstOnly)
            break;
    }
    return records;
}

// The record lies two levels down: an element named by the key, and the record's own element
// inside it.
bool XmlObjectMapping::mapObjectPointerTarget(XmlObjectMappingContext &ctx, const QString &key,
                                              XmlObjectMapping **target, bool (*accepts)(XmlObjectMapping *),
                                              const QDomElement &element)
{
    if (!ctx.isReading()) {
        const QDomElement pointerElement = ctx.createChildElement(key, element);
        if (pointerElement.isNull())
            return false;
        // The element created above stays empty and stands for a null pointer: reading it back
        // deletes the old target and leaves null.
        if (!*target)
            return false;
        CurrentElement current(ctx, pointerElement);
        if (!current.entered())
            return false;
        return writeNestedObject(ctx, ObjectTag, *target);
    }
    const QDomElement pointerElement = ctx.findChildElement(key, element);
    if (pointerElement.isNull())
        return false;
    CurrentElement current(ctx, pointerElement);
    if (!current.entered())
        return false;
    // The old target is deleted only once the element has been found and entered; before that, a
    // false result means the pointer is unchanged, and after it that the pointer is null. The
    // target must be null or an object that may be deleted.
    delete *target;
    *target = nullptr;
    const QVector<XmlObjectMapping *> records = readObjectElements(ctx, pointerElement, true, accepts);
    // Reading stops at the first record rebuilt, so only the last entry can be one. The entries
    // before it are null and need no deleting.
    if (records.isEmpty() || !records.constLast())
        return false;
    *target = records.constLast();
    return true;
}

bool XmlObjectMapping::mapList(XmlObjectMappingContext &ctx, const QString &key, XmlObjectMappingList *list,
                               const QDomElement &element)
{
    if (!ctx.isReading()) {
        const QDomElement listElement = ctx.createChildElement(key, element);
        if (listElement.isNull())
            return false;
        // The records below are written without an element argument, so they are appended to
        // whichever element is current.
        CurrentElement current(ctx, listElement);
        if (!current.entered())
            return false;
        for (XmlObjectMapping *item : qAsConst(list->items)) {
            if (!writeNestedObject(ctx, ObjectTag, item))
                return false;
        }
        return true;
    }
    const QDomElement listElement = ctx.findChildElement(key, element);
    if (listElement.isNull())
        return false;
    CurrentElement current(ctx, listElement);
    if (!current.entered())
        return false;
    // The order matters: clearing still follows the old ownership. With auto-delete switched on
    // first, a shallow copy would delete items that belong to another list.
    list->clear();
    list->setAutoDelete(true);
    const QVector<XmlObjectMapping *> records = readObjectElements(ctx, listElement, false);
    // Places do not matter here as they do in the map, so records that could not be rebuilt are
    // dropped and the result is still true.
    for (XmlObjectMapping *record : records) {
        if (record)
            list->append(record);
    }
    return true;
}
