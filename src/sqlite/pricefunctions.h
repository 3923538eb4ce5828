#ifndef PRICEFUNCTIONS_H
#define PRICEFUNCTIONS_H

class QSqlDriver;

// Registers IS_EQUALS_PRICE, IS_SUPERIOR_PRICE, IS_INFERIOR_PRICE, IS_SUPERIOR_EQUALS_PRICE
// and IS_INFERIOR_EQUALS_PRICE on the driver's SQLite connection: they compare two price
// texts by their value in euros. Does nothing unless the driver's handle is an open
// "sqlite3*"; a failed registration is logged and the others are still attempted.
void registerPriceFunctions(const QSqlDriver *driver);

#endif // PRICEFUNCTIONS_H
