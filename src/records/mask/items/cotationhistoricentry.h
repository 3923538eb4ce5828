#ifndef COTATIONHISTORICENTRY_H
#define COTATIONHISTORICENTRY_H

#include <QDateTime>
#include <QString>

// One entry of a value-rating history: when, and the stored price text.
struct CotationHistoricEntry {
    QDateTime date;
    QString value;

    bool operator==(const CotationHistoricEntry &other) const { return date == other.date && value == other.value; }
};

#endif // COTATIONHISTORICENTRY_H
