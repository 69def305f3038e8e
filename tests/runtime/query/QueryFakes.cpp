/*
 * Implements the recording test driver. Each exec and query adds a line with its SQL and parameter
 * values to log, throws CorvelError carrying failWith when that text is set, and otherwise answers
 * with canned results.
 */
#include "QueryFakes.h"

#include "platform/core/CorvelError.h"

namespace corvel::test {

// Joins each value's debugText with '|', so two values give "a|b" and no values give an empty
// string.
QString describeParams(const SqlParams& params)
{
    QStringList out;
    for (const SqlValue& v : params)
        out << v.debugText();
    return out.join(QLatin1Char('|'));
}

RecordingConnection::RecordingConnection(const QString& cs, const ConnectionBehaviour& b)
    : Connection(cs, b)
{
}

qint64 RecordingConnection::doExec(const QString& sql, const SqlParams& params)
{
    log << QStringLiteral("exec: %1 [%2]").arg(sql, describeParams(params));
    if (!failWith.isEmpty())
        throw CorvelError(failWith);
    return 1;
}

void RecordingConnection::doQuery(const QString& sql, const SqlParams& params, MemTable& into)
{
    log << QStringLiteral("query: %1 [%2]").arg(sql, describeParams(params));
    if (!failWith.isEmpty())
        throw CorvelError(failWith);
    // A query answers with a copy of rows when rows is set; otherwise it answers with one row
    // whose column k holds key.
    if (rows) {
        into.loadFrom(*rows);
    } else {
        into.addField(QStringLiteral("k"), FieldKind::Int64);
        into.open();
        into.setInt64(into.appendRow(), 1, key);
    }
}

} // namespace corvel::test
