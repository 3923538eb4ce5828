// Bytes read as an .xls workbook, as the Excel import reads it, through the helper program
// that reads it with FreeXL: its end, its output and the model's reading of it. None of it may
// crash, hang or read out of bounds, whatever the file holds. fuzz_excelcells feeds the model
// the helper's output directly, far faster.
#include "fuzzexcelwalk.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    FuzzSupport::quietHelperReports();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = FuzzSupport::scratchFolder() + QStringLiteral("/workbook.xls");
    FuzzSupport::writeFile(path, FuzzSupport::bytes(data, size));
    walkExcelWorkbook(path);
    return 0;
}
