/*
 * Holds a splitter's theme path and hands out theme pictures from one cache shared between
 * splitters. loadTheme() fills the cache and then records the path; the handles made by
 * createHandle() use that path to fetch their pictures through themePixmap(). A failed load leaves
 * the path as it was.
 */
#include "stylizedsplitter.h"

#include "stylizedsplitterhandle.h"
#include "themefolder.h"

namespace
{

// Its own cache: a splitter theme is not a button theme, even under the same path.
ThemeFolder::Cache &themeCache()
{
    static ThemeFolder::Cache cache;
    return cache;
}

const QHash<QString, int> &partWords()
{
    static const QHash<QString, int> words = {{QStringLiteral("background"), StylizedSplitter::Background},
                                              {QStringLiteral("handle"), StylizedSplitter::Handle}};
    return words;
}

} // namespace

StylizedSplitter::StylizedSplitter(QWidget *parent) : QSplitter(parent)
{
    // No handle exists yet at this point; if the load fails, the theme path stays empty.
    loadTheme(QStringLiteral(":/StylizedSplitter"));
}

StylizedSplitter::StylizedSplitter(Qt::Orientation orientation, QWidget *parent) : QSplitter(orientation, parent)
{
    loadTheme(QStringLiteral(":/StylizedSplitter"));
}

bool StylizedSplitter::loadTheme(const QString &path)
{
    const auto hasHandle = [](const ThemeFolder::Pictures &p) { return p.contains({Handle, ThemeFolder::Normal}); };
    if (!ThemeFolder::load(themeCache(), path, partWords(), Background, hasHandle, {Background, Handle}))
        return false;
    // Handles read the theme from their splitter at each paint and size request.
    m_theme = path;
    updateGeometry();
    update();
    return true;
}

void StylizedSplitter::setThinHandles(bool thin)
{
    m_thinHandles = thin;
    // Tells the handles that already exist; later ones get m_thinHandles in createHandle().
    for (int i = 0; i < count(); ++i)
        if (auto *h = qobject_cast<StylizedSplitterHandle *>(handle(i)))
            h->setThin(thin);
    updateGeometry();
    update();
}

const QPixmap *StylizedSplitter::themePixmap(ThemePart part, int state, const QString &theme, bool *exact)
{
    return ThemeFolder::find(themeCache(), theme, part, state, exact);
}

// QSplitter calls this when it needs a handle for an added widget.
QSplitterHandle *StylizedSplitter::createHandle()
{
    return new StylizedSplitterHandle(this, m_thinHandles);
}
