/*
 * Holds what the items of a mask have in common: the mapping of their shared keys and the default
 * answers for types that supply none of their own. The defaults describe an item without a
 * database column, editor choices or sample value. columnDescriptor() feeds columnDescriptors(),
 * which in turn decides hasColumns(). Widgets are not built here but by creators looked up in
 * MaskItemEditorRegistry by class name. merge() and cloneItem() produce the new items that
 * MaskLayoutFactory::sharedFields() hands out.
 */
#include "masklayoutitemdata.h"

#include "dateformatutil.h"
#include "dbsqlutil.h"
#include "dbtablefielddata.h"
#include "maskitemeditorregistry.h"
#include "masklayoutfieldcotationdata.h"
#include "masklayoutfielddatedata.h"
#include "masklayoutfieldnumberdata.h"
#include "xmlobjectmappingcontext.h"

#include <QDomElement>

MaskLayoutItemData::MaskLayoutItemData() = default;

MaskLayoutItemData::~MaskLayoutItemData() = default;

void MaskLayoutItemData::mapFields(XmlObjectMappingContext &context)
{
    XmlObjectMapping::mapFields(context);
    mapObject(context, QStringLiteral("field_label"), &m_fieldLabel);
    // Has to follow mapObject() so that the old text is set on a label that has already been read.
    // Without the element or the attribute the text is empty and the label stays as read.
    if (context.isReading()) {
        // Older files stored the label as a plain "val" text: it was the French label.
        const QDomElement labelElement = context.findChildElement(QStringLiteral("field_label"), QDomElement());
        const QString oldLabel = labelElement.attribute(QStringLiteral("val"));
        if (!oldLabel.isEmpty())
            m_fieldLabel.setText(QStringLiteral("fr"), oldLabel);
    }
    mapString(context, QStringLiteral("field_code"), &m_fieldCode);
    mapBool(context, QStringLiteral("is_mandatory"), &m_mandatory);
    // MaskLayoutData::columns() treats -1 as a special placement and then ignores the relevance
    // read below.
    mapInt(context, QStringLiteral("index_wysiwyg_view"), &m_placement);
    mapInt(context, QStringLiteral("relevance"), &m_relevance);
    mapObject(context, QStringLiteral("geometry"), &m_geometry);
}

MaskLayoutItemWidget *MaskLayoutItemData::createWidget(QWidget *parent, OpenCollectionInterface *proxy,
                                                       CardCollectionWidgetInterface *card)
{
    const auto create = MaskItemEditorRegistry::widgetCreator(QString::fromLatin1(className()));
    // Null when no creator is registered for the class, so callers must be ready to get no widget.
    return create ? create(this, parent, proxy, card) : nullptr;
}

QString MaskLayoutItemData::columnLabel(const QString &) const
{
    return label();
}

// An item with the code "title" answers "title"; one without answers its class name, such as
// "@MaskLayoutFieldCotationData". MaskLayoutData::mapFields() compares with that text, so renaming
// the class would break the comparison. Items of one type without a code share the same
// identifier.
QString MaskLayoutItemData::identifier() const
{
    if (!m_fieldCode.isEmpty())
        return m_fieldCode;
    return QLatin1Char('@') + QString::fromLatin1(metaObject()->className());
}

QVariant MaskLayoutItemData::displayData(const QVariant &value, int) const
{
    return value.toString();
}

MaskLayoutItemData::ColumnKind MaskLayoutItemData::columnKind() const
{
    return TypedColumn;
}

QString MaskLayoutItemData::dateText(const QDate &date) const
{
    // An invalid date gives an empty text.
    return date.toString(DateFormatUtil::programDateFormat());
}

QString MaskLayoutItemData::label() const
{
    return m_fieldLabel.displayText();
}

void MaskLayoutItemData::paint(QPainter *, const QRect &, const QVariant &, ItemRendererContext *) const {}

void MaskLayoutItemData::localize(GuiLocalizationContext &context)
{
    m_fieldLabel.mapTranslations(context);
}

