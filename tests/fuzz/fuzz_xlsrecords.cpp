// Bytes read as an .xls workbook by the Excel helper's own reading of its records (BiffScan):
// the compound file, the workbook stream, the string table and the formula results it reads
// where FreeXL cannot, and the copy it writes for FreeXL. Here in process: fuzz_excelmodel runs
// the helper itself, whose breaking reads as an unreadable workbook and reports nothing.
#include "biffscan.h"
#include "fuzzsupport.h"

#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = FuzzSupport::scratchFolder() + QStringLiteral("/records.xls");
    static const int copy = memfd_create("fuzz_xlsrecords", MFD_CLOEXEC);
    FuzzSupport::writeFile(path, FuzzSupport::bytes(data, size));
    // The first sheet, as the model first asks, and the second, whose values come after another's.
    for (const int sheet : {0, 1}) {
        BiffScan scan;
        if (!scan.read(path, sheet))
            return 0;
        if (scan.needsCopy() && copy >= 0 && ftruncate(copy, 0) == 0 && lseek(copy, 0, SEEK_SET) == 0)
            scan.writeReadableCopy(copy);
    }
    return 0;
}
