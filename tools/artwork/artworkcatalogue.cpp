#include "artworkcatalogue.h"

#include <QHash>

namespace
{

// The words of theme file names (the program reads them the same way).
void parseName(const QString &name, int *position, int *state)
{
    static const QHash<QString, int> positions = {
        {QStringLiteral("single"), 0}, {QStringLiteral("left"), 1},  {QStringLiteral("center"), 2},
        {QStringLiteral("in"), 2},     {QStringLiteral("right"), 4},
    };
    static const QHash<QString, int> states = {
        {QStringLiteral("normal"), 0},  {QStringLiteral("released"), 0}, {QStringLiteral("hovered"), 1},
        {QStringLiteral("pressed"), 2}, {QStringLiteral("focused"), 4},  {QStringLiteral("disabled"), 8},
    };
    *position = 0;
    *state = 0;
    for (const QString &word : name.toLower().split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
        if (positions.contains(word))
            *position = positions.value(word);
        else
            *state |= states.value(word, 0);
    }
}

} // namespace

ArtworkList ArtworkCatalogue::all()
{
    ArtworkList list;
    addUtilityArtwork(list);
    addWidgetArtwork(list);
    addEditorArtwork(list);
    addMaskArtwork(list);
    addItemViewArtwork(list);
    addWorkspaceArtwork(list);
    addGalleryArtwork(list);
    addPanelArtwork(list);
    addApplicationArtwork(list);
    addWysiwygArtwork(list);
    addMaskDesignerArtwork(list);
    addImportArtwork(list);
    addHelpArtwork(list);
    addBackupArtwork(list);
    return list;
}

void ArtworkCatalogue::addTheme(ArtworkList &list, const QString &folder, const QStringList &names,
                                const std::function<QImage(int position, int state)> &draw)
{
    for (const QString &name : names) {
        int position = 0, state = 0;
        parseName(name, &position, &state);
        list.append({folder + QLatin1Char('/') + name + QStringLiteral(".png"),
                     [draw, position, state] { return draw(position, state); }});
    }
}
