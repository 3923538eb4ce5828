/*
 * Adds five two-argument SQL functions to a driver's SQLite connection, so that queries can
 * compare prices kept as text. Each is an instance of one template, which passes both texts to
 * CurrencyUtil::comparePrices and turns the sign of its answer into 1 or 0. SQLite ties functions
 * to a connection, so each connection needs its own registration before a statement using them is
 * prepared.
 */
#include "pricefunctions.h"

#include "currencyutil.h"

#include <QSqlDriver>
#include <QtDebug>
#include <sqlite3.h>

namespace
{

// Codes of the filter conditions for the same operators.
enum PriceComparison { Equals = 17, Superior = 18, Inferior = 19, SuperiorEquals = 20, InferiorEquals = 21 };

QString textArgument(sqlite3_value *value)
{
    // Must come before the byte count: this call may convert the value to UTF-16, and the length
    // has to be that of the converted text.
    const auto *text = static_cast<const QChar *>(sqlite3_value_text16(value));
    return QString(text, sqlite3_value_bytes16(value) / int(sizeof(QChar)));
}

template <int Comparison> void comparePrices(sqlite3_context *context, int, sqlite3_value **argv)
{
    // Returning without setting a result yields SQL NULL, so even NULL compared with NULL is not
    // "equal" and a WHERE clause drops the row.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return;
    const int order = CurrencyUtil::comparePrices(textArgument(argv[0]), textArgument(argv[1]));
    bool result = false;
    switch (Comparison) {
    case Equals:
        result = order == 0;
        break;
    case Superior:
        result = order > 0;
        break;
    case Inferior:
        result = order < 0;
        break;
    case SuperiorEquals:
        result = order >= 0;
        break;
    case InferiorEquals:
        result = order <= 0;
        break;
    }
    sqlite3_result_int(context, result ? 1 : 0);
}

} // namespace

void registerPriceFunctions(const QSqlDriver *driver)
{
    const QVariant handle = driver ? driver->handle() : QVariant();
    // The type name guards the cast below, which would misread any other driver's handle.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (!connection)
        return;

    struct Entry {
        const char16_t *name;
        void (*function)(sqlite3_context *, int, sqlite3_value **);
        const char *warning;
    };
    const Entry entries[] = {
        {u"IS_EQUALS_PRICE", comparePrices<Equals>, "Failed to register EQUALS_PRICE function"},
        {u"IS_SUPERIOR_PRICE", comparePrices<Superior>, "Failed to register SUPERIOR_PRICE function"},
        {u"IS_INFERIOR_PRICE", comparePrices<Inferior>, "Failed to register INFERIOR_PRICE function"},
        {u"IS_SUPERIOR_EQUALS_PRICE", comparePrices<SuperiorEquals>,
         "Failed to register SUPERIOR_EQUALS_PRICE function"},
        {u"IS_INFERIOR_EQUALS_PRICE", comparePrices<InferiorEquals>,
         "Failed to register INFERIOR_EQUALS_PRICE function"},
    };
    for (const Entry &e : entries) {
        // A failure only logs a warning, and the remaining functions are still registered.
        if (sqlite3_create_function16(connection, e.name, 2, SQLITE_UTF16, const_cast<QSqlDriver *>(driver), e.function,
                                      nullptr, nullptr) != SQLITE_OK)
            qWarning("%s", e.warning);
    }
}
