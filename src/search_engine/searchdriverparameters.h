#ifndef SEARCHDRIVERPARAMETERS_H
#define SEARCHDRIVERPARAMETERS_H

#include <QObject>
#include <QString>
#include <QStringList>

// What the settings page of the generic backends asks a driver about its settings keys: how
// each is edited. Implemented by GenericSearchDriver (search_engine/drivers/), reached through
// qobject_cast so that this library links no driver.
class SearchDriverParameters
{
public:
    virtual ~SearchDriverParameters() = default;
    // A QVariant::Type number: QVariant::StringList is a choice among parameterChoices.
    virtual int parameterType(const QString &key) const = 0;
    virtual QStringList parameterChoices(const QString &key) const = 0;
};

#define SearchDriverParameters_iid "org.tarvisk.SearchDriverParameters"
Q_DECLARE_INTERFACE(SearchDriverParameters, SearchDriverParameters_iid)

#endif // SEARCHDRIVERPARAMETERS_H
