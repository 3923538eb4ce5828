/*
 * Answers lookups over three fixed tables: the thematic codes, the text tab names and the map from
 * numbered tab columns to tab ids. A numbered column goes through textTabIds to ids, through
 * textTabColumn to named columns, and translatedTextTabColumn picks the first one that the target
 * table has. The ids are positions in the name table, which ties the two tab tables together.
 */
#include "thematicsfactory.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QVector>

ThematicsFactory::ThematicsFactory(QObject *parent) : QObject(parent) {}

QStringList ThematicsFactory::thematics()
{
    // The combo box lists the codes in this order and stores them as item data, while users see
    // the text from thematicLabel.
    static const QStringList codes{
        QStringLiteral("book"),
        QStringLiteral("comics"),
        QStringLiteral("comics-magazine"),
        QStringLiteral("pop_collectible"),
        QStringLiteral("music"),
        QStringLiteral("videogame"),
        QStringLiteral("video"),
        QStringLiteral("numismatic-coin"),
        QStringLiteral("numismatic-banknote"),
        QStringLiteral("philately-stamp"),
        QStringLiteral("wine"),
        QStringLiteral("phonecard"),
        QStringLiteral("promotional_item"),
        QStringLiteral("postcard"),
        QStringLiteral("perfume"),
    };
    return codes;
}

QString ThematicsFactory::thematicLabel(const QString &code)
{
    const QString lower = code.toLower();
    if (lower.isEmpty())
        return QString();
    // The code "book" looks up "thematic_book". Qt returns the key itself when it finds no
    // translation, so getting the key back means there is none.
    const QByteArray source = "thematic_" + lower.toLatin1();
    const QString translated = QCoreApplication::translate("ThematicsFactory", source.constData());
    // Without a translation the source comes back decoded as UTF-8, which differs from the
    // Latin-1 key as soon as the code holds a letter beyond ASCII.
    if (translated != QString::fromLatin1(source) && translated != QString::fromUtf8(source))
        return translated;
    // The fallback works on the lower-case code, so both "comics-magazine" and "COMICS-Magazine"
    // show as "Comics-magazine".
    return lower.left(1).toUpper() + lower.mid(1);
}

