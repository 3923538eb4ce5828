#ifndef THEMEFOLDER_H
#define THEMEFOLDER_H

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPixmap>
#include <QString>

#include <functional>

// A theme is a folder of pictures named by lower-case words joined with "-": one word
// for the part (or the position in a row of buttons) and state words. Buttons and
// splitters read their folders alike; only their part words differ.
class ThemeFolder
{
public:
    // State flags shared by every theme: the values of StylizedButton::State.
    enum StateFlag { Normal = 0, Hovered = 1, Pressed = 2, Focused = 4, Disabled = 8 };

    // (part, state flags) -> picture.
    using Key = QPair<int, int>;
    using Pictures = QMap<Key, QPixmap>;
    // Theme folder path, exactly as given (no normalising) -> its pictures. Entries are never
    // evicted: widgets hold pointers into them.
    using Cache = QHash<QString, Pictures>;

    ThemeFolder() = delete;

    // The key of a file: its base name (up to the first ".") lower-cased and split at "-",
    // empty words skipped. A part word sets the part (the last one wins), a state word adds
    // its flag, other words are ignored.
    static Key keyOfFile(const QString &fileName, const QHash<QString, int> &partWords, int defaultPart);

    // Every picture file of the folder (no sub-folders), read with automatic format
    // detection; a file that does not decode still gives an entry, with a null picture.
    static Pictures read(const QString &folder, const QHash<QString, int> &partWords, int defaultPart);

    // Adds a greyed, half-transparent copy of (part, Normal) as (part, Disabled) where the
    // folder gave none.
    static void addDisabledPicture(Pictures &pictures, int part);

    // Reads the folder into the cache unless it is there already. False for a missing folder,
    // and for an invalid one, which prints "Invalid theme" and is not cached (it is read again
    // next time). disabledParts get their synthesised disabled pictures.
    static bool load(Cache &cache, const QString &path, const QHash<QString, int> &partWords, int defaultPart,
                     const std::function<bool(const Pictures &)> &isValid, const QList<int> &disabledParts);

    // The picture of a cached theme for (part, state) after the fallback chain; null when the
    // theme is not cached or nothing is found. exact tells whether the first key was there.
    static const QPixmap *find(const Cache &cache, const QString &theme, int part, int state, bool *exact);

    // The states tried for a state, in order: the state itself, then the state with
    // Focused, Hovered, Pressed and Disabled dropped one after the other (each drop kept).
    static QList<int> fallbackChain(int state);
};

#endif // THEMEFOLDER_H
