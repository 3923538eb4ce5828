// Value text encodings of XmlObjectMapping: the "val" text of every value type.
#include "xmlobjectmapping.h"

#include "generalutil.h"

#include <QDebug>
#include <QHash>
#include <QLocale>

namespace
{

// Turns values of each supported type into the text a field stores and back, with one function per
// type serving both directions: a flag picks reading or writing, and text and value are passed by
// pointer. The converters return true even when a text does not parse, so a caller cannot learn of
// a bad text from the result. Geometry types share one form, numbers in parentheses, and one
// splitter that checks the count. Variants are dispatched by type to the same converters through a
// template. A two-way name table, held here, translates type names.
struct VariantTypeNames {
    QHash<QString, QString> toShort;
    QHash<QString, QString> toQt;

    VariantTypeNames()
    {
        // Each column must stay free of duplicates: both serve as hash keys, and a repeated name
        // would replace the earlier entry in one direction only.
        static const char *const pairs[][2] = {
            {"QString", "string"},       {"QStringList", "stringlist"}, {"QDate", "date"}, {"QDateTime", "datetime"},
            {"QTime", "time"},           {"QPoint", "point"},           {"QRect", "rect"}, {"QColor", "color"},
            {"QByteArray", "bytearray"},
        };
        for (const auto &pair : pairs) {
            toShort.insert(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
            toQt.insert(QString::fromLatin1(pair[1]), QString::fromLatin1(pair[0]));
        }
    }
};

// Built once, thread-safely (function-local static).
const VariantTypeNames &variantTypeNames()
{
    static const VariantTypeNames names;
    return names;
}

QString geometryText(const QStringList &components)
{
    // Two components "10" and "20" give "(10 20)", the form splitGeometryText() takes apart again.
    return QLatin1Char('(') + components.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString realText(double value)
{
    QString text;
    XmlObjectMapping::convertDouble(false, &text, &value);
    return text;
}

// Works on a copy because the converter takes a non-const text pointer. A component that is not a
// number gives 0.
double realValue(const QString &text)
{
    QString copy = text;
    double value = 0;
    XmlObjectMapping::convertDouble(true, &copy, &value);
    return value;
}

// Reads the components of a geometry text; false when their count is not the expected one.
bool geometryTokens(const QString &text, int count, QStringList *tokens)
{
    *tokens = XmlObjectMapping::splitGeometryText(text, 1);
    // Splitting started at index 1, which steps over the opening parenthesis without checking it.
    // The count is thus the only test of the form; whether the components are numbers is not
    // looked at here.
    return tokens->size() == count;
}

// V must be the C++ type that belongs to the variant type asked for, since fromValue() takes the
// variant's type from it.
template <typename V>
bool convertAs(bool reading, QString *text, QVariant *value, bool (*convert)(bool, QString *, V *))
{
    if (reading) {
        // Value-initialised because the geometry converters leave their target alone when the
        // component count is wrong; the variant then holds a default V, such as QPoint(0, 0), and
        // not an indeterminate value.
        V v = V();
        convert(true, text, &v);
        *value = QVariant::fromValue(v);
    } else {
        // A variant holding another type is converted to V first; where Qt has no conversion, a
        // default V is written.
        V v = value->value<V>();
        convert(false, text, &v);
    }
    return true;
}

} // namespace

// Reading accepts "true" in any case and "1"; any other text, the empty one included, is false.
bool XmlObjectMapping::convertBool(bool reading, QString *text, bool *value)
{
    if (reading)
        *value = text->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || *text == QLatin1String("1");
    else
        *text = *value ? QStringLiteral("true") : QStringLiteral("false");
    return true;
}

// The base is fixed at 10, so "010" reads as 10 and not as octal. Text that is no number or does
// not fit an int gives 0.
bool XmlObjectMapping::convertInt(bool reading, QString *text, int *value)
{
    if (reading)
        *value = text->toInt(nullptr, 10);
    else
        *text = QString::number(*value, 10);
    return true;
}

// Covers values above the int range: "3000000000" is read here, where convertInt() would give 0.
bool XmlObjectMapping::convertUInt(bool reading, QString *text, uint *value)
{
    if (reading)
        *value = text->toUInt(nullptr, 10);
    else
        *text = QString::number(*value, 10);
    return true;
}

bool XmlObjectMapping::convertLongLong(bool reading, QString *text, qint64 *value)
{
    if (reading)
        *value = text->toLongLong(nullptr, 10);
    else
        *text = QString::number(*value, 10);
    return true;
}

// Both directions use the C locale, so the decimal separator is a point whatever the user's
// settings. Unreadable text gives 0.
bool XmlObjectMapping::convertDouble(bool reading, QString *text, double *value)
{
    // The shortest text that reads back to the same double; older six-digit texts still read.
    if (reading)
        *value = text->toDouble();
    else
        *text = QString::number(*value, 'g', QLocale::FloatingPointShortest);
    return true;
}

bool XmlObjectMapping::convertString(bool reading, QString *text, QString *value)
{
    if (reading)
        *value = *text;
    else
        *text = *value;
    return true;
}

// An invalid date is written as an empty text, and an empty text reads back as an invalid date, so
// "no date" survives the round trip.
bool XmlObjectMapping::convertDate(bool reading, QString *text, QDate *value)
{
    if (reading)
        *value = QDate::fromString(*text, Qt::ISODate);
    else
        *text = value->toString(Qt::ISODate);
    return true;
}

// This ISO form ends at whole seconds: 12:30:15.250 is written as "12:30:15".
bool XmlObjectMapping::convertTime(bool reading, QString *text, QTime *value)
{
    if (reading)
        *value = QTime::fromString(*text, Qt::ISODate);
    else
        *text = value->toString(Qt::ISODate);
    return true;
}

// Whole seconds here too. A UTC value carries a trailing "Z" and is read back as UTC; a local time
// has no suffix and is read as local.
bool XmlObjectMapping::convertDateTime(bool reading, QString *text, QDateTime *value)
{
    if (reading)
        *value = QDateTime::fromString(*text, Qt::ISODate);
    else
        *text = value->toString(Qt::ISODate);
    return true;
}

// The "#" is added here, but reading hands over the text with it still in place, so
// colorFromString() has to cope with a leading "#".
bool XmlObjectMapping::convertColor(bool reading, QString *text, QColor *value)
{
    if (reading)
        *value = GeneralUtil::colorFromString(*text);
    else
        *text = QLatin1Char('#') + GeneralUtil::colorToString(*value, true);
    return true;
}

// Base64 keeps arbitrary bytes, NUL included, within characters XML can hold. Its alphabet is
// plain ASCII, so the Latin-1 conversions lose nothing.
bool XmlObjectMapping::convertByteArray(bool reading, QString *text, QByteArray *value)
{
    if (reading)
        *value = QByteArray::fromBase64(text->toLatin1());
    else
        *text = QString::fromLatin1(value->toBase64());
    return true;
}

bool XmlObjectMapping::convertStringList(bool reading, QString *text, QStringList *value)
{
    if (reading) {
        value->clear();
        // Real spaces only separate items, as those inside an item were escaped. Skipping empty
        // parts makes an empty text an empty list, and several spaces in a row count as one
        // separator.
        const QStringList parts = text->split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString part : parts) {
            // The reverse order of writing: "&amp;nbsp;" has to become the literal "&nbsp;". With
            // "&amp;" undone first, the second replacement would turn that into a space.
            part.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
            part.replace(QLatin1String("&amp;"), QLatin1String("&"));
            value->append(part);
        }
    } else {
        text->clear();
        for (int i = 0; i < value->size(); ++i) {
            if (i > 0)
                text->append(QLatin1Char(' '));
            QString item = value->at(i);
            // The ampersand goes first; otherwise the one in a freshly made "&nbsp;" would be
            // escaped too, and "a b" would come back as "a&nbsp;b".
            item.replace(QLatin1String("&"), QLatin1String("&amp;"));
            item.replace(QLatin1String(" "), QLatin1String("&nbsp;"));
            text->append(item);
        }
    }
    return true;
}

bool XmlObjectMapping::convertIntList(bool reading, QString *text, QList<int> *value)
{
    if (reading) {
        value->clear();
        // Splitting an empty text with empty parts kept gives one empty part, which would read as
        // a list holding a single 0.
        if (text->isEmpty())
            return true;
        // Empty parts keep their place and read as 0: "1  3" gives 1, 0, 3.
        const QStringList parts = text->split(QLatin1Char(' '), Qt::KeepEmptyParts);
        for (const QString &part : parts)
            value->append(part.toInt(nullptr, 10));
    } else {
        QStringList parts;
        for (int number : qAsConst(*value))
            parts.append(QString::number(number, 10));
        *text = parts.join(QLatin1Char(' '));
    }
    return true;
}

// Collects characters until a space or closing parenthesis ends the component. From index 1, "(10
// 20)" gives "10" at the space and "20" at the parenthesis. Two adjacent spaces yield an empty
// component, so "(10  20)" has three and fails a count of two.
QStringList XmlObjectMapping::splitGeometryText(const QString &text, int start)
{
    QStringList tokens;
    QString token;
    bool extending = false;
    for (int i = qMax(0, start); i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(')')) {
            tokens.append(token);
            // The token is not cleared here; this flag is what keeps the last component from being
            // appended a second time after the loop.
            extending = false;
        } else if (c == QLatin1Char(' ')) {
            tokens.append(token);
            token.clear();
            extending = false;
        } else {
            token.append(c);
            extending = true;
        }
    }
    // Picks up the last component of a text without its closing parenthesis, such as "(10 20".
    if (extending && !token.isEmpty())
        tokens.append(token);
    return tokens;
}

