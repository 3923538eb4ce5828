// Bytes read as a BDGest ".mdb" database, as the import reads it: through the Access reader's
// helper program, whose driver may break on a damaged file (the helper then ends, not this
// process), and the rows it gives turned into comics records. The reader must report a file it
// cannot read and never crash or hang. fuzz_bdgestrows feeds the reader the helper's output
// directly, far faster.
#include "fuzzbdgestread.h"
#include "fuzzsupport.h"

#include <QApplication>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The test controller of the collection has a widget of its own.
    FuzzSupport::initialize<QApplication>();
    FuzzSupport::quietHelperReports();
    fuzzReaderCollection();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = FuzzSupport::scratchFolder() + QStringLiteral("/collection.mdb");
    FuzzSupport::writeFile(path, FuzzSupport::bytes(data, size));
    readBDGestDatabase(path);
    return 0;
}
