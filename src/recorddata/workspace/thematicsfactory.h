#ifndef THEMATICSFACTORY_H
#define THEMATICSFACTORY_H

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;

// The kinds of items a mask can be for, stored as a code in each mask, and the named text
// tabs of a record with the table that maps the numbered text-tab columns of older
// templates onto them. Every table is built once and only read afterwards, so import
// threads may ask too.
class ThematicsFactory : public QObject
{
    Q_OBJECT
public:
    explicit ThematicsFactory(QObject *parent = nullptr);

    // The id that names no tab.
    static constexpr int noTextTab = 16;

    // The codes in their fixed order.
    static QStringList thematics();
    // The translation of "thematic_<code>", or the code with a capital first letter.
    static QString thematicLabel(const QString &code);
    // "No thematic" (empty data) followed by every code; the current code selected when listed.
    static void fillThematicCombo(QComboBox *combo, const QString &current);

    // The tab ids of a numbered column ("reserved_text_tab_0"...) of a template and
    // thematic, preferred first; case and spaces do not matter.
    static QList<int> textTabIds(const QString &column, const QString &templateName, const QString &thematic);
    // The name of a tab id; empty for an id without one.
    static QString textTabName(int id);
    // "reserved_text_tab_<name>"; empty for an id without a name.
    static QString textTabColumn(int id);
    // The column that a numbered column of a template and thematic becomes among the target
    // table's columns: the first preferred tab column the target has, else the column itself.
    static QString translatedTextTabColumn(const QString &column, const QString &templateName, const QString &thematic,
                                           const QStringList &targetColumns);
};

#endif // THEMATICSFACTORY_H
