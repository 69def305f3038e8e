/*
 * Holds the engine-independent steps around the driver hooks. Every statement first passes
 * ensureOpen, and writing calls then pass ensureWritable before any hook runs. insert picks one of
 * four routes to the new key from the behaviour's insertKey and remembers it. Bulk loads default
 * to one doExec per row, the column form filling each row through BatchColumn::valueAt.
 */
#include "platform/data/Connection.h"

#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"

namespace corvel {

Connection::Connection(const QString& connectString, const ConnectionBehaviour& behaviour)
    : m_connectString(connectString)
    , m_behaviour(behaviour)
{
}

Connection::~Connection() = default;

void Connection::open()
{
    if (m_open)
        return;
    // m_open is set only after doOpen returns, so a doOpen that throws leaves the connection
    // closed and the next call tries again; the time limit follows right after.
    doOpen();
    m_open = true;
    if (m_timeout > 0)
        doApplyTimeout();
}

void Connection::close()
{
    if (!m_open)
        return;
    // The flag drops before doClose, so even a throwing doClose leaves isOpen false.
    m_open = false;
    doClose();
}

void Connection::reopen()
{
    close();
    open();
}

void Connection::ensureOpen()
{
    // A link that died while idle is opened again once; a statement is never sent twice.
    if (m_open && !doIsAlive())
        close();
    open();
}

void Connection::ensureWritable() const
{
    if (m_behaviour.readOnly)
        throw CorvelError(
            QStringLiteral("El origen de datos %1 es de solo lectura aquí: no se graba nada en él")
                .arg(m_behaviour.engine)
                .simplified());
}

qint64 Connection::exec(const QString& sql, const SqlParams& params)
{
    ensureOpen();
    ensureWritable();
    const qint64 rows = doExec(sql, params);
    if (m_behaviour.insertKey == InsertKeyMethod::DriverCall) {
        // A zero from the driver leaves the kept key as it was.
        if (const qint64 id = doDriverInsertId())
            m_lastInsertId = id;
    }
    return rows;
}

void Connection::query(const QString& sql, const SqlParams& params, MemTable& into)
{
    ensureOpen();
    // Closing the table and dropping its fields first lets doQuery define them afresh for this
    // result.
    into.close();
    into.removeFields();
    doQuery(sql, params, into);
    // Opened here when the driver left it closed, so first() runs on an open table.
    if (!into.isActive())
        into.open();
    into.first();
}

std::unique_ptr<MemTable> Connection::query(const QString& sql, const SqlParams& params)
{
    auto table = std::make_unique<MemTable>();
    query(sql, params, *table);
    return table;
}

qint64 Connection::insert(const QString& sql, const SqlParams& params)
{
    ensureOpen();
    ensureWritable();
    qint64 key = 0;
    switch (m_behaviour.insertKey) {
    case InsertKeyMethod::None:
        doExec(sql, params);
        break;
    case InsertKeyMethod::DriverCall:
        doExec(sql, params);
        key = doDriverInsertId();
        break;
    case InsertKeyMethod::SameBatch: {
        MemTable t;
        // On SQL Server this runs "SET NOCOUNT ON; insert ...; select scope_identity() as NuevoId"
        // as one query whose single row carries the key.
        doQuery(m_behaviour.batchPrefix + sql + m_behaviour.batchSuffix, params, t);
        t.first();
        // Field 0 is RecId, so field 1 is the selected key; no row or no column leaves the key 0.
        if (t.fieldCount() > 1 && !t.eof())
            key = t.field(1).asInteger();
        break;
    }
    case InsertKeyMethod::FollowUpQuery: {
        doExec(sql, params);
        MemTable t;
        doQuery(m_behaviour.keyQuery, {}, t);
        t.first();
        if (t.fieldCount() > 1 && !t.eof())
            key = t.field(1).asInteger();
        break;
    }
    }
    m_lastInsertId = key;
    return key;
}

qint64 Connection::execBatch(const QString& sql, qint64 rows, const BatchFill& fill)
{
    ensureOpen();
    ensureWritable();
    return doExecBatch(sql, rows, fill);
}

qint64 Connection::doExecBatch(const QString& sql, qint64 rows, const BatchFill& fill)
{
    qint64 matched = 0;
    SqlParams params;
    // params is cleared on each pass, so every fill starts from an empty list.
    for (qint64 row = 0; row < rows; ++row) {
        params.clear();
        fill(row, params);
        matched += doExec(sql, params);
    }
    return matched;
}

qint64 Connection::execBatch(
    const QString& sql, const MemTable& rows, const std::vector<BatchColumn>& columns)
{
    ensureOpen();
    ensureWritable();
    return doExecBatchColumns(sql, rows, columns);
}

qint64 Connection::doExecBatchColumns(
    const QString& sql, const MemTable& rows, const std::vector<BatchColumn>& columns)
{
    // Each physical row from 0 to rowCount-1 becomes one call, its values taken from valueAt in
    // column order.
    return doExecBatch(sql, rows.rowCount(), [&](qint64 row, SqlParams& params) {
        params.reserve(qsizetype(columns.size()));
        for (const BatchColumn& c : columns)
            params.append(c.valueAt(rows, int(row)));
    });
}

void Connection::setCommandTimeout(int seconds)
{
    // Negative seconds count as 0, no limit; while the connection is closed the value waits for
    // open() to apply it.
    m_timeout = seconds < 0 ? 0 : seconds;
    if (m_open)
        doApplyTimeout();
}

QList<FieldDef> Connection::tableColumns(const QString& table)
{
    const auto it = m_columns.constFind(table);
    if (it != m_columns.constEnd())
        return *it;
    MemTable t;
    // "where 1=0" returns no rows, only the columns; the loop skips field 0, RecId.
    query(QStringLiteral("select * from %1 where 1=0").arg(table), {}, t);
    QList<FieldDef> defs;
    for (int i = 1; i < t.fieldCount(); ++i)
        defs.append(t.fieldDef(i));
    m_columns.insert(table, defs);
    return defs;
}

} // namespace corvel
