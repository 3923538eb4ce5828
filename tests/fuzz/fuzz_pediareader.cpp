// A Pedia bundle's "info.xml" from outside, read as the import reads it: refused, or its pairs
// taken by position into records of masks of every thematic. None of it may crash or hang.
#include "fuzzreadercollection.h"
#include "fuzzsupport.h"

#include "xpediareader.h"
#include <QApplication>

#include <QDir>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The test controller of the collection has a widget of its own.
    FuzzSupport::initialize<QApplication>();
    fuzzReaderCollection();
    QDir().mkpath(FuzzSupport::scratchFolder() + QStringLiteral("/Export.bookpedia/Covers"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString bundle = FuzzSupport::scratchFolder() + QStringLiteral("/Export.bookpedia");
    FuzzSupport::writeFile(bundle + QStringLiteral("/info.xml"), FuzzSupport::bytes(data, size));
    XPediaReader reader;
    reader.setGuiProxy(fuzzReaderCollection().proxy());
    reader.setImportImages(true);
    if (reader.setFileName(bundle))
        reader.readItems();
    return 0;
}
