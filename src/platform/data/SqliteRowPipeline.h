#pragma once

#include <memory>

struct sqlite3_stmt;

namespace corvel {

class SqliteColumnReader;
class SqliteRowBlock;

// Steps a statement to its end and has the reader store every row. The first block of rows is
// read and stored on the calling thread; when the result goes on, a second thread steps the
// statement and copies rows out in blocks while the calling thread stores them, so reading the
// file (and decrypting it) overlaps storing. The statement's handle is used by one thread at a
// time and the table only by the calling thread; the second thread is joined before returning,
// and whatever it raised is raised here.
class SqliteRowPipeline {
public:
    // `rc`: the result of the first step. Returns the result of the last one (SQLITE_DONE when
    // every row was read).
    static int run(sqlite3_stmt* stmt, int rc, SqliteColumnReader& reader);

private:
    static int storeWhileStepping(
        sqlite3_stmt* stmt, int rc, std::unique_ptr<SqliteRowBlock> first, SqliteColumnReader& reader);
};

} // namespace corvel
