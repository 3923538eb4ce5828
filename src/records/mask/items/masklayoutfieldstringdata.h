/*
 * Declares the text field with its settings, the encoding of multiple values and the parsing of
 * predefined ones. The encoding functions are static, so code without a field at hand can read and
 * write the same format. Setters, reference accessors and mapFields() all write the same members,
 * and displayText() reads them afresh on each call, so no notification is needed after a change.
 */
#ifndef MASKLAYOUTFIELDSTRINGDATA_H
#define MASKLAYOUTFIELDSTRINGDATA_H

#include "fieldstringinterviewsettings.h"
#include "masklayoutitemdata.h"

#include <QMap>
#include <QRectF>

// A text field: normal text, several values in one text, one of predefined values, or free
// text. Holds the one definition of the multiple-value encoding.
class MaskLayoutFieldStringData : public MaskLayoutItemData
{
    Q_OBJECT
public:
    // The numbers are written to XML as string_field_type; renumbering them would change the kind
    // of fields already saved.
    enum FieldType { NormalText = 0, Multivalued = 1, Predefined = 2, FreeText = 3 };

    MaskLayoutFieldStringData();

    void mapFields(XmlObjectMappingContext &context) override;

    int fieldType() const { return m_fieldType; }
    // Accepts any integer; a number outside FieldType is treated like free text by displayText(),
    // which returns the value unchanged.
    void setFieldType(int type) { m_fieldType = type; }
    bool isNormalText() const { return m_fieldType == NormalText; }
    bool isMultivalued() const { return m_fieldType == Multivalued; }
    bool isPredefined() const { return m_fieldType == Predefined; }
    bool isFreeText() const { return m_fieldType == FreeText; }
    bool hasAutoCompletion() const { return m_autoCompletion; }
    void setAutoCompletion(bool on) { m_autoCompletion = on; }
    bool hideMultilineButton() const { return m_hideMultilineButton; }
    void setHideMultilineButton(bool hide) { m_hideMultilineButton = hide; }
    QString defaultStringValue() const { return m_defaultValue; }
    void setDefaultStringValue(const QString &value) { m_defaultValue = value; }
    QString displaySeparator() const { return m_displaySeparator; }
    QStringList customAutoCompletionCodes() const { return m_completionCodes; }
    void setCustomAutoCompletionCodes(const QStringList &codes) { m_completionCodes = codes; }
    QStringList predefinedOptions() const { return m_predefinedOptions; }
    void setPredefinedOptions(const QStringList &options) { m_predefinedOptions = options; }
    // Labels may be edited through this reference: displayText() compares the text with the parsed
    // one and notices the change.
    GuiLocalizedSring &predefinedLabels() { return m_predefinedLabels; }
    const GuiLocalizedSring &predefinedLabels() const { return m_predefinedLabels; }
    bool hasInterview() const { return m_interview; }
    void setInterview(bool on) { m_interview = on; }
    FieldStringInterviewSettings &interviewSettings() { return m_interviewSettings; }
    // The Ref accessors hand out the member itself, so writes bypass the setters, and the
    // reference must not outlive the item.
    int &fieldTypeRef() { return m_fieldType; }
    bool &autoCompletionRef() { return m_autoCompletion; }
    QString &defaultStringValueRef() { return m_defaultValue; }
    bool &interviewRef() { return m_interview; }
    const FieldStringInterviewSettings &interviewSettings() const { return m_interviewSettings; }

    static QString valueSeparator();
    // Inverse of splitValues() except for empty values, which are lost, and line breaks, which
    // become spaces.
    static QString joinValues(const QStringList &values);
    static QStringList splitValues(const QString &text);
    QStringList splitValue(const QString &text) const { return splitValues(text); }
    // Values of a predefined-values text ("value|label" per line); "null" stands for the empty value.
    static QStringList splitPredefinedValues(const QString &text, QMap<QString, QString> *labels);
    QString displayText(const QString &value) const;
    static QList<int> textComparators();
    static QRectF countBadgeRect(int count);
    static int singleLineMaxHeight() { return 40; }

    QVariant displayData(const QVariant &value, int role) const override;
    ColumnKind columnKind() const override;
    void paint(QPainter *painter, const QRect &rect, const QVariant &value,
               ItemRendererContext *context) const override;
    void localize(GuiLocalizationContext &context) override;
    // The result is a separate item owned by the caller; null means that no merge is possible.
    MaskLayoutItemData *merge(const MaskLayoutItemData *other, const MaskFieldQuery &query) const override;
    QList<int> comparators(const MaskFieldQuery *query) const override;
    QVariant sampleValue() const override;
    DBTableFieldData columnDescriptor() const override;
    QStringList inspectorSheets() const override;

private:
    // Adds "table/field" only if completion is on and both names are known; otherwise the list
    // stays as it is.
    void appendCompletionSource(QStringList &sources) const;

    // Kept as an int because mapInt() and fieldTypeRef() need an integer to write into.
    int m_fieldType = NormalText;
    bool m_autoCompletion = false;
    bool m_hideMultilineButton = false;
    QString m_defaultValue;
    // Set by the constructor and not mapped to XML. It serves display only; stored values are
    // joined with valueSeparator().
    QString m_displaySeparator;
    // Further completion columns in the "table/field" form; merge() gathers the sources of both
    // fields here.
    QStringList m_completionCodes;
    // Saved and handed out, but displayText() takes its labels from m_predefinedLabels, not from
    // here.
    QStringList m_predefinedOptions;
    GuiLocalizedSring m_predefinedLabels;
    bool m_interview = false;
    // Mapped to XML even while m_interview is false, so switching the interview off doesn't lose
    // its settings.
    FieldStringInterviewSettings m_interviewSettings;
    // The views ask for every cell: the labels are parsed once per predefined-values text.
    mutable QString m_parsedLabelsText;
    // Starting empty is valid: an empty text equals the initial m_parsedLabelsText and has no
    // labels to parse.
    mutable QMap<QString, QString> m_parsedLabels;
};

#endif // MASKLAYOUTFIELDSTRINGDATA_H
