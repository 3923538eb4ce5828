#include "slicedjsonreader.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTextCodec>
#include <QVector>

#include <cmath>
#include <memory>

namespace
{

QString jsonText(const char *text)
{
    return QCoreApplication::translate("SlicedJsonReader", text);
}

bool wholeJson(const QByteArray &utf8, QVariant *root, QString *errorText)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError || document.isNull()) {
        if (errorText)
            *errorText = error.errorString();
        return false;
    }
    *root = document.toVariant();
    return true;
}

// One object or array under construction.
struct JsonFrame {
    bool object = false;
    QVariantMap map;
    QVariantList list;
    QString key;
};

class JsonParser
{
public:
    JsonParser(const QString &text, const std::function<bool()> &giveWay)
        : m_s(text.constData()), m_n(text.size()), m_giveWay(giveWay)
    {
    }

    bool parse(QVariant *root, QString *errorText);

private:
    void skipWhiteSpace()
    {
        while (m_i < m_n && (m_s[m_i] == QLatin1Char(' ') || m_s[m_i] == QLatin1Char('\t') ||
                             m_s[m_i] == QLatin1Char('\n') || m_s[m_i] == QLatin1Char('\r')))
            ++m_i;
    }
    bool at(char c) const { return m_i < m_n && m_s[m_i] == QLatin1Char(c); }
    bool string(QString *out);
    bool number(QVariant *out);
    bool literal(const char *word, const QVariant &value, QVariant *out);
    // Takes the finished value into the container being built; false past the nesting bound.
    void place(const QVariant &value);

    const QChar *m_s;
    int m_n;
    int m_i = 0;
    const std::function<bool()> &m_giveWay;
    QVector<JsonFrame> m_stack;
};

bool JsonParser::string(QString *out)
{
    // At the opening quote.
    ++m_i;
    out->clear();
    int run = m_i;
    while (m_i < m_n) {
        const ushort c = m_s[m_i].unicode();
        if (c == '"') {
            out->append(m_s + run, m_i - run);
            ++m_i;
            return true;
        }
        // Qt's parser takes control characters as they stand.
        if (c != '\\') {
            ++m_i;
            continue;
        }
        out->append(m_s + run, m_i - run);
        if (++m_i >= m_n)
            return false;
        const ushort e = m_s[m_i].unicode();
        ++m_i;
        switch (e) {
        case '"':
        case '\\':
        case '/':
            out->append(QChar(e));
            break;
        case 'b':
            out->append(QLatin1Char('\b'));
            break;
        case 'f':
            out->append(QLatin1Char('\f'));
            break;
        case 'n':
            out->append(QLatin1Char('\n'));
            break;
        case 'r':
            out->append(QLatin1Char('\r'));
            break;
        case 't':
            out->append(QLatin1Char('\t'));
            break;
        case 'u': {
            if (m_i + 4 > m_n)
                return false;
            ushort unit = 0;
            for (int k = 0; k < 4; ++k) {
                const int digit = QByteArray("0123456789abcdef").indexOf(char(m_s[m_i + k].toLower().unicode()));
                if (m_s[m_i + k].unicode() > 0x7f || digit < 0)
                    return false;
                unit = ushort(unit * 16 + digit);
            }
            out->append(QChar(unit));
            m_i += 4;
            break;
        }
        default:
            // As Qt's parser: another escaped character stands for itself.
            out->append(QChar(e));
            break;
        }
        run = m_i;
    }
    return false;
}

bool JsonParser::number(QVariant *out)
{
    // Scanned as Qt's parser scans numbers, then read as it reads them.
    const int start = m_i;
    auto digits = [this] {
        while (m_i < m_n && m_s[m_i] >= QLatin1Char('0') && m_s[m_i] <= QLatin1Char('9'))
            ++m_i;
    };
    if (at('-'))
        ++m_i;
    if (at('0'))
        ++m_i;
    else
        digits();
    bool whole = true;
    if (at('.')) {
        ++m_i;
        whole = false;
        digits();
    }
    if (at('e') || at('E')) {
        ++m_i;
        whole = false;
        if (at('+') || at('-'))
            ++m_i;
        digits();
    }
    const QString text(m_s + start, m_i - start);
    bool ok = false;
    if (whole) {
        const qlonglong value = text.toLongLong(&ok);
        if (ok) {
            *out = value;
            return true;
        }
    }
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    // As Qt keeps numbers: an integral one that fits is an integer.
    if (std::floor(value) == value && value >= -9223372036854775808.0 && value < 9223372036854775808.0)
        *out = qlonglong(value);
    else
        *out = value;
    return true;
}

bool JsonParser::literal(const char *word, const QVariant &value, QVariant *out)
{
    const int length = int(qstrlen(word));
    if (m_i + length > m_n || QString(m_s + m_i, length) != QLatin1String(word))
        return false;
    m_i += length;
    *out = value;
    return true;
}

