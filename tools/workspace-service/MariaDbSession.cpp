// The HTTP query service on a database of a MariaDB server (MariaDB Connector/C).
#include "QueryRunner.h"

#include "platform/data/MariaDbResultReader.h"

#include <mysql.h>

#include <memory>
#include <mutex>

namespace corvel::tools {

namespace {

// The column kinds the client's own driver reads, in the result text's vocabulary.
ResultType typeOfField(const MYSQL_FIELD& f)
{
    int size = 0;
    switch (MariaDbResultReader::kindOf(f, &size)) {
    case FieldKind::Int32:
    case FieldKind::Int64:
    case FieldKind::Bool:
        return ResultType::Int;
    case FieldKind::Double:
        return ResultType::Real;
    case FieldKind::Date:
        return ResultType::Date;
    case FieldKind::Time:
    case FieldKind::DateTime:
        return ResultType::DateTime;
    case FieldKind::Blob:
        return ResultType::Blob;
    case FieldKind::Text:
    case FieldKind::Memo:
        return ResultType::String;
    }
    return ResultType::String;
}

struct Closer {
    void operator()(MYSQL* m) const { mysql_close(m); }
};

ResultBlock failure(MYSQL* m)
{
    return ResultBlock::error(mysql_errno(m), QString::fromUtf8(mysql_error(m)));
}

// A statement the server stopped at the time limit, or one the connection gave up waiting for.
ResultBlock failure(MYSQL* m, const StatementDeadline& deadline)
{
    constexpr unsigned StatementTimeout = 1969; // the server's code for max_statement_time
    return mysql_errno(m) == StatementTimeout || deadline.passed() ? deadline.exceeded() : failure(m);
}

// The server stops each statement at what is left of the deadline.
bool limitStatements(MYSQL* m, const StatementDeadline& deadline)
{
    const QByteArray set = "set session max_statement_time = "
        + QByteArray::number(double(deadline.left().count()) / 1000.0, 'f', 3);
    return mysql_real_query(m, set.constData(), set.size()) == 0;
}

// Rows are read as the server sends them, so that the budget stops a large result before it is
// held whole.
ResultBlock readResult(MYSQL_RES* res, AnswerBudget& budget)
{
    ResultBlock block;
    block.status.message = QStringLiteral("OK");
    const unsigned n = mysql_num_fields(res);
    MYSQL_FIELD* fields = mysql_fetch_fields(res);
    for (unsigned c = 0; c < n; ++c)
        block.columns.push_back({ QString::fromUtf8(fields[c].name), QString(), typeOfField(fields[c]) });
    while (MYSQL_ROW r = mysql_fetch_row(res)) {
        const unsigned long* lengths = mysql_fetch_lengths(res);
        std::vector<QVariant> row;
        row.reserve(n);
        for (unsigned c = 0; c < n; ++c) {
            if (!budget.take(r[c] ? qint64(lengths[c]) : 0))
                return budget.exceeded();
            if (!r[c])
                row.emplace_back();
            else
                row.emplace_back(QByteArray(r[c], qsizetype(lengths[c])));
        }
        block.rows.push_back(std::move(row));
    }
    // What a stored result reports as the rows it affected.
    block.status.affectedRows = qint64(block.rows.size());
    return block;
}

ResultBlock runText(MYSQL* m, const QByteArray& sql, AnswerBudget& budget, const StatementDeadline& deadline)
{
    if (deadline.passed())
        return deadline.exceeded();
    if (!limitStatements(m, deadline))
        return failure(m);
    if (mysql_real_query(m, sql.constData(), sql.size()) != 0)
        return failure(m, deadline);
    ResultBlock block;
    block.status.message = QStringLiteral("OK");
    for (;;) {
        if (MYSQL_RES* res = mysql_use_result(m)) {
            block = readResult(res, budget);
            // A read that broke off ends the rows as if they were all.
            if (block.status.errorNumber == 0 && mysql_errno(m) != 0)
                block = failure(m, deadline);
            mysql_free_result(res);
            if (block.status.errorNumber != 0)
                return block;
        } else if (mysql_field_count(m) != 0) {
            return failure(m, deadline);
        } else {
            block.status.affectedRows = qint64(mysql_affected_rows(m));
            if (const auto id = mysql_insert_id(m))
                block.status.insertedKey = qint64(id);
        }
        const int more = mysql_next_result(m);
        if (more > 0)
            return failure(m, deadline);
        if (more < 0)
            break;
    }
    block.status.fieldCount = block.columns.size();
    block.status.recordCount = qint64(block.rows.size());
    return block;
}

} // namespace

std::vector<ResultBlock> runOnMariaDb(const QueryTarget& target, const QStringList& statements,
    AnswerBudget& budget, const StatementDeadline& deadline)
{
    static std::once_flag once;
    std::call_once(once, [] { mysql_library_init(0, nullptr, nullptr); });

    std::vector<ResultBlock> blocks;
    std::unique_ptr<MYSQL, Closer> m(mysql_init(nullptr));
    const unsigned protocol = MYSQL_PROTOCOL_TCP;
    mysql_optionsv(m.get(), MYSQL_OPT_PROTOCOL, &protocol);
    mysql_optionsv(m.get(), MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const unsigned timeout = 10;
    mysql_optionsv(m.get(), MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    // Should the server not stop a statement (a client may change its own limit), the service
    // still stops waiting a little after the deadline.
    const unsigned reading = unsigned(deadline.limit.count()) + 5;
    mysql_optionsv(m.get(), MYSQL_OPT_READ_TIMEOUT, &reading);
    const QByteArray user = target.usuario.toUtf8(), password = target.key.toUtf8(),
                     database = target.databaseName.toUtf8();
    if (!mysql_real_connect(m.get(), "127.0.0.1", user.constData(), password.constData(),
            database.isEmpty() ? nullptr : database.constData(), target.port.toUInt(), nullptr,
            // Updates report the rows they matched, so a save of unchanged values is not "no row".
            CLIENT_MULTI_STATEMENTS | CLIENT_FOUND_ROWS)) {
        blocks.push_back(failure(m.get()));
        return blocks;
    }
    for (const QString& s : statements) {
        blocks.push_back(runText(m.get(), s.toUtf8(), budget, deadline));
        if (blocks.back().status.errorNumber != 0)
            break;
    }
    return blocks;
}

} // namespace corvel::tools
