// Bytes read as what the Excel helper program writes of a workbook, fed to the Excel model in
// place of the helper's output (for every sheet it asks for): its reading of the stream, the
// sheets and the cells' values and texts. A helper broken or changed must not make the model
// crash or read out of bounds.
#include "fuzzexcelwalk.h"
#include "fuzzsupport.h"
#include "helperprocess.h"

namespace
{

QByteArray helperOutput;

HelperProcess::Result answer(const QString &, const QList<QByteArray> &)
{
    HelperProcess::Result result;
    result.started = true;
    result.exitCode = 0;
    result.output = helperOutput;
    return result;
}

QString workbookPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    HelperProcess::setRunner(answer);
    // The model opens only a file that is there.
    workbookPath = FuzzSupport::scratchFolder() + QStringLiteral("/workbook.xls");
    FuzzSupport::writeFile(workbookPath, QByteArrayLiteral("xls"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    helperOutput = FuzzSupport::bytes(data, size);
    walkExcelWorkbook(workbookPath);
    helperOutput.clear();
    return 0;
}
