/*
 * Implements a MariaDB connection on the MariaDB C client. doOpen connects with utf8mb4 and
 * CLIENT_FOUND_ROWS. doExec sends statements without parameters as text and the others through
 * prepare and execute, which bind values held by ParamBuffers. doQuery always prepares and hands
 * the statement to MariaDbResultReader. m_sinceAnswer marks the last successful answer: it is
 * cleared before each statement, restarted after success, and lets doIsAlive skip the ping when it
 * is under 30 seconds old.
 */
#include "platform/data/MariaDbConnection.h"

#include "platform/core/CorvelError.h"
#include "platform/data/DriverError.h"
#include "platform/data/MariaDbResultReader.h"
#include "platform/data/MemTable.h"

#include <errmsg.h>
#include <mysql.h>
#include <vector>

namespace corvel {

namespace {

// Closes the statement when the scope ends, including when executing or reading throws.
struct StmtGuard {
    MYSQL_STMT* stmt;
    ~StmtGuard()
    {
        if (stmt)
            mysql_stmt_close(stmt);
    }
};

// The link broke: the server is gone or stopped answering.
bool linkLost(unsigned int error)
{
    return error == CR_SERVER_GONE_ERROR || error == CR_SERVER_LOST || error == CR_SERVER_LOST_EXTENDED;
}

// Reads the message before closing, because the text belongs to the statement.
[[noreturn]] void failStmt(MYSQL_STMT* stmt)
{
    const QString msg = QString::fromUtf8(mysql_stmt_error(stmt));
    mysql_stmt_close(stmt);
    throw DriverError(msg);
}

// Buffers behind MYSQL_BIND entries; they must outlive mysql_stmt_execute.
struct ParamBuffers {
    // Each vector has one slot per parameter and is sized before filling, so the pointers stored
    // in binds stay fixed.
    std::vector<MYSQL_BIND> binds;
    std::vector<QByteArray> bytes;
    std::vector<long long> ints;
    std::vector<double> reals;
    std::vector<MYSQL_TIME> times;
    std::vector<unsigned long> lengths;

    explicit ParamBuffers(const SqlParams& params)
        : binds(params.size())
        , bytes(params.size())
        , ints(params.size())
        , reals(params.size())
        , times(params.size())
        , lengths(params.size())
    {
        for (int i = 0; i < params.size(); ++i)
            fill(i, params[i]);
    }