// With a component count other than two the point keeps its previous value, and the result is
// still true. The other geometry converters follow the same rule.
bool XmlObjectMapping::convertPoint(bool reading, QString *text, QPoint *value)
{
    QStringList t;
    if (!reading)
        *text = geometryText({QString::number(value->x()), QString::number(value->y())});
    else if (geometryTokens(*text, 2, &t))
        *value = QPoint(t.at(0).toInt(nullptr, 10), t.at(1).toInt(nullptr, 10));
    return true;
}

bool XmlObjectMapping::convertPointF(bool reading, QString *text, QPointF *value)
{
    QStringList t;
    if (!reading)
        *text = geometryText({realText(value->x()), realText(value->y())});
    else if (geometryTokens(*text, 2, &t))
        *value = QPointF(realValue(t.at(0)), realValue(t.at(1)));
    return true;
}

// A default QSize is written as "(-1 -1)" and reads back as the same invalid size.
bool XmlObjectMapping::convertSize(bool reading, QString *text, QSize *value)
{
    QStringList t;
    if (!reading)
        *text = geometryText({QString::number(value->width()), QString::number(value->height())});
    else if (geometryTokens(*text, 2, &t))
        *value = QSize(t.at(0).toInt(nullptr, 10), t.at(1).toInt(nullptr, 10));
    return true;
}