void JsonParser::place(const QVariant &value)
{
    JsonFrame &top = m_stack.last();
    if (top.object)
        top.map.insert(top.key, value);
    else
        top.list.append(value);
}

bool JsonParser::parse(QVariant *root, QString *errorText)
{
    auto fail = [this, errorText](const char *text) {
        if (errorText)
            *errorText = jsonText(text).arg(m_i);
        return false;
    };
    skipWhiteSpace();
    if (!at('{') && !at('['))
        return fail("The reply is no JSON object or array (character %1).");
    // What the parser waits for next.
    enum class Want { Value, Key, Next };
    Want want = Want::Value;
    QVariant value;
    for (int steps = 1;; ++steps) {
        if (steps % 1024 == 0 && !m_giveWay()) {
            if (errorText)
                *errorText = jsonText("The reading was stopped.");
            return false;
        }
        skipWhiteSpace();
        if (m_i >= m_n)
            return fail("The reply ends within its JSON (character %1).");
        const QChar c = m_s[m_i];
        if (want == Want::Key) {
            QString key;
            if (c != QLatin1Char('"') || !string(&key))
                return fail("A member's name is malformed (character %1).");
            skipWhiteSpace();
            if (!at(':'))
                return fail("A member's name is not followed by a colon (character %1).");
            ++m_i;
            m_stack.last().key = key;
            want = Want::Value;
            continue;
        }
        if (want == Want::Next) {
            JsonFrame &top = m_stack.last();
            if (c == QLatin1Char(',')) {
                ++m_i;
                want = top.object ? Want::Key : Want::Value;
                continue;
            }
            if (c != QLatin1Char(top.object ? '}' : ']'))
                return fail("A comma or the end of a container is missing (character %1).");
            ++m_i;
            value = top.object ? QVariant(top.map) : QVariant(top.list);
            m_stack.removeLast();
        } else if (c == QLatin1Char('{') || c == QLatin1Char('[')) {
            if (m_stack.size() >= SlicedJsonReader::maxDepth)
                return fail("The JSON nests deeper than the bound (character %1).");
            ++m_i;
            JsonFrame frame;
            frame.object = c == QLatin1Char('{');
            m_stack.append(frame);
            skipWhiteSpace();
            if (at(frame.object ? '}' : ']')) {
                ++m_i;
                value = frame.object ? QVariant(QVariantMap()) : QVariant(QVariantList());
                m_stack.removeLast();
            } else {
                want = frame.object ? Want::Key : Want::Value;
                continue;
            }
        } else if (c == QLatin1Char('"')) {
            QString text;
            if (!string(&text))
                return fail("A text is malformed (character %1).");
            value = text;
        } else if (c == QLatin1Char('t') || c == QLatin1Char('f') || c == QLatin1Char('n')) {
            if (!literal("true", true, &value) && !literal("false", false, &value) &&
                !literal("null", QVariant::fromValue(nullptr), &value))
                return fail("A value is malformed (character %1).");
        } else if (!number(&value)) {
            return fail("A value is malformed (character %1).");
        }
        // A value is done: the root, or a part of the container under way.
        if (m_stack.isEmpty()) {
            skipWhiteSpace();
            if (m_i < m_n)
                return fail("Something follows the JSON (character %1).");
            *root = value;
            return true;
        }
        place(value);
        want = Want::Next;
    }
}

} // namespace

bool SlicedJsonReader::read(const QString &json, QVariant *root, QString *errorText,
                            const std::function<bool()> &giveWay)
{
    if (json.size() <= wholeSize)
        return wholeJson(json.toUtf8(), root, errorText);
    return JsonParser(json, giveWay).parse(root, errorText);
}

bool SlicedJsonReader::read(const QByteArray &utf8, QVariant *root, QString *errorText,
                            const std::function<bool()> &giveWay)
{
    if (utf8.size() <= wholeSize)
        return wholeJson(utf8, root, errorText);
    const std::unique_ptr<QTextDecoder> decoder(QTextCodec::codecForName("UTF-8")->makeDecoder());
    QString text;
    constexpr int slice = 1024 * 1024;
    for (int at = 0; at < utf8.size(); at += slice) {
        text += decoder->toUnicode(utf8.constData() + at, qMin(slice, utf8.size() - at));
        if (!giveWay()) {
            if (errorText)
                *errorText = jsonText("The reading was stopped.");
            return false;
        }
    }
    // Qt's parser refuses bytes that are no UTF-8.
    if (decoder->hasFailure()) {
        if (errorText)
            *errorText = jsonText("The reply is not UTF-8.");
        return false;
    }
    return JsonParser(text, giveWay).parse(root, errorText);
}
