// A Delicious Library export from outside, read as the import reads it: the file refused or
// its items turned into records of masks of every thematic, pictures included. None of it may
// crash or hang, whatever the nesting, entities, attributes or numbers.
#include "deliciouslibraryreader.h"
#include "fuzzreadercollection.h"
#include "fuzzsupport.h"

#include <QApplication>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The test controller of the collection has a widget of its own.
    FuzzSupport::initialize<QApplication>();
    fuzzReaderCollection();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = FuzzSupport::scratchFolder() + QStringLiteral("/Library Media Data.xml");
    FuzzSupport::writeFile(path, FuzzSupport::bytes(data, size));
    DeliciousLibraryReader reader;
    reader.setGuiProxy(fuzzReaderCollection().proxy());
    reader.setImportImages(true);
    if (reader.setFileName(path))
        reader.readItems();
    return 0;
}
