#ifndef STATCOMPDATA_H
#define STATCOMPDATA_H

#include "dyncomponentdata.h"

#include <QStringList>

// A distribution component: the field whose values it counts ("field"), how dates are
// grouped ("date_format", a date format text; the year when empty) and the record tables it
// reads ("tables"; every table when empty).
class StatCompData : public DynComponentData
{
    Q_OBJECT
public:
    StatCompData();

    void mapFields(XmlObjectMappingContext &context) override;

    QString field;
    QString dateFormat;
    QStringList tables;
};

#endif // STATCOMPDATA_H
