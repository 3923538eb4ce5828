#ifndef PLAINROWS_H
#define PLAINROWS_H

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The baselines' rows: a statement's rows read through the SQLite C API into plain structs
// (the first column as the id, the others as texts). afterRow runs once a row is stored.
struct PlainRow {
    std::int64_t id = 0;
    std::vector<std::string> values;
};

template <typename AfterRow>
void readPlainRows(sqlite3_stmt *statement, std::vector<PlainRow> &rows, AfterRow afterRow)
{
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        PlainRow row;
        row.id = sqlite3_column_int64(statement, 0);
        row.values.reserve(size_t(columns));
        for (int c = 1; c < columns; ++c) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, c));
            row.values.emplace_back(text ? text : "");
        }
        rows.push_back(std::move(row));
        afterRow();
    }
}

#endif // PLAINROWS_H
