/*
 * Stores, shows and merges the text of a field that is normal text, several values, one predefined
 * value or free text. Multiple values live in one string: joinValues() escapes and joins them,
 * splitValues() reverses that, and painting, tooltips and display text go through the latter.
 * Predefined values come from a text of "value|label" lines that splitPredefinedValues() parses
 * for both displayText() and localize(). The stored value stays the key throughout; labels are
 * looked up only for showing or translating. merge() builds a new field from two for filters and
 * editing of several records.
 */
#include "masklayoutfieldstringdata.h"

#include "dbtablefielddata.h"
#include "fieldframe.h"
#include "guilocalizationcontext.h"
#include "itemrenderercontext.h"
#include "xmlobjectmappingcontext.h"
#include "xmlobjectmappingregistry.h"

#include <QFontMetricsF>
#include <QPainter>

XML_OBJECT_MAPPING_REGISTER(MaskLayoutFieldStringData)

static const QString s_escapedSeparator = QStringLiteral("&#59");

MaskLayoutFieldStringData::MaskLayoutFieldStringData() : m_displaySeparator(QStringLiteral(", ")) {}

void MaskLayoutFieldStringData::mapFields(XmlObjectMappingContext &context)
{
    MaskLayoutItemData::mapFields(context);
    mapInt(context, QStringLiteral("string_field_type"), &m_fieldType);
    if (context.isReading()) {
        // Older files told the kind with two flags; they are read, never written.
        bool multivalued = false;
        bool predefined = false;
        // The flags are tested after string_field_type is read and override it. If both are set,
        // the second test wins and the field ends as Predefined; a false flag leaves the kind as
        // it was.
        if (mapBool(context, QStringLiteral("is_multivalued"), &multivalued) && multivalued)
            m_fieldType = Multivalued;
        if (mapBool(context, QStringLiteral("has_predefined_values"), &predefined) && predefined)
            m_fieldType = Predefined;
    }
    mapBool(context, QStringLiteral("auto_completion"), &m_autoCompletion);
    mapStringList(context, QStringLiteral("custom_auto_completion_codes"), &m_completionCodes);
    mapString(context, QStringLiteral("default_string_value"), &m_defaultValue);
    mapBool(context, QStringLiteral("hide_multiline_button"), &m_hideMultilineButton);
    mapStringList(context, QStringLiteral("predefined_options"), &m_predefinedOptions);
    mapObject(context, QStringLiteral("predefined_labels"), &m_predefinedLabels);
    mapBool(context, QStringLiteral("b_interview"), &m_interview);
    mapObject(context, QStringLiteral("interview_settings"), &m_interviewSettings);
}

QString MaskLayoutFieldStringData::valueSeparator()
{
    return QStringLiteral(";");
}

// Each value is taken as a copy because replace() changes it in place. The escape has no semicolon
// of its own, which would split the value again: {"a;b", "c"} becomes "a&#59b;c". An empty value
// leaves two separators side by side and is dropped when splitValues() reads the text.
QString MaskLayoutFieldStringData::joinValues(const QStringList &values)
{
    QStringList escaped;
    escaped.reserve(values.size());
    for (QString value : values)
        escaped.append(value.replace(valueSeparator(), s_escapedSeparator));
    return escaped.join(valueSeparator());
}

QStringList MaskLayoutFieldStringData::splitValues(const QString &text)
{
    // Split before unescaping: the other way round, a semicolon inside a value would become a
    // separator. "a&#59b;c" gives "a;b" and "c".
    QStringList values = text.split(valueSeparator(), Qt::SkipEmptyParts);
    for (QString &value : values) {
        value.replace(s_escapedSeparator, valueSeparator());
        // Leaves each value on one line, since the tooltip puts one value per line.
        value.remove(QLatin1Char('\r'));
        value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return values;
}

// Returns the values in the order of the text, without duplicates; labels may be null if only the
// values are wanted. "1|Red|dark", an empty line and "2" give the values 1, null and 2, and the
// single label "Red|dark" for 1. An empty text still has one empty line and so yields "null".
QStringList MaskLayoutFieldStringData::splitPredefinedValues(const QString &text, QMap<QString, QString> *labels)
{
    QStringList values;
    QMap<QString, QString> labelMap;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        QStringList parts = line.split(QLatin1Char('|'));
        QString value;
        QString label;
        if (parts.size() < 2) {
            value = line;
        } else {
            value = parts.takeFirst().trimmed();
            // Only the first bar separates; later ones are put back as part of the label.
            label = parts.join(QLatin1Char('|')).trimmed();
        }
        // Collapses inner white space and also drops the carriage return of a text with Windows
        // line ends.
        value = value.simplified();
        label = label.simplified();
        if (value.isEmpty())
            value = QStringLiteral("null");
        if (!values.contains(value))
            values.append(value);
        // The first label that isn't empty wins, even if it stands on a later line that repeats
        // the value.
        if (!label.isEmpty() && !labelMap.contains(value))
            labelMap.insert(value, label);
    }
    if (labels)
        *labels = labelMap;
    return values;
}