    void fill(int i, const SqlValue& v)
    {
        MYSQL_BIND& b = binds[i];
        // Zeroing the bind leaves is_null, length and the other fields unset for kinds that do not
        // use them.
        b = MYSQL_BIND {};
        switch (v.kind()) {
        case SqlValueKind::Null:
            b.buffer_type = MYSQL_TYPE_NULL;
            break;
        case SqlValueKind::Text:
        case SqlValueKind::Blob:
            // Text is sent as UTF-8, and length points at the stored size so the client reads
            // exactly these bytes.
            bytes[i] = v.kind() == SqlValueKind::Text ? v.textValue().toUtf8() : v.blobValue();
            lengths[i] = static_cast<unsigned long>(bytes[i].size());
            b.buffer_type = v.kind() == SqlValueKind::Text ? MYSQL_TYPE_STRING : MYSQL_TYPE_BLOB;
            b.buffer = bytes[i].data();
            b.buffer_length = lengths[i];
            b.length = &lengths[i];
            break;
        case SqlValueKind::Int64:
            ints[i] = v.intValue();
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &ints[i];
            break;
        case SqlValueKind::Double:
            reals[i] = v.realValue();
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &reals[i];
            break;
        case SqlValueKind::Date:
        case SqlValueKind::DateTime: {
            const QDateTime& dt = v.dateTimeValue();
            MYSQL_TIME& t = times[i];
            t = MYSQL_TIME {};
            t.year = unsigned(dt.date().year());
            t.month = unsigned(dt.date().month());
            t.day = unsigned(dt.date().day());
            t.hour = unsigned(dt.time().hour());
            t.minute = unsigned(dt.time().minute());
            t.second = unsigned(dt.time().second());
            // Milliseconds become microseconds: 250 ms gives a second_part of 250000.
            t.second_part = static_cast<unsigned long>(dt.time().msec()) * 1000;
            t.time_type = v.kind() == SqlValueKind::Date ? MYSQL_TIMESTAMP_DATE : MYSQL_TIMESTAMP_DATETIME;
            b.buffer_type = v.kind() == SqlValueKind::Date ? MYSQL_TYPE_DATE : MYSQL_TYPE_DATETIME;
            b.buffer = &t;
            break;
        }
        }
    }
};

} // namespace

MariaDbConnection::MariaDbConnection(const QString& connectString, const MariaDbOptions& options)
    : Connection(connectString, ConnectionBehaviour::mariaDb())
    , m_options(options)
{
}

MariaDbConnection::~MariaDbConnection()
{
    if (m_mysql)
        mysql_close(m_mysql);
}

void MariaDbConnection::fail() const
{
    throw DriverError(QString::fromUtf8(mysql_error(m_mysql)));
}

void MariaDbConnection::doOpen()
{
    m_mysql = mysql_init(nullptr);
    if (!m_mysql)
        throw CorvelError(QStringLiteral("Memoria insuficiente"));
    // utf8mb4 matches the UTF-8 this class sends, including four-byte characters.
    mysql_options(m_mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const unsigned int connectTimeout = 30;
    mysql_options(m_mysql, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    const QByteArray host = m_options.host.toUtf8(), user = m_options.user.toUtf8(),
                     pass = m_options.password.toUtf8(), db = m_options.database.toUtf8(),
                     sock = m_options.socket.toUtf8();
    // CLIENT_FOUND_ROWS: an update reports the rows it matched, also when nothing changed.
    if (!mysql_real_connect(m_mysql, host.isEmpty() ? nullptr : host.constData(), user.constData(),
            pass.constData(), db.isEmpty() ? nullptr : db.constData(),
            static_cast<unsigned int>(m_options.port), sock.isEmpty() ? nullptr : sock.constData(),
            CLIENT_FOUND_ROWS)) {
        // An empty host, database or socket is passed as null, so the client uses its defaults. On
        // failure the handle is closed and nulled, so the destructor and doClose do not close it
        // again.
        const QString msg = QString::fromUtf8(mysql_error(m_mysql));
        mysql_close(m_mysql);
        m_mysql = nullptr;
        throw DriverError::unreachable(msg);
    }
    // A fresh connection counts as a recent answer.
    m_sinceAnswer.start();
}

void MariaDbConnection::doClose()
{
    if (m_mysql)
        mysql_close(m_mysql);
    m_mysql = nullptr;
}

bool MariaDbConnection::doIsAlive()
{
    if (!m_mysql)
        return false;
    // Within 30 seconds of the last answer the link is assumed alive, which saves a ping round
    // trip per statement.
    if (m_sinceAnswer.isValid() && m_sinceAnswer.elapsed() < 30000)
        return true;
    return mysql_ping(m_mysql) == 0;
}

void MariaDbConnection::doApplyTimeout()
{
    // max_statement_time is MariaDB's own limit per statement, in seconds (0 = none).
    const QByteArray sql
        = QByteArray("SET SESSION max_statement_time=") + QByteArray::number(commandTimeout());
    if (mysql_real_query(m_mysql, sql.constData(), sql.size()) != 0)
        fail();
}

MYSQL_STMT* MariaDbConnection::prepare(const QByteArray& text)
{
    // At most two attempts are made, since again is true only on the first pass.
    for (bool again = true;; again = false) {
        MYSQL_STMT* stmt = mysql_stmt_init(m_mysql);
        if (!stmt)
            fail();
        if (mysql_stmt_prepare(stmt, text.constData(), text.size()) == 0)
            return stmt;
        // Preparing runs nothing, so on a link that broke since its last use (a restarted
        // server) the statement is prepared once more on a new one.
        if (!again || !linkLost(mysql_stmt_errno(stmt)))
            failStmt(stmt);
        // The failed statement is closed before reopen replaces the link, and the loop then
        // prepares again on the new one.
        mysql_stmt_close(stmt);
        reopen();
    }
}

MYSQL_STMT* MariaDbConnection::execute(const QString& sql, const SqlParams& params)
{
    MYSQL_STMT* stmt = prepare(sql.toUtf8());
    const unsigned long expected = mysql_stmt_param_count(stmt);
    // Checked before binding, because mysql_stmt_bind_param reads one bind per placeholder; two
    // placeholders given three values throw here.
    if (expected != static_cast<unsigned long>(params.size())) {
        mysql_stmt_close(stmt);
        throw CorvelError(QStringLiteral("La sentencia tiene %1 parámetros y se dieron %2 valores")
                              .arg(expected)
                              .arg(params.size()));
    }
    ParamBuffers buffers(params);
    if (!params.isEmpty() && mysql_stmt_bind_param(stmt, buffers.binds.data()) != 0)
        failStmt(stmt);
    if (mysql_stmt_execute(stmt) != 0)
        failStmt(stmt);
    return stmt;
}

qint64 MariaDbConnection::doExec(const QString& sql, const SqlParams& params)
{
    // Stays unset when the statement fails, so the next one checks the link first.
    m_sinceAnswer.invalidate();
    qint64 affected = 0;
    if (params.isEmpty()) {
        // Plain text protocol: also takes statements the server cannot prepare. It runs as it
        // arrives, so one that failed on a broken link is never sent again.
        const QByteArray text = sql.toUtf8();
        if (mysql_real_query(m_mysql, text.constData(), text.size()) != 0)
            fail();
        affected = static_cast<qint64>(mysql_affected_rows(m_mysql));
        // Any result set is fetched and freed, so the connection can take the next statement.
        if (MYSQL_RES* res = mysql_store_result(m_mysql))
            mysql_free_result(res);
        // The id of the last AUTO_INCREMENT row inserted, or 0 when there is none.
        m_insertId = static_cast<qint64>(mysql_insert_id(m_mysql));
    } else {
        StmtGuard g { execute(sql, params) };
        affected = static_cast<qint64>(mysql_stmt_affected_rows(g.stmt));
        m_insertId = static_cast<qint64>(mysql_stmt_insert_id(g.stmt));
    }
    m_sinceAnswer.start();
    // mysql_affected_rows reports an error as its all-ones value, which becomes -1 here and is
    // returned as 0.
    return affected < 0 ? 0 : affected;
}

void MariaDbConnection::doQuery(const QString& sql, const SqlParams& params, MemTable& into)
{
    m_sinceAnswer.invalidate();
    // The guard closes the statement after the reader is done, including when reading throws.
    StmtGuard g { execute(sql, params) };
    MariaDbResultReader reader(g.stmt, into);
    reader.readAll();
    // Only a fully read result counts as an answer.
    m_sinceAnswer.start();
}

} // namespace corvel
