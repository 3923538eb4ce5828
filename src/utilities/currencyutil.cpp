#include "currencyutil.h"

#include "generalutil.h"

#include <QHash>
#include <QPair>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QVector>
#include <QWriteLocker>

#include <algorithm>

namespace
{

constexpr double maxAmount = 9999999999.0;

QReadWriteLock defaultLock;
QString &defaultCode()
{
    static QString code;
    return code;
}

// The lists never change: built once (thread-safe static initialisation) rather
// than for every row a price filter looks at.
const QStringList &currencies()
{
    static const QStringList list = [] {
        QStringList codes{"EUR", "USD", "DKK", "NOK", "SEK", "CZK", "AUD", "CAD", "HKD",  "SGD", "NZD",
                          "HUF", "GBP", "ILS", "MXN", "JPY", "PLN", "GTQ", "DZD", "TND",  "RON", "MAD",
                          "AED", "DEM", "FRF", "MCF", "ADF", "CHF", "BEF", "LUF", "XPF",  "XOF", "KMF",
                          "XAF", "MLF", "BIF", "CDF", "DJF", "GNF", "MGF", "RWF", "F CFA"};
        codes.removeDuplicates();
        return codes;
    }();
    return list;
}

const QHash<QString, QStringList> &notations()
{
    static const QHash<QString, QStringList> table{
        {"AUD", {"A$"}},
        {"CAD", {QStringLiteral("%1 CA").arg(QLatin1Char('$')), QStringLiteral("CDN%1").arg(QLatin1Char('$'))}},
        {"JPY", {QString(QChar(0x00A5)), QString(QChar(0xFFE5)), "YEN"}},
        {"FRF", {"Fr", "Francs", "franc"}},
        {"DEM", {"DM"}},
        {"BRL", {QStringLiteral("R%1").arg(QLatin1Char('$'))}},
        {"TND", {"DT"}},
        {"DZD", {"DA"}},
        {"EUR", {QString(QChar(0x20AC))}},
        {"USD", {"$"}},
        {"GBP", {QString(QChar(0x00A3))}},
    };
    return table;
}

} // namespace

CurrencyUtil::CurrencyUtil(QObject *parent) : QObject(parent) {}

QLocale CurrencyUtil::systemLocale()
{
    return QLocale::system();
}

void CurrencyUtil::setDefaultCurrency(const QString &code)
{
    QWriteLocker lock(&defaultLock);
    defaultCode() = code;
}

QString CurrencyUtil::defaultCurrency()
{
    QReadLocker lock(&defaultLock);
    return defaultCode().isEmpty() ? QStringLiteral("EUR") : defaultCode();
}

QStringList CurrencyUtil::currencyList()
{
    return currencies();
}

QStringList CurrencyUtil::notationList(const QString &code)
{
    const auto it = notations().constFind(code.toUpper());
    return it != notations().constEnd() ? *it : QStringList{code};
}

QString CurrencyUtil::notation(const QString &code)
{
    return notationList(code).constFirst();
}

double CurrencyUtil::rateToEuro(const QString &code)
{
    static const QHash<QString, double> rates{
        {"AUD", 1.2364}, {"CAD", 1.3019}, {"CHF", 1.21},    {"JPY", 98.06},   {"NZD", 1.609},
        {"USD", 1.2771}, {"GBP", 0.8332}, {"FRF", 6.55957}, {"DEM", 1.95583},
    };
    return rates.value(code, 1.0);
}

QString CurrencyUtil::currencyOfText(const QString &text)
{
    const QStringList &codes = currencies();
    for (const QString &code : codes) {
        if (text.contains(code, Qt::CaseInsensitive))
            return code;
    }
    // Every row of a price filter comes here: the notations of the list are gathered once.
    static const QVector<QPair<QString, QStringList>> marks = [] {
        QVector<QPair<QString, QStringList>> all;
        for (const QString &code : currencies())
            all.append({code, CurrencyUtil::notationList(code)});
        return all;
    }();
    QString found;
    int foundLength = 0;
    for (const auto &entry : marks) {
        for (const QString &n : entry.second) {
            if (n.size() > foundLength && text.contains(n, Qt::CaseInsensitive)) {
                found = entry.first;
                foundLength = n.size();
            }
        }
    }
    return found;
}

bool CurrencyUtil::parsePrice(const QString &text, double *value, QString *currency)
{
    const QString code = currencyOfText(text);
    if (currency)
        *currency = code;
    QString rest = text.toUpper();
    if (!code.isEmpty()) {
        rest.remove(code, Qt::CaseSensitive);
        // Longest first, so that "Fr" does not eat the start of "Francs".
        QStringList marks = notationList(code);
        std::stable_sort(marks.begin(), marks.end(),
                         [](const QString &a, const QString &b) { return a.size() > b.size(); });
        for (const QString &n : qAsConst(marks))
            rest.remove(n.toUpper(), Qt::CaseSensitive);
        rest.remove(code.toUpper(), Qt::CaseSensitive);
    }
    double amount = 0;
    const bool read = GeneralUtil::toDouble(rest, &amount);
    if (value)
        *value = amount;
    return read && amount >= 0 && amount <= maxAmount;
}

int CurrencyUtil::comparePrices(const QString &a, const QString &b, bool *ok)
{
    if (ok)
        *ok = false;
    double va = 0, vb = 0;
    QString ca, cb;
    const bool validA = parsePrice(a, &va, &ca);
    const bool validB = parsePrice(b, &vb, &cb);
    if (ok)
        *ok = true;
    if (!validA || !validB)
        return validA ? 1 : (validB ? -1 : 0);
    const double ea = va / rateToEuro(ca);
    const double eb = vb / rateToEuro(cb);
    const double pa = 1.0 + ea;
    const double pb = 1.0 + eb;
    if (std::abs(pa - pb) <= 1e-12 * std::min(std::abs(pa), std::abs(pb)))
        return 0;
    return ea > eb ? 1 : -1;
}

QString CurrencyUtil::formatAmount(double value, const QString &currency)
{
    QString number = GeneralUtil::formatDecimal(value, 2, QLocale::c());
    number.remove(QLatin1Char(','));
    return number + QLatin1Char(' ') + currency;
}

QString CurrencyUtil::normalizePrice(const QString &text)
{
    double value = 0;
    QString currency;
    if (!parsePrice(text, &value, &currency))
        return QString();
    return formatAmount(value, currency);
}

QString CurrencyUtil::formatPrice(double value, const QString &currency, const QLocale &locale)
{
    const bool yen = currency.compare(QLatin1String("JPY"), Qt::CaseInsensitive) == 0;
    const QString number = GeneralUtil::formatDecimal(value, yen ? 0 : 2, locale);
    const QString mark = notation(currency);
    return (yen ? mark + QLatin1Char(' ') + number : number + QLatin1Char(' ') + mark).trimmed();
}