void ThematicsFactory::fillThematicCombo(QComboBox *combo, const QString &current)
{
    if (!combo)
        return;
    // Filling the same box again would otherwise list each code twice.
    combo->clear();
    combo->addItem(tr("No thematic"), QString());
    for (const QString &code : thematics())
        combo->addItem(thematicLabel(code), code);
    if (!current.isEmpty()) {
        // The match is case-sensitive, unlike thematicLabel: "Book" gets a label but does not
        // select the "book" entry. A code that is not listed leaves the selection as it is after
        // the filling.
        const int index = combo->findData(current, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            combo->setCurrentIndex(index);
    }
}

namespace
{

const QVector<QString> &tabNames()
{
    // The position is the tab id, from 0 for "comments" to 15 for "characteristics", and
    // legacyTextTabs refers to these numbers. Inserting, removing or reordering a name would send
    // old columns to the wrong tabs. A name added at the end would take id 16, which noTextTab
    // reserves for no tab.
    static const QVector<QString> names{
        QStringLiteral("comments"),
        QStringLiteral("additional_details"),
        QStringLiteral("personal_notes"),
        QStringLiteral("detailed_description"),
        QStringLiteral("others_details"),
        QStringLiteral("extra_details"),
        QStringLiteral("notes"),
        QStringLiteral("aromas_tastes"),
        QStringLiteral("tastings"),
        QStringLiteral("summary"),
        QStringLiteral("artists_biography"),
        QStringLiteral("synopsis"),
        QStringLiteral("story"),
        QStringLiteral("bonus"),
        QStringLiteral("lyrics"),
        QStringLiteral("characteristics"),
    };
    return names;
}

// Key: numbered column, template folder and thematic joined by "/"; ids preferred first.
const QHash<QString, QList<int>> &legacyTextTabs()
{
    // Keys must be lower case and without spaces, because textTabIds brings its key into that form
    // before the lookup. The number in a column says nothing about the id: for stamps, column 0
    // becomes tab 3 ("detailed_description") and column 1 becomes tab 0 ("comments").
    static const QHash<QString, QList<int>> table{
        {QStringLiteral("reserved_text_tab_0/coins/numismatic-coin"), {0}},
        {QStringLiteral("reserved_text_tab_0/banknote/numismatic-banknote"), {0}},
        {QStringLiteral("reserved_text_tab_0/perfume/perfume"), {1}},
        {QStringLiteral("reserved_text_tab_1/perfume/perfume"), {2}},
        {QStringLiteral("reserved_text_tab_0/stamps/philately-stamp"), {3}},
        {QStringLiteral("reserved_text_tab_1/stamps/philately-stamp"), {0}},
        {QStringLiteral("reserved_text_tab_0/phonecard/phonecard"), {2}},
        {QStringLiteral("reserved_text_tab_1/phonecard/phonecard"), {4}},
        {QStringLiteral("reserved_text_tab_0/postcard/postcard"), {5}},
        {QStringLiteral("reserved_text_tab_1/postcard/postcard"), {0}},
        {QStringLiteral("reserved_text_tab_0/promotionalitems/promotional_item"), {1}},
        {QStringLiteral("reserved_text_tab_1/promotionalitems/promotional_item"), {6}},
        {QStringLiteral("reserved_text_tab_0/toys/toy"), {1}},
        {QStringLiteral("reserved_text_tab_1/toys/toy"), {2}},
        {QStringLiteral("reserved_text_tab_0/wine/wine"), {4}},
        {QStringLiteral("reserved_text_tab_2/wine/wine"), {8}},
        {QStringLiteral("reserved_text_tab_3/wine/wine"), {7}},
        {QStringLiteral("reserved_text_tab_0/book/book"), {9}},
        {QStringLiteral("reserved_text_tab_1/book/book"), {2, 4}},
        {QStringLiteral("reserved_text_tab_0/comics/comics"), {0, 9}},
        {QStringLiteral("reserved_text_tab_2/comics/comics"), {2, 4}},
        {QStringLiteral("reserved_text_tab_0/magazine/comics-magazine"), {0}},
        {QStringLiteral("reserved_text_tab_1/magazine/comics-magazine"), {2}},
        {QStringLiteral("reserved_text_tab_1/goodies/pop_collectible"), {1}},
        {QStringLiteral("reserved_text_tab_0/other/pop_collectible"), {2}},
        {QStringLiteral("reserved_text_tab_0/music/music"), {10}},
        {QStringLiteral("reserved_text_tab_1/music/music"), {2}},
        {QStringLiteral("reserved_text_tab_0/cd/music"), {13}},
        {QStringLiteral("reserved_text_tab_1/cd/music"), {14}},
        {QStringLiteral("reserved_text_tab_2/cd/music"), {4}},
        {QStringLiteral("reserved_text_tab_0/vinyl/music"), {15}},
        {QStringLiteral("reserved_text_tab_1/vinyl/music"), {2}},
        {QStringLiteral("reserved_text_tab_0/video/video"), {11}},
        {QStringLiteral("reserved_text_tab_1/video/video"), {0}},
        {QStringLiteral("reserved_text_tab_2/video/video"), {4}},
        {QStringLiteral("reserved_text_tab_0/dvd/video"), {11}},
        {QStringLiteral("reserved_text_tab_1/dvd/video"), {4}},
        {QStringLiteral("reserved_text_tab_2/dvd/video"), {0}},
        {QStringLiteral("reserved_text_tab_0/videogame/videogame"), {12}},
        {QStringLiteral("reserved_text_tab_1/videogame/videogame"), {0}},
        {QStringLiteral("reserved_text_tab_2/videogame/videogame"), {2}},
    };
    return table;
}

} // namespace

QList<int> ThematicsFactory::textTabIds(const QString &column, const QString &templateName, const QString &thematic)
{
    QString key = column + QLatin1Char('/') + templateName + QLatin1Char('/') + thematic;
    // A template named "Promotional Items" is thus found under "promotionalitems". Only the space
    // character is removed, not tabs or other white space.
    key.remove(QLatin1Char(' '));
    // An unknown combination gives an empty list, which translatedTextTabColumn treats as nothing
    // to translate.
    return legacyTextTabs().value(key.toLower());
}

QString ThematicsFactory::textTabName(int id)
{
    // The check covers negative ids as well as noTextTab, since at() must not be called outside
    // the list.
    return id >= 0 && id < tabNames().size() ? tabNames().at(id) : QString();
}

QString ThematicsFactory::textTabColumn(int id)
{
    const QString name = textTabName(id);
    // Id 9 gives "reserved_text_tab_summary". Without the check, an id without a name would give
    // the bare prefix, which could pass for a column name.
    return name.isEmpty() ? QString() : QStringLiteral("reserved_text_tab_") + name;
}

QString ThematicsFactory::translatedTextTabColumn(const QString &column, const QString &templateName,
                                                  const QString &thematic, const QStringList &targetColumns)
{
    // For column "reserved_text_tab_1" of book/book the ids are 2 and 4, so
    // "reserved_text_tab_personal_notes" is tried first and "reserved_text_tab_others_details"
    // only when the target lacks it.
    for (int id : textTabIds(column, templateName, thematic)) {
        const QString candidate = textTabColumn(id);
        if (!candidate.isEmpty() && targetColumns.contains(candidate))
            return candidate;
    }
    // Columns without a table entry also end here unchanged, so the result is not necessarily one
    // of the target columns.
    return column;
}
