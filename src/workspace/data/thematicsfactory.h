#ifndef THEMATICSFACTORY_H
#define THEMATICSFACTORY_H

#include <QObject>
#include <QString>
#include <QStringList>

// The kinds of items a mask can be for, stored as a code in each mask.
class ThematicsFactory : public QObject
{
    Q_OBJECT
public:
    explicit ThematicsFactory(QObject *parent = nullptr);

    // The codes in their fixed order.
    static QStringList thematics();
    // The translation of "thematic_<code>", or the code with a capital first letter.
    static QString thematicLabel(const QString &code);
};

#endif // THEMATICSFACTORY_H
