// Bytes read as what the Excel helper program writes of a workbook, fed to the Excel model in
// place of the helper's output (for every sheet it asks for): its reading of the stream, the
// sheets and the cells' values and texts. A helper broken or changed must not make the model
// crash or read out of bounds.
#include "fuzzexcelwalk.h"
#include "fuzzhelperanswer.h"

namespace
{

QString workbookPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    workbookPath = FuzzHelperAnswer::install(QStringLiteral("workbook.xls"), QByteArrayLiteral("xls"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzHelperAnswer::readWith(data, size, [] { walkExcelWorkbook(workbookPath); });
    return 0;
}
