#ifndef THIRDPARTYREADERINFO_H
#define THIRDPARTYREADERINFO_H

#include <QIcon>
#include <QMetaType>
#include <QString>
#include <QStringList>

// What describes one reader class: its type, name, icon, the two descriptions and the thematics
// it fills. Each reader gives its own once (readerInfo()), and the registry keeps it. Handed out
// by copy; an unknown type gives the empty record (type -1).
class ThirdPartyReaderInfo
{
public:
    int type = -1;
    QString name;
    QIcon icon;
    QString frenchDescription;
    QString englishDescription;
    QStringList thematics;

    bool isEmpty() const { return type < 0; }
    bool operator==(const ThirdPartyReaderInfo &other) const;
    bool operator!=(const ThirdPartyReaderInfo &other) const { return !(*this == other); }
};

// The forms' name of the same record.
using ThirdPartyReaderDescription = ThirdPartyReaderInfo;

// Type, name and icon cache key, so that records can be hash keys.
uint qHash(const ThirdPartyReaderInfo &info, uint seed = 0);

Q_DECLARE_METATYPE(ThirdPartyReaderInfo)

#endif // THIRDPARTYREADERINFO_H
