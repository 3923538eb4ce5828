// The baseline of the whole-process benchmark: a program that reads every row of a collection's
// record table through the SQLite C API into plain structs, and says "first row" and "all rows"
// on its error output as it gets there, as the program says its milestones.
// Usage: bench_rawread <db.sqlite3> <table>
#include "support/plainrows.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 1;
    const std::string sql = std::string("SELECT * FROM \"") + argv[2] + "\"";
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    std::vector<PlainRow> rows;
    readPlainRows(statement, rows, [&rows] {
        if (rows.size() == 1) {
            std::fputs("first row\n", stderr);
            std::fflush(stderr);
        }
    });
    sqlite3_finalize(statement);
    sqlite3_close(db);
    std::fprintf(stderr, "all rows: %zu\n", rows.size());
    std::fflush(stderr);
    return 0;
}
