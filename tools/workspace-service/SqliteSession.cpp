// The HTTP query service on a SQLite file, through the SQLCipher C API.
#include "QueryRunner.h"

// Must come before the include so sqlite3.h declares sqlite3_key from SQLCipher.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <memory>
#include <thread>

namespace corvel::tools {

namespace {

// The declared type is tried first and the order of tests matters: "BIGINT" and even "POINT" hold
// INT and give Int, "VARCHAR(20)" gives String, and DATETIME is tested before DATE because it
// contains it.
ResultType typeOfDeclared(const char* declared, int storage)
{
    const QByteArray d = QByteArray(declared ? declared : "").toUpper();
    if (!d.isEmpty()) {
        if (d.contains("INT"))
            return ResultType::Int;
        if (d.contains("CHAR") || d.contains("CLOB") || d.contains("TEXT"))
            return ResultType::String;
        if (d.contains("BLOB"))
            return ResultType::Blob;
        if (d.contains("DATETIME") || d.contains("TIMESTAMP") || d == "TIME")
            return ResultType::DateTime;
        if (d.contains("DATE"))
            return ResultType::Date;
        if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB") || d.contains("NUMERIC")
            || d.contains("DECIMAL"))
            return ResultType::Real;
        return ResultType::String;
    }
    // Without a declared type, as for an expression like count(*), the storage class of the first
    // row's value decides.
    switch (storage) {
    case SQLITE_INTEGER:
        return ResultType::Int;
    case SQLITE_FLOAT:
        return ResultType::Real;
    case SQLITE_BLOB:
        return ResultType::Blob;
    default:
        return ResultType::String;
    }
}

QVariant cell(sqlite3_stmt* st, int c, ResultType type)
{
    // NULL is tested on the storage class before any conversion, so a NULL in an Int column stays
    // null instead of becoming 0.
    const int storage = sqlite3_column_type(st, c);
    if (storage == SQLITE_NULL)
        return {};
    switch (type) {
    case ResultType::Int:
        // The type comes from the first row, so a later REAL value in a column judged Int is
        // truncated by SQLite's conversion.
        return qlonglong(sqlite3_column_int64(st, c));
    case ResultType::Real:
        return sqlite3_column_double(st, c);
    case ResultType::Blob: {
        const void* p = sqlite3_column_blob(st, c);
        return QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(st, c));
    }
    // String, Date, DateTime and Other take the engine's text; the byte count is read after
    // sqlite3_column_text so it measures that text.
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        return QByteArray(p, sqlite3_column_bytes(st, c));
    }
    }
}

