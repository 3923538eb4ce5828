#ifndef TESTOPENCOLLECTION_H
#define TESTOPENCOLLECTION_H

#include "masklayoutfactory.h"
#include "opencollectioninterface.h"
#include "testcollection.h"

#include <QString>

// A test collection and masks of its own, open as the site's builders reach it: they read its
// database object, tables and masks; its picture paths name nothing. Not TestController: that
// stands for the main window too, whose widgets a test without a QApplication cannot make.
// Header only, for the tests that link the records library.
class TestOpenCollection : public OpenCollectionInterface
{
public:
    TestCollection records;
    MaskLayoutFactory masks;

    DBFactory *dbFactory() const override { return records.factory(); }
    DBTableFactory *tableFactory() const override { return records.factory()->tableFactory(); }
    MaskLayoutFactory *maskFactory() const override { return const_cast<MaskLayoutFactory *>(&masks); }
    QString resolveImagePath(const QString &) const override { return QString(); }
    QString uiImagesPath() const override { return QString(); }
    QString imagesLibraryPath() const override { return QString(); }
};

#endif // TESTOPENCOLLECTION_H
