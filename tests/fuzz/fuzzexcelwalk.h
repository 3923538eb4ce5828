#ifndef FUZZEXCELWALK_H
#define FUZZEXCELWALK_H

#include "excelmodel.h"

// The Excel import's reading of a workbook: every sheet loaded, every cell turned into its
// typed value and text, the headers named.
inline void walkExcelWorkbook(const QString &path)
{
    ExcelModel::isValidFile(path);
    ExcelModel model;
    if (!model.open(path, QStringLiteral("ISO-8859-15")))
        return;
    for (int sheet = 0; sheet < model.sheetCount(); ++sheet) {
        model.sheetName(sheet);
        // The sheet open() loaded is not read again: every reading of a sheet starts the helper.
        if (sheet != model.currentSheetIndex() && !model.setCurrentSheetIndex(sheet))
            continue;
        // The cell bound keeps this walk short enough for the fuzzer: a sheet may claim millions
        // of empty cells, and every cell takes the same path.
        const int rows = qMin(model.rowCount(), qMax(1, 20000 / qMax(1, model.columnCount())));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < model.columnCount(); ++column) {
                model.cellText(row, column);
                model.index(row, column).data(ExcelModel::TextRole);
            }
        }
        model.values(0, 0, 3, 3);
        model.headerData(model.columnCount(), Qt::Horizontal);
    }
}

#endif // FUZZEXCELWALK_H
