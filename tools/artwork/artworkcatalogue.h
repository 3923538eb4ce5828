#ifndef ARTWORKCATALOGUE_H
#define ARTWORKCATALOGUE_H

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// One picture of the program's resource tree: the path the program names it by (":/...")
// and the function that draws it. A new picture is one more entry. An animated one (a ".gif"
// path) also draws its frames, shown frameDelay milliseconds each; draw gives the first.
struct ArtworkPicture {
    QString path;
    std::function<QImage()> draw;
    std::function<QVector<QImage>()> frames = {};
    int frameDelay = 0;
};
using ArtworkList = QVector<ArtworkPicture>;

// Every picture the generator writes, gathered by area.
class ArtworkCatalogue
{
public:
    ArtworkCatalogue() = delete;

    static ArtworkList all();

    // A theme folder: one PNG per file name ("single-released", "left-pressed"...), drawn for
    // the position and state flags that the name stands for.
    static void addTheme(ArtworkList &list, const QString &folder, const QStringList &names,
                         const std::function<QImage(int position, int state)> &draw);

    // The areas; each lives in its own source file.
    static void addUtilityArtwork(ArtworkList &list);
    static void addWidgetArtwork(ArtworkList &list);
    static void addEditorArtwork(ArtworkList &list);
    static void addMaskArtwork(ArtworkList &list);
    static void addItemViewArtwork(ArtworkList &list);
    static void addWorkspaceArtwork(ArtworkList &list);
    static void addGalleryArtwork(ArtworkList &list);
    static void addPanelArtwork(ArtworkList &list);
    static void addApplicationArtwork(ArtworkList &list);
    static void addWysiwygArtwork(ArtworkList &list);
    static void addMaskDesignerArtwork(ArtworkList &list);
    static void addImportArtwork(ArtworkList &list);
    static void addHelpArtwork(ArtworkList &list);
    static void addBackupArtwork(ArtworkList &list);
    // The pictures of the collection templates ("screen.png" of each template folder).
    static ArtworkList templateScreens();
    // The pictures of the images library installed beside the program, by their paths in it
    // ("<category>/<kind folder><file>").
    static ArtworkList imagesLibrary();
    // The pictures of the manual's sources, by their paths below the manual's root: the page
    // header, the "up" control and the pictures the pages show.
    static ArtworkList manualPictures();
};

#endif // ARTWORKCATALOGUE_H
