// Bytes read as an .xls workbook, as the Excel import reads it: every sheet loaded, every cell
// turned into its typed value and text, the headers named. None of it may crash, hang or read
// out of bounds, whatever the file holds.
#include "excelmodel.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = FuzzSupport::scratchFolder() + QStringLiteral("/workbook.xls");
    FuzzSupport::writeFile(path, FuzzSupport::bytes(data, size));
    ExcelModel::isValidFile(path);
    ExcelModel model;
    if (!model.open(path, QStringLiteral("ISO-8859-15")))
        return 0;
    for (int sheet = 0; sheet < model.sheetCount(); ++sheet) {
        model.sheetName(sheet);
        if (!model.setCurrentSheetIndex(sheet))
            continue;
        // The cell bound keeps this walk short enough for the fuzzer.
        const int rows = qMin(model.rowCount(), 2000);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < model.columnCount(); ++column) {
                model.cellText(row, column);
                model.index(row, column).data(ExcelModel::TextRole);
            }
        }
        model.values(0, 0, 3, 3);
        model.headerData(model.columnCount(), Qt::Horizontal);
    }
    return 0;
}