QString MaskLayoutFieldStringData::displayText(const QString &value) const
{
    switch (m_fieldType) {
    case Predefined: {
        const QString text = m_predefinedLabels.text(true);
        // Parses again only when the text differs from the one last parsed, so a change of
        // language or an edit of the labels is picked up without any reset.
        if (text != m_parsedLabelsText) {
            splitPredefinedValues(text, &m_parsedLabels);
            m_parsedLabelsText = text;
        }
        // An empty value is looked up as "null", but the fallback is the value itself: without a
        // label for it the cell stays empty instead of showing "null".
        const QString key = value.isEmpty() ? QStringLiteral("null") : value;
        return m_parsedLabels.value(key, value);
    }
    case Multivalued:
        return splitValues(value).join(m_displaySeparator);
    case NormalText: {
        QString text = value;
        text.remove(QLatin1Char('\r'));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return text;
    }
    default:
        return value;
    }
}

QList<int> MaskLayoutFieldStringData::textComparators()
{
    return {0, 1, 2, 3, 15};
}

// Sized from the digits with 4 pixels of room at each side and 3 above and below. The rectangle
// lies at the origin and the caller moves it. The font must match the one paint() sets for the
// number.
QRectF MaskLayoutFieldStringData::countBadgeRect(int count)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    const QRectF bounds = QFontMetricsF(font).boundingRect(QString::number(count));
    return QRectF(0, 0, bounds.width() + 8, bounds.height() + 6);
}

QVariant MaskLayoutFieldStringData::displayData(const QVariant &value, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return displayText(value.toString());
    case Qt::ToolTipRole:
        if (isMultivalued())
            return splitValues(value.toString()).join(QLatin1Char('\n'));
        return displayText(value.toString());
    // Sorts without regard to case, by the stored text; for a predefined field that is the value,
    // not its label.
    case SortRole:
        return value.toString().toLower();
    default:
        return QVariant();
    }
}

MaskLayoutItemData::ColumnKind MaskLayoutFieldStringData::columnKind() const
{
    return TextColumn;
}