bool XmlObjectMapping::convertSizeF(bool reading, QString *text, QSizeF *value)
{
    QStringList t;
    if (!reading)
        *text = geometryText({realText(value->width()), realText(value->height())});
    else if (geometryTokens(*text, 2, &t))
        *value = QSizeF(realValue(t.at(0)), realValue(t.at(1)));
    return true;
}

// Stores left, top, width and height, not the two corners. QRect(5, 6, 10, 20) becomes "(5 6 10
// 20)", although its right() is 14; the constructor used for reading takes the same four numbers.
bool XmlObjectMapping::convertRect(bool reading, QString *text, QRect *value)
{
    QStringList t;
    if (!reading)
        *text = geometryText({QString::number(value->left()), QString::number(value->top()),
                              QString::number(value->width()), QString::number(value->height())});
    else if (geometryTokens(*text, 4, &t))
        *value = QRect(t.at(0).toInt(nullptr, 10), t.at(1).toInt(nullptr, 10), t.at(2).toInt(nullptr, 10),
                       t.at(3).toInt(nullptr, 10));
    return true;
}

bool XmlObjectMapping::convertRectF(bool reading, QString *text, QRectF *value)
{
    QStringList t;
    if (!reading)
        *text = geometryText(
            {realText(value->left()), realText(value->top()), realText(value->width()), realText(value->height())});
    else if (geometryTokens(*text, 4, &t))
        *value = QRectF(realValue(t.at(0)), realValue(t.at(1)), realValue(t.at(2)), realValue(t.at(3)));
    return true;
}

