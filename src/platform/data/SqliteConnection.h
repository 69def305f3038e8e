#pragma once

#include "platform/data/Connection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace corvel {

struct SqliteOptions {
    QString path;
    QString key; // empty: a plain file
    bool create = false; // create the file when it is missing
    // The cipher page size of an encrypted file created here (0: 4 KB). Files written in bulk and
    // read whole take 64 KB pages: a sixteenth of the per-page cipher work.
    int cipherPageSize = 0;
};

// Every SQLite file of the process, plain or encrypted, through the SQLCipher C API.
// Dates are stored as ISO text ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss.zzz").
class SqliteConnection : public Connection {
public:
    SqliteConnection(const QString& connectString, const SqliteOptions& options);
    ~SqliteConnection() override;

    const SqliteOptions& options() const { return m_options; }

protected:
    void doOpen() override;
    void doClose() override;
    qint64 doExec(const QString& sql, const SqlParams& params) override;
    void doQuery(const QString& sql, const SqlParams& params, MemTable& into) override;
    qint64 doExecBatch(const QString& sql, qint64 rows, const BatchFill& fill) override;
    qint64 doExecBatchColumns(
        const QString& sql, const MemTable& rows, const std::vector<BatchColumn>& columns) override;
    qint64 doDriverInsertId() override;
    void doApplyTimeout() override;

private:
    static constexpr int CipherPageSize = 4096;
    static constexpr int LargeCipherPageSize = 65536;

    [[noreturn]] void fail(const QString& what) const;
    void openHandle();
    // Closes the handle when the key does not fit; `rawKey`: the key derived once per process.
    void unlock(int cipherPageSize, bool rawKey);
    // The statement as the database compiled it, its values still to bind.
    sqlite3_stmt* compile(const QString& sql);
    sqlite3_stmt* prepare(const QString& sql, const SqlParams& params);
    void bind(sqlite3_stmt* stmt, const SqlParams& params, bool paramsOutliveStep = false);
    void startDeadline();

    SqliteOptions m_options;
    sqlite3* m_db = nullptr; // owned
    qint64 m_deadlineMs = 0;
};

} // namespace corvel