void MaskLayoutFieldStringData::paint(QPainter *painter, const QRect &rect, const QVariant &value,
                                      ItemRendererContext *context) const
{
    FieldFrame frame(fieldLabel().displayText(), rect, context);
    // The box and gloss come before the null test so that an empty field still shows its frame.
    frame.drawBox(painter);
    frame.drawGloss(painter);
    const QRectF inner = frame.innerArea;
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    if (context)
        painter->setFont(context->theme.valueFont());
    if (value.isNull())
        return;
    if (context)
        painter->setPen(context->theme.col_text_value_field);

    // Outside edit mode a field with two or more values gets a count at its right edge, centred
    // vertically. save() and restore() keep the badge font and pen from the text drawn below.
    if (isMultivalued() && context && !context->isEditMode()) {
        const int count = splitValues(value.toString()).size();
        if (count >= 2) {
            QRectF badge = countBadgeRect(count);
            badge.moveTopLeft(QPointF(inner.right() - badge.width(), inner.center().y() - badge.height() / 2));
            painter->save();
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(11);
            painter->setFont(font);
            QColor fill(Qt::black);
            fill.setAlphaF(0.5);
            QColor outline(Qt::white);
            outline.setAlphaF(0.4);
            painter->setBrush(fill);
            painter->setPen(outline);
            painter->drawRoundedRect(badge, 3, 3);
            painter->setPen(Qt::white);
            painter->drawText(badge, Qt::AlignCenter, QString::number(count));
            painter->restore();
        }
    }
    // On the card a label or an editor shows a free text over the box; a page of the designer
    // has none, so its sample is drawn here.
    if (context && (isPredefined() || context->sampleValues)) {
        const QString text =
            painter->fontMetrics().elidedText(displayText(value.toString()), Qt::ElideRight, qRound(inner.width()));
        painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

// PairTexts collects source and target labels into the context, and WriteTexts puts translated
// labels back into the target text; any other mode is left to the label text itself. Both match
// labels by their stored value, so the two languages may list their lines in different order.
void MaskLayoutFieldStringData::localize(GuiLocalizationContext &context)
{
    MaskLayoutItemData::localize(context);
    const int mode = context.mode;
    if (mode != GuiLocalizationContext::PairTexts && mode != GuiLocalizationContext::WriteTexts) {
        m_predefinedLabels.mapTranslations(context);
        return;
    }
    QMap<QString, QString> source;
    QMap<QString, QString> target;
    const QStringList sourceValues = splitPredefinedValues(m_predefinedLabels.text(context.sourceLanguage), &source);
    splitPredefinedValues(m_predefinedLabels.text(context.targetLanguage), &target);
    if (mode == GuiLocalizationContext::PairTexts) {
        // A label with no counterpart in the target language is entered with an empty translation.
        for (auto it = source.cbegin(); it != source.cend(); ++it)
            context.translations.insert(it.value(), target.value(it.key()));
        return;
    }
    QStringList lines;
    // Builds the target text in source order. With source "1|Red", "2|Blue", target "2|Bleu" and a
    // translation Rouge for Red, the lines are "1|Rouge" and "2|Bleu": an existing label survives
    // where no translation is given. Values found only in the target text are dropped.
    for (const QString &value : sourceValues) {
        const QString sourceLabel = source.value(value);
        const QString translation = context.translations.value(sourceLabel);
        if (!sourceLabel.isEmpty() && !translation.isEmpty())
            target.insert(value, translation);
        // A line break inside a translation would start a new entry when the text is parsed, so
        // white space is collapsed first.
        const QString label = target.value(value).simplified();
        if (!label.isEmpty())
            lines.append(value + QLatin1Char('|') + label);
    }
    // No label to write (no values, or none translated): no entry of the language without text.
    if (!lines.isEmpty())
        m_predefinedLabels.setText(context.targetLanguage, lines.join(QLatin1Char('\n')));
}

void MaskLayoutFieldStringData::appendCompletionSource(QStringList &sources) const
{
    if (m_autoCompletion && !tableName().isEmpty() && !fieldCode().isEmpty())
        sources.append(tableName() + QLatin1Char('/') + fieldCode());
}

// Returns a new item that the caller owns, or null if the fields can't be merged. Editing several
// records needs another field; the filter and text modes also accept none, and then the result is
// an adapted clone of this one. Neither input is changed.
MaskLayoutItemData *MaskLayoutFieldStringData::merge(const MaskLayoutItemData *other, const MaskFieldQuery &query) const
{
    if (query.mode == MaskFieldQuery::MultiEditMode && !other)
        return nullptr;
    if (other && !isSameType(other))
        return nullptr;
    if (query.mode != MaskFieldQuery::FilterMode && query.mode != MaskFieldQuery::MultiEditMode &&
        query.mode != MaskFieldQuery::TextFieldsMode)
        return nullptr;
    auto *merged = qobject_cast<MaskLayoutFieldStringData *>(cloneItem());
    if (!merged)
        return nullptr;
    const auto *otherText = qobject_cast<const MaskLayoutFieldStringData *>(other);
    if (query.mode == MaskFieldQuery::MultiEditMode) {
        merged->setMandatory(true);
        // The second test wins: a predefined other field makes the result Predefined even where
        // this one is Multivalued.
        if (isMultivalued() || (otherText && otherText->isMultivalued()))
            merged->m_fieldType = Multivalued;
        if (otherText && otherText->isPredefined())
            merged->m_fieldType = Predefined;
        // The multiline button keeps its own setting only when both sides hold multiple values.
        if (!(isMultivalued() && otherText && otherText->isMultivalued()))
            merged->m_hideMultilineButton = true;
    } else {
        merged->m_hideMultilineButton = true;
        if (other)
            merged->setMandatory(isMandatory() || other->isMandatory());
    }
    // A merged field completes from the columns of every merged table that had completion.
    // The other side may itself be an earlier merge whose sources are already in its list.
    QStringList sources = merged->m_completionCodes;
    appendCompletionSource(sources);
    if (otherText) {
        sources += otherText->m_completionCodes;
        otherText->appendCompletionSource(sources);
    }
    sources.removeDuplicates();
    merged->m_completionCodes = sources;
    // Completion follows from the sources alone: with an empty list it is switched off, even if
    // this field had it on.
    merged->m_autoCompletion = !sources.isEmpty();
    return merged;
}

// The lists narrow with the kind: predefined values offer part of what multiple values offer, and
// those part of what plain text offers.
QList<int> MaskLayoutFieldStringData::comparators(const MaskFieldQuery *) const
{
    if (isMultivalued())
        return {0, 3, 15};
    if (isPredefined())
        return {3, 15};
    return textComparators();
}

QVariant MaskLayoutFieldStringData::sampleValue() const
{
    return QStringLiteral("Abcde");
}

DBTableFieldData MaskLayoutFieldStringData::columnDescriptor() const
{
    DBTableFieldData descriptor(fieldCode(), 2);
    descriptor.setSearchable(true);
    return descriptor;
}

QStringList MaskLayoutFieldStringData::inspectorSheets() const
{
    return {QStringLiteral("InspectorField_string")};
}
