#ifndef OPENCOLLECTIONINTERFACE_H
#define OPENCOLLECTIONINTERFACE_H

#include <QString>

class DBFactory;
class DBTableFactory;
class MaskLayoutFactory;

// The open collection's data as every client of the controller reads it: the field editors,
// the dialogs below the views, the panel items' pictures. Implemented by GuiProxy.
class OpenCollectionInterface
{
public:
    virtual ~OpenCollectionInterface() = default;

    // The open collection's database object; null while none is open.
    virtual DBFactory *dbFactory() const = 0;
    // The record table definitions of the open collection (the database object's).
    virtual DBTableFactory *tableFactory() const = 0;
    // The open collection's masks.
    virtual MaskLayoutFactory *maskFactory() const = 0;
    // The file of an image reference of the layout: a resource as it stands, a picture of the
    // collection folder; empty when it names none, or leaves its folder.
    virtual QString resolveImagePath(const QString &reference) const = 0;
    // The open collection's folder of its own pictures ("ui_images/", ending with "/"), where
    // pictures taken from disk are copied; empty while none is open.
    virtual QString uiImagesPath() const = 0;
    // The images library folder that ":tarvisk/" references name, ending with "/".
    virtual QString imagesLibraryPath() const = 0;
};

#endif // OPENCOLLECTIONINTERFACE_H