bool XmlObjectMapping::convertVariant(bool reading, QString *text, QVariant *value, QVariant::Type type)
{
    // The type asked for decides, not the one the variant holds, which on reading may be anything.
    switch (type) {
    case QVariant::Int:
        return convertAs<int>(reading, text, value, &convertInt);
    case QVariant::UInt:
        return convertAs<uint>(reading, text, value, &convertUInt);
    case QVariant::Double:
        return convertAs<double>(reading, text, value, &convertDouble);
    case QVariant::String:
        return convertAs<QString>(reading, text, value, &convertString);
    case QVariant::StringList:
        return convertAs<QStringList>(reading, text, value, &convertStringList);
    case QVariant::ByteArray:
        return convertAs<QByteArray>(reading, text, value, &convertByteArray);
    case QVariant::Date:
        return convertAs<QDate>(reading, text, value, &convertDate);
    case QVariant::Time:
        return convertAs<QTime>(reading, text, value, &convertTime);
    case QVariant::DateTime:
        return convertAs<QDateTime>(reading, text, value, &convertDateTime);
    case QVariant::Color:
        return convertAs<QColor>(reading, text, value, &convertColor);
    case QVariant::Point:
        return convertAs<QPoint>(reading, text, value, &convertPoint);
    case QVariant::PointF:
        return convertAs<QPointF>(reading, text, value, &convertPointF);
    case QVariant::Size:
        return convertAs<QSize>(reading, text, value, &convertSize);
    case QVariant::SizeF:
        return convertAs<QSizeF>(reading, text, value, &convertSizeF);
    case QVariant::Rect:
        return convertAs<QRect>(reading, text, value, &convertRect);
    case QVariant::RectF:
        return convertAs<QRectF>(reading, text, value, &convertRectF);
    // Saved filter values hold flags and record ids: keep them.
    case QVariant::Bool:
        return convertAs<bool>(reading, text, value, &convertBool);
    case QVariant::LongLong:
        return convertAs<qint64>(reading, text, value, &convertLongLong);
    default:
        // An unsupported type leaves both text and value as they were; this warning is the only
        // sign of it, since the result is true.
        qWarning() << "ERROR XML MAPPING" << type;
        return true;
    }
}

QString XmlObjectMapping::translateVariantTypeName(const QString &name, bool toQtName)
{
    const VariantTypeNames &names = variantTypeNames();
    // A name without an entry passes through unchanged, so "int" stays "int" both ways and only
    // types with a differing short name need a pair.
    return (toQtName ? names.toQt : names.toShort).value(name, name);
}

QString XmlObjectMapping::variantTypeToName(QVariant::Type type)
{
    return translateVariantTypeName(QString::fromLatin1(QVariant::typeToName(type)), false);
}

QVariant::Type XmlObjectMapping::variantTypeFromName(const QString &name)
{
    // Qt's own names work as well as the short ones: "rect" and "QRect" both give QVariant::Rect.
    // A name Qt does not know gives QVariant::Invalid.
    return QVariant::nameToType(translateVariantTypeName(name, true).toLatin1().constData());
}
