#ifndef CURRENCYUTIL_H
#define CURRENCYUTIL_H

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

// Prices are free texts ("12.50 EUR", "$ 9.99", "1500 ¥"): this recognises their
// currency, reads their amount and compares them by their value in euros at fixed
// rates. Everything is static and may run on any thread.
class CurrencyUtil : public QObject
{
    Q_OBJECT
public:
    explicit CurrencyUtil(QObject *parent = nullptr);

    static QLocale systemLocale();

    // "EUR" while no currency (or the empty text) is set.
    static void setDefaultCurrency(const QString &code);
    static QString defaultCurrency();

    static QStringList currencyList();
    // The first notation is the preferred one; a code without notations gives itself.
    static QStringList notationList(const QString &code);
    static QString notation(const QString &code);
    // Units of the currency that make one euro; 1.0 for unknown codes.
    static double rateToEuro(const QString &code);

    static QString currencyOfText(const QString &text);
    // True when the amount lies between 0 and 9999999999; the amount read is handed
    // back even when it is out of range.
    static bool parsePrice(const QString &text, double *value, QString *currency = nullptr);
    // -1, 0 or 1 by value in euros; an invalid price orders before every valid one.
    static int comparePrices(const QString &a, const QString &b, bool *ok = nullptr);

    // Storage form: "1234.50 EUR", always with a full stop and no group separator.
    static QString formatAmount(double value, const QString &currency);
    static QString normalizePrice(const QString &text);
    // Display form: two decimals and the notation after, or for yen the notation first.
    static QString formatPrice(double value, const QString &currency, const QLocale &locale);
};

#endif // CURRENCYUTIL_H
