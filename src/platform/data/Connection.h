#pragma once

#include "platform/data/BatchColumn.h"
#include "platform/data/ConnectionBehaviour.h"
#include "platform/data/FieldDef.h"
#include "platform/data/SqlValue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace corvel {

class MemTable;

// One database connection, opened on first use and kept for the session. Statements take their
// values as bound parameters ("?" placeholders, in order). Every statement commits on its own.
// Errors raise CorvelError carrying the driver's message.
//
// Template method: this class does the bookkeeping (lazy open, a reconnect before a statement
// when the link died, read-only guard, the inserted key, schema cache); each driver implements
// the small do* hooks. A class used from one thread.
class Connection {
public:
    Connection(const QString& connectString, const ConnectionBehaviour& behaviour);
    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& connectString() const { return m_connectString; }
    const ConnectionBehaviour& behaviour() const { return m_behaviour; }

    void open(); // does nothing when open
    void close();
    bool isOpen() const { return m_open; }

    // Runs a statement without rows; returns the rows it matched (updates count matched rows,
    // not only changed ones).
    qint64 exec(const QString& sql, const SqlParams& params = {});
    // Runs a statement and loads all its rows into `into`, replacing its fields and rows;
    // the table is left open on its first row.
    void query(const QString& sql, const SqlParams& params, MemTable& into);
    std::unique_ptr<MemTable> query(const QString& sql, const SqlParams& params = {});
    // Runs an insert and returns the key of the new row (0 when the engine gives none).
    qint64 insert(const QString& sql, const SqlParams& params = {});
    qint64 lastInsertId() const { return m_lastInsertId; }
    // Runs one statement once per row, prepared once where the driver can (bulk loads); `fill`
    // gives the values of row `row` into an emptied list. Returns the rows matched in all.
    using BatchFill = std::function<void(qint64 row, SqlParams& params)>;
    qint64 execBatch(const QString& sql, qint64 rows, const BatchFill& fill);
    // The same once per physical row of `rows`, the placeholders taking `columns` in order.
    qint64 execBatch(const QString& sql, const MemTable& rows, const std::vector<BatchColumn>& columns);

    // Seconds a statement may run; 0 = no limit.
    void setCommandTimeout(int seconds);
    int commandTimeout() const { return m_timeout; }

    // Columns of a table (names and kinds), asked once per table and kept.
    QList<FieldDef> tableColumns(const QString& table);

protected:
    virtual void doOpen() = 0;
    virtual void doClose() = 0;
    virtual bool doIsAlive() { return true; }
    virtual qint64 doExec(const QString& sql, const SqlParams& params) = 0;
    // Defines the fields of `into` (after RecId), opens it and appends the rows.
    virtual void doQuery(const QString& sql, const SqlParams& params, MemTable& into) = 0;
    virtual qint64 doExecBatch(const QString& sql, qint64 rows, const BatchFill& fill);
    virtual qint64 doExecBatchColumns(
        const QString& sql, const MemTable& rows, const std::vector<BatchColumn>& columns);
    virtual qint64 doDriverInsertId() { return 0; }
    virtual void doApplyTimeout() { }

    void setBehaviour(const ConnectionBehaviour& b) { m_behaviour = b; }
    // For a driver whose link broke before its statement reached the server: closes and opens
    // the link again (with the statement time limit), so that statement can be sent now.
    void reopen();

private:
    void ensureOpen();
    void ensureWritable() const;

    QString m_connectString;
    ConnectionBehaviour m_behaviour;
    bool m_open = false;
    int m_timeout = 0;
    qint64 m_lastInsertId = 0;
    QHash<QString, QList<FieldDef>> m_columns;
};

} // namespace corvel