struct Closer {
    // Also runs when the open failed, since sqlite3_open_v2 usually still returns a handle that
    // must be closed.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

// What a session may not do beyond its own file: reach another file by attaching it.
int authorize(void*, int action, const char*, const char*, const char*, const char*)
{
    // Every other action is allowed; a denied ATTACH fails its prepare with SQLITE_AUTH, which
    // failure() turns into its own message.
    return action == SQLITE_ATTACH || action == SQLITE_DETACH ? SQLITE_DENY : SQLITE_OK;
}

// Asked every few thousand steps of the engine: a statement past the deadline is interrupted.
int checkDeadline(void* deadline)
{
    // Nonzero makes the running step return SQLITE_INTERRUPT; it is registered for every 1000
    // engine instructions.
    return static_cast<const StatementDeadline*>(deadline)->passed() ? 1 : 0;
}

// Waits for a lock another connection holds, in short naps, for 5 s at most and never past the
// deadline.
int waitForLock(void* deadline, int naps)
{
    constexpr int NapMs = 20;
    const auto* d = static_cast<const StatementDeadline*>(deadline);
    // `naps` counts earlier calls, so after 250 naps of 20 ms the wait ends and returning 0 makes
    // the statement fail with SQLITE_BUSY.
    if (naps * NapMs >= 5000 || d->passed())
        return 0;
    // A nap that ends the wait ends just past the deadline, so the failure reads as the limit.
    std::this_thread::sleep_for(
        std::min(std::chrono::milliseconds(NapMs), d->left() + std::chrono::milliseconds(1)));
    // Asks SQLite to try the lock again.
    return 1;
}

ResultBlock failure(sqlite3* db, const StatementDeadline& deadline)
{
    const int code = sqlite3_errcode(db);
    // An interrupt or a lock wait that reached the deadline reads as the time limit; SQLITE_BUSY
    // before it, after the 5 s cap, keeps SQLite's own message.
    if ((code == SQLITE_INTERRUPT || code == SQLITE_BUSY) && deadline.passed())
        return deadline.exceeded();
    if (code == SQLITE_AUTH)
        return ResultBlock::error(code, QStringLiteral("ATTACH y DETACH no estan permitidos"));
    return ResultBlock::error(code, QString::fromUtf8(sqlite3_errmsg(db)));
}

ResultBlock runText(
    sqlite3* db, const QByteArray& sql, AnswerBudget& budget, const StatementDeadline& deadline)
{
    ResultBlock block;
    block.status.message = QStringLiteral("OK");
    // Each prepare moves `tail` past one statement, so "select 1; select 2" runs both in turn.
    const char* tail = sql.constData();
    const char* end = tail + sql.size();
    bool haveRows = false;
    while (tail < end) {
        sqlite3_stmt* st = nullptr;
        if (deadline.passed())
            return deadline.exceeded();
        if (sqlite3_prepare_v2(db, tail, int(end - tail), &st, &tail) != SQLITE_OK)
            return failure(db, deadline);
        // A prepare that succeeds but yields no statement means only whitespace or comments
        // remain.
        if (!st)
            break; // only blanks or comments left
        const int columns = sqlite3_column_count(st);
        ResultBlock current;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            // Columns are built on the first row so the storage-class fallback sees a real value.
            if (current.columns.isEmpty())
                for (int c = 0; c < columns; ++c)
                    current.columns.push_back({ QString::fromUtf8(sqlite3_column_name(st, c)), QString(),
                        typeOfDeclared(sqlite3_column_decltype(st, c), sqlite3_column_type(st, c)) });
            std::vector<QVariant> row;
            row.reserve(size_t(columns));
            for (int c = 0; c < columns; ++c) {
                row.push_back(cell(st, c, current.columns[c].type));
                // On a failed take the statement is finalized before returning, as the early
                // return skips the finalize further down.
                if (!budget.take(sqlite3_column_bytes(st, c))) {
                    sqlite3_finalize(st);
                    return budget.exceeded();
                }
            }
            current.rows.push_back(std::move(row));
        }
        // A statement with columns but no rows still reports its names; an untyped column then
        // falls to String.
        if (columns > 0 && current.columns.isEmpty())
            for (int c = 0; c < columns; ++c)
                current.columns.push_back({ QString::fromUtf8(sqlite3_column_name(st, c)), QString(),
                    typeOfDeclared(sqlite3_column_decltype(st, c), SQLITE_NULL) });
        // Read before sqlite3_finalize, after which the statement may not be used.
        const bool readOnly = sqlite3_stmt_readonly(st);
        sqlite3_finalize(st);
        // Any end other than DONE, whether an error, an interrupt or a lock timeout, stops the
        // text here.
        if (rc != SQLITE_DONE)
            return failure(db, deadline);
        // A later statement with columns replaces earlier rows, so the last one with columns gives
        // the block's rows.
        if (columns > 0) {
            block.columns = std::move(current.columns);
            block.rows = std::move(current.rows);
            haveRows = true;
        }
        // Only writing statements set the count, so a select after an update keeps the update's
        // count, while a later write overwrites it.
        if (!readOnly)
            block.status.affectedRows = sqlite3_changes(db);
    }
    block.status.insertedKey = sqlite3_last_insert_rowid(db);
    block.status.fieldCount = block.columns.size();
    block.status.recordCount = qint64(block.rows.size());
    // A text that only read rows reports its row count as affected rows, as the MariaDB session
    // does for a stored result.
    if (haveRows && block.status.affectedRows == 0)
        block.status.affectedRows = block.status.recordCount;
    return block;
}

} // namespace

std::vector<ResultBlock> runOnSqlite(const QString& file, const QString& key, const QStringList& statements,
    AnswerBudget& budget, const StatementDeadline& deadline)
{
    std::vector<ResultBlock> blocks;
    sqlite3* raw = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file fails instead of being created.
    const int rc = sqlite3_open_v2(
        file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    std::unique_ptr<sqlite3, Closer> db(raw);
    if (rc != SQLITE_OK) {
        blocks.push_back(failure(raw, deadline));
        return blocks;
    }
    // The handlers only read the deadline, which outlives the connection because `db` closes it
    // before this function returns.
    sqlite3_busy_handler(raw, waitForLock, const_cast<StatementDeadline*>(&deadline));
    sqlite3_progress_handler(raw, 1000, checkDeadline, const_cast<StatementDeadline*>(&deadline));
    if (!key.isEmpty()) {
        const QByteArray k = key.toUtf8();
        // The key is set before any statement touches the file; its result is not checked, so a
        // wrong key shows up as an error on the first statement that reads.
        sqlite3_key(raw, k.constData(), int(k.size()));
    }
    // Set once, before the first statement, so the ATTACH and DETACH rule holds for every
    // statement of the request.
    sqlite3_set_authorizer(raw, authorize, nullptr);
    for (const QString& s : statements) {
        blocks.push_back(runText(raw, s.toUtf8(), budget, deadline));
        // The budget and deadline carry over between statements, and the first failing one ends
        // the list.
        if (blocks.back().status.errorNumber != 0)
            break;
    }
    return blocks;
}

} // namespace corvel::tools