// Returns a new item owned by the caller, or null when the two can't be combined. Neither this
// item nor the other is changed.
MaskLayoutItemData *MaskLayoutItemData::merge(const MaskLayoutItemData *other, const MaskFieldQuery &query) const
{
    // Multi-edit needs a partner even for the first item, so sharedFields() passes the item
    // itself.
    if (query.mode == MaskFieldQuery::MultiEditMode && !other)
        return nullptr;
    if (other && !isSameType(other))
        return nullptr;
    if (query.mode == MaskFieldQuery::FilterMode) {
        // A null partner is allowed here and gives a plain copy. Otherwise the result is mandatory
        // as soon as one of the two is: merging an optional with a mandatory field gives a
        // mandatory one.
        MaskLayoutItemData *merged = cloneItem();
        if (merged && other)
            merged->setMandatory(m_mandatory || other->isMandatory());
        return merged;
    }
    if (query.mode == MaskFieldQuery::MultiEditMode)
        return cloneItem();
    // In other modes this default merges nothing, so a field relying on it doesn't appear in the
    // shared fields.
    return nullptr;
}

bool MaskLayoutItemData::isSameType(const MaskLayoutItemData *other) const
{
    // Compares the exact class: a derived type doesn't count as the same as its base, unlike with
    // the casts in isDateField() and its siblings.
    return other && qstrcmp(metaObject()->className(), other->metaObject()->className()) == 0;
}

QList<int> MaskLayoutItemData::comparators(const MaskFieldQuery *) const
{
    return {};
}

MaskLayoutItemWidget *MaskLayoutItemData::createMultiEditWidget(QWidget *parent, OpenCollectionInterface *proxy,
                                                                const MaskFieldQuery *query)
{
    // Uses a registration separate from that of createWidget(), so a type may have one kind of
    // editor and not the other.
    const auto create = MaskItemEditorRegistry::multiEditCreator(QString::fromLatin1(className()));
    return create ? create(this, parent, proxy, query) : nullptr;
}

QSize MaskLayoutItemData::defaultSize() const
{
    return QSize(25, 25);
}

bool MaskLayoutItemData::isClipboardCopyable() const
{
    return false;
}

QVariant MaskLayoutItemData::sampleValue() const
{
    return QVariant();
}

DBTableFieldData MaskLayoutItemData::columnDescriptor() const
{
    // Type -1 stands for no column: columnDescriptors() turns it into an empty list, and
    // hasColumns() is then false. A type that stores a value has to supply its own descriptor.
    return DBTableFieldData(m_fieldCode, -1);
}

QList<DBTableFieldData> MaskLayoutItemData::columnDescriptors() const
{
    const DBTableFieldData descriptor = columnDescriptor();
    if (descriptor.type() == -1)
        return {};
    return {descriptor};
}

QString MaskLayoutItemData::designerPropertyFilter() const
{
    return QString();
}

QStringList MaskLayoutItemData::inspectorSheets() const
{
    return {};
}

bool MaskLayoutItemData::isDuplicable() const
{
    return false;
}

void MaskLayoutItemData::setOrderIndex(int index)
{
    m_orderIndex = index;
}

bool MaskLayoutItemData::hasColumns() const
{
    return !columnDescriptors().isEmpty();
}

bool MaskLayoutItemData::isDateField() const
{
    // Also true for types derived from the date field, since the cast follows inheritance.
    return qobject_cast<const MaskLayoutFieldDateData *>(this) != nullptr;
}

bool MaskLayoutItemData::isCotationField() const
{
    return qobject_cast<const MaskLayoutFieldCotationData *>(this) != nullptr;
}

bool MaskLayoutItemData::isNumberField() const
{
    return qobject_cast<const MaskLayoutFieldNumberData *>(this) != nullptr;
}

QRect MaskLayoutItemData::itemRect() const
{
    return QRect(m_geometry.pos, m_geometry.size);
}

bool MaskLayoutItemData::isValidFieldCode(const QString &code)
{
    return DBSqlUtil::sqlNameError(code, DBSqlUtil::NameUse::Column).isEmpty();
}

// The caller owns the copy. If it turns out not to be a mask item it is deleted here, so a null
// answer leaves nothing behind to free.
MaskLayoutItemData *MaskLayoutItemData::cloneItem() const
{
    XmlObjectMapping *copy = clone();
    auto *item = qobject_cast<MaskLayoutItemData *>(copy);
    if (!item)
        delete copy;
    return item;
}
