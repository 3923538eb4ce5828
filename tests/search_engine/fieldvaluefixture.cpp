/*
 * Supplies driver tests with mask items and search results, and turns imported values into text
 * that can be compared. load() comes first: it reads two masks and makes four copies of the title
 * item, from which item() later picks. resultOf() builds the nested map of a result from
 * path=value entries, and imported() asks a driver for a mask's values from such a result and
 * writes them with written().
 */
#include "fieldvaluefixture.h"

#include "abstractsearchdriver.h"
#include "applicationsettings.h"
#include "masklayoutfieldstringdata.h"

#include <QDate>
#include <QMultiMap>

namespace
{
// Descends one key per call, rebuilding the child map and putting it back in place of the old one.
// Paths with the same start share a map: a/b=1 and a/c=2 give a single a holding b and c. The keys
// must not be empty.
void insertAt(QMultiMap<QString, QVariant> &map, QStringList keys, const QVariant &value)
{
    const QString key = keys.takeFirst();
    if (keys.isEmpty()) {
        map.insert(key, value);
        return;
    }
    QMultiMap<QString, QVariant> child(map.value(key).toMap());
    insertAt(child, keys, value);
    map.replace(key, QVariantMap(child));
}

// Same order as the types in load(): item() uses the index of a kind here as the index into
// m_texts.
const QStringList textKinds{"normal", "multivalued", "predefined", "free"};
} // namespace

// Defined here, where the full item type is known; the vector of unique_ptr cannot delete a type
// that is just forward-declared.
FieldValueFixture::FieldValueFixture() = default;
FieldValueFixture::~FieldValueFixture() = default;

QString FieldValueFixture::templatesFolder()
{
    return ApplicationSettings::instance()->templatesFolderPath();
}

// Call it once per fixture: the text copies are appended to m_texts, of which item() reads the
// first four.
bool FieldValueFixture::load(const QString &mask, QString *error)
{
    if (!m_mask.load(templatesFolder() + mask, error) ||
        !m_book.load(templatesFolder() + QStringLiteral("book/mask/book.xml"), error))
        return false;
    const auto *title = qobject_cast<const MaskLayoutFieldStringData *>(m_mask.item(QStringLiteral("title")));
    if (!title) {
        *error = mask + QStringLiteral(" has no text item \"title\"");
        return false;
    }
    for (int type : {MaskLayoutFieldStringData::NormalText, MaskLayoutFieldStringData::Multivalued,
                     MaskLayoutFieldStringData::Predefined, MaskLayoutFieldStringData::FreeText}) {
        auto *copy = qobject_cast<MaskLayoutFieldStringData *>(title->clone());
        copy->setFieldType(type);
        m_texts.emplace_back(copy);
    }
    for (const char *kind : {"number", "ean", "rank", "image"}) {
        if (!item(QLatin1String(kind))) {
            *error = mask + QStringLiteral(" has no item of the kind ") + QLatin1String(kind);
            return false;
        }
    }
    return true;
}

const MaskLayoutItemData *FieldValueFixture::item(const QString &kind) const
{
    static const QMap<QString, QString> book{{"date", "publication_date"}, {"cotation", "buy_price"}};
    static const QMap<QString, QString> classes{{"number", "MaskLayoutFieldNumberData"},
                                                {"ean", "MaskLayoutFieldEANData"},
                                                {"rank", "MaskLayoutFieldRankData"},
                                                {"image", "MaskLayoutFieldImageData"}};
    if (book.contains(kind))
        return m_book.item(book.value(kind));
    if (classes.contains(kind)) {
        for (const MaskLayoutItemData *field : m_mask.fieldItems(true)) {
            // Compares the exact class name, so an item of a derived class is passed over.
            if (QLatin1String(field->metaObject()->className()) == classes.value(kind))
                return field;
        }
        return nullptr;
    }
    if (textKinds.contains(kind))
        return m_texts.at(size_t(textKinds.indexOf(kind))).get();
    return nullptr;
}

AbstractSearchResult FieldValueFixture::resultOf(const QString &thematic, const QStringList &entries)
{
    QMultiMap<QString, QVariant> data;
    // A QMultiMap lists the latest insertion of a key first, so going backwards brings the values
    // out in the order given. Only the first = splits an entry: a=b=c is the path a with the value
    // b=c.
    for (int i = entries.size() - 1; i >= 0; --i)
        insertAt(data, entries.at(i).section(QLatin1Char('='), 0, 0).split(QLatin1Char('/')),
                 entries.at(i).section(QLatin1Char('='), 1));
    return AbstractSearchResult(thematic, QVariantMap(data));
}

QString FieldValueFixture::written(const QVariant &value, const MaskLayoutItemData *item)
{
    if (!value.isValid())
        return QStringLiteral("invalid");
    // A date item holds a Julian day as an int, with 0 for no date, so it must be told from a
    // plain number before the switch.
    if (item && item->isDateField() && value.userType() == QMetaType::Int)
        return QStringLiteral("date:") + (value.toInt() == 0
                                              ? QStringLiteral("none")
                                              : QDate::fromJulianDay(value.toInt()).toString(Qt::ISODate));
    switch (value.userType()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Double:
        return QStringLiteral("double:") + QString::number(value.toDouble());
    case QMetaType::Int:
        return QStringLiteral("int:") + QString::number(value.toInt());
    default:
        return QStringLiteral("%1:%2").arg(QString::fromLatin1(value.typeName()), value.toString());
    }
}

QStringList FieldValueFixture::imported(const AbstractSearchDriver &driver, const MaskLayoutData &mask,
                                        const AbstractSearchResult &result, QString *failure)
{
    const QString thematic = mask.thematic();
    QStringList filled;
    for (const MaskLayoutItemData *item : mask.fieldItems(true)) {
        const QString code = item->fieldCode();
        const QVariant value = driver.fieldValue(thematic, item, code, result);
        if (driver.fieldPath(thematic, code).isEmpty()) {
            // Written only on a violation, and a later field overwrites an earlier one, so the
            // caller starts with an empty text.
            if (value != (item->isDateField() ? QVariant(0) : QVariant(QString())))
                *failure = code + QStringLiteral(" has no path, yet gets ") + written(value, item);
            continue;
        }
        filled << code + QLatin1Char('=') + written(value, item);
    }
    const QHash<QString, QString> paths = driver.fieldPaths().value(thematic);
    QStringList tabs;
    for (auto it = paths.constBegin(); it != paths.constEnd(); ++it) {
        // The web import asks for them with no item.
        if (it.key().startsWith(QLatin1String("reserved_text_tab_")) && !it.value().isEmpty())
            tabs << it.key() + QLatin1Char('=') +
                        written(driver.fieldValue(thematic, nullptr, it.key(), result), nullptr);
    }
    // QHash has no fixed order; sorting makes the lines comparable.
    tabs.sort();
    return filled + tabs;
}
