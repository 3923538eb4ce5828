// A "data.xml" of an export folder from outside, read as the import reads it: the file refused
// or its records turned into records of masks of every thematic, pictures confined to the
// folder. None of it may crash or hang, whatever the nesting, entities or values.
#include "fuzzreadercollection.h"
#include "fuzzsupport.h"
#include "nativereader.h"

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
    static const QString path = FuzzSupport::scratchFolder() + QStringLiteral("/data.xml");
    FuzzSupport::writeFile(path, FuzzSupport::bytes(data, size));
    NativeReader reader;
    reader.setGuiProxy(fuzzReaderCollection().proxy());
    reader.setImportImages(true);
    if (reader.setFileName(path))
        reader.readItems();
    return 0;
}
