// The small pictures of the mask items, drawn by the mask's own painting code.
#include "artworkcatalogue.h"
#include "maskitemartwork.h"

void ArtworkCatalogue::addMaskArtwork(ArtworkList &list)
{
    for (const QString &path : MaskItemArtwork::paths())
        list.append({path, [path] { return MaskItemArtwork::draw(path); }});
}
