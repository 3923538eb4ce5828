/*
 * Turns folders of picture files into lookup tables and finds the best picture for a part and its
 * state. load() reads a folder through read() and keyOfFile(), lets the caller judge the result,
 * adds the missing disabled pictures and only then caches it. find() works on the cache alone and
 * never reads from disk, so a theme must be loaded first.
 */
#include "themefolder.h"

#include "filesystemutil.h"
#include "generalutil.h"
#include "systemutil.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QtDebug>

namespace
{

// Normal is 0, the same as the result for an unknown word; only isState tells the two apart.
int stateOfWord(const QString &word, bool *isState)
{
    static const QHash<QString, int> words = {
        {QStringLiteral("normal"), ThemeFolder::Normal},   {QStringLiteral("released"), ThemeFolder::Normal},
        {QStringLiteral("hovered"), ThemeFolder::Hovered}, {QStringLiteral("pressed"), ThemeFolder::Pressed},
        {QStringLiteral("focused"), ThemeFolder::Focused}, {QStringLiteral("disabled"), ThemeFolder::Disabled},
    };
    const auto it = words.constFind(word);
    *isState = it != words.constEnd();
    return *isState ? it.value() : 0;
}

} // namespace

ThemeFolder::Key ThemeFolder::keyOfFile(const QString &fileName, const QHash<QString, int> &partWords, int defaultPart)
{
    int part = defaultPart;
    int state = Normal;
    const QStringList words = QFileInfo(fileName).baseName().toLower().split(QLatin1Char('-'), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        // Part words are looked up first, so a word in partWords never counts as a state. The keys
        // of partWords must be lower case to match. With "close" as a part word,
        // "Close-hovered-pressed.png" gives that part and state 1 | 2 = 3.
        const auto it = partWords.constFind(word);
        if (it != partWords.constEnd()) {
            part = it.value();
            continue;
        }
        bool isState = false;
        state |= stateOfWord(word, &isState);
    }
    return {part, state};
}

ThemeFolder::Pictures ThemeFolder::read(const QString &folder, const QHash<QString, int> &partWords, int defaultPart)
{
    Pictures pictures;
    // The files come in no fixed order. When two have the same key, as "x-normal" and "x-released"
    // do, the one read last stays.
    const QFileInfoList files = QDir(folder).entryInfoList(FileSystemUtil::imageFilePatterns(),
                                                           QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &file : files)
        pictures.insert(keyOfFile(file.fileName(), partWords, defaultPart),
                        QPixmap::fromImage(SystemUtil::readImage(file.absoluteFilePath())));
    return pictures;
}

void ThemeFolder::addDisabledPicture(Pictures &pictures, int part)
{
    const auto normal = pictures.constFind({part, Normal});
    if (normal == pictures.constEnd() || pictures.contains({part, Disabled}))
        return;
    QImage image = normal.value().toImage();
    GeneralUtil::makeDisabledImage(image);
    pictures.insert({part, Disabled}, QPixmap::fromImage(image));
}

// State 3 (Hovered and Pressed) gives 3, 2, 0; state 5 (Focused and Hovered) gives 5, 1, 0. State
// 0 gives just itself.
QList<int> ThemeFolder::fallbackChain(int state)
{
    QList<int> chain{state};
    for (int flag : {Focused, Hovered, Pressed, Disabled}) {
        if (state & flag) {
            state &= ~flag;
            chain.append(state);
        }
    }
    return chain;
}

bool ThemeFolder::load(Cache &cache, const QString &path, const QHash<QString, int> &partWords, int defaultPart,
                       const std::function<bool(const Pictures &)> &isValid, const QList<int> &disabledParts)
{
    // Tested before the cache: a theme whose folder has gone since gives false, though find()
    // still serves its pictures.
    if (!QDir(path).exists())
        return false;
    if (cache.contains(path))
        return true;
    Pictures pictures = read(path, partWords, defaultPart);
    // isValid sees only what the folder itself holds, before any disabled picture is added.
    if (!isValid(pictures)) {
        qWarning() << "Invalid theme" << path;
        return false;
    }
    for (int part : disabledParts)
        addDisabledPicture(pictures, part);
    cache.insert(path, pictures);
    return true;
}

const QPixmap *ThemeFolder::find(const Cache &cache, const QString &theme, int part, int state, bool *exact)
{
    if (exact)
        *exact = false;
    const auto folder = cache.constFind(theme);
    if (folder == cache.constEnd())
        return nullptr;
    const QList<int> chain = fallbackChain(state);
    for (int i = 0; i < chain.size(); ++i) {
        const auto it = folder->constFind({part, chain.at(i)});
        if (it != folder->constEnd()) {
            if (exact)
                *exact = i == 0;
            // This points into the cache and is no copy, so it must not be used after the entry or
            // the cache is gone.
            return &it.value();
        }
    }
    return nullptr;
}
