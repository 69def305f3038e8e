/*
 * Runs SQL over ODBC. doOpen allocates an environment and a connection handle, connects without
 * prompting, and picks the engine's behaviour from the reported DBMS and driver names; doClose
 * frees both handles in reverse order. execute allocates a statement, binds each parameter from
 * buffers that outlive the run, and executes it. doExec reads the affected row count from that
 * statement, and doQuery hands its first result set that has columns to OdbcResultReader, with a
 * StmtGuard freeing the statement however the call ends.
 */
#include "platform/data/OdbcConnection.h"

#include "platform/core/CorvelError.h"
#include "platform/data/DriverError.h"
#include "platform/data/MemTable.h"
#include "platform/data/OdbcDiagnostics.h"
#include "platform/data/OdbcResultReader.h"

#include <sql.h>
#include <sqlext.h>
#include <vector>

namespace corvel {

namespace {

// Reinterprets the QString's UTF-16 storage as SQLWCHAR without copying; the pointer is valid only
// while the string is alive and unchanged.
const SQLWCHAR* wide(const QString& s)
{
    return reinterpret_cast<const SQLWCHAR*>(s.utf16());
}

// Frees the statement handle when it leaves scope; setting h to SQL_NULL_HSTMT first passes
// ownership on instead.
struct StmtGuard {
    SQLHSTMT h = SQL_NULL_HSTMT;
    ~StmtGuard()
    {
        if (h != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, h);
    }
};

// Buffers behind SQLBindParameter; they must outlive the execution.
struct ParamBuffers {
    std::vector<QString> texts;
    std::vector<QByteArray> bytes;
    std::vector<SQLBIGINT> ints;
    std::vector<double> reals;
    std::vector<SQL_TIMESTAMP_STRUCT> stamps;
    std::vector<SQL_DATE_STRUCT> dates;
    std::vector<SQLLEN> indicators;

    // Every vector is sized once for all parameters and never grows, so the addresses handed to
    // the driver for parameter i stay fixed while later parameters are bound.
    explicit ParamBuffers(qsizetype n)
        : texts(n)
        , bytes(n)
        , ints(n)
        , reals(n)
        , stamps(n)
        , dates(n)
        , indicators(n)
    {
    }
};

SQLRETURN bindOne(SQLHSTMT h, SQLUSMALLINT no, const SqlValue& v, ParamBuffers& b, size_t i, bool narrowText)
{
    // The indicator gives the driver the value's length in bytes, or marks it NULL; the driver
    // reads it at execution, so it lives in the buffers too.
    SQLLEN& ind = b.indicators[i];
    switch (v.kind()) {
    case SqlValueKind::Null:
        ind = SQL_NULL_DATA;
        // NULL still needs a type and a nonzero size; the indicator alone carries the NULL.
        return SQLBindParameter(h, no, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0, &ind);
    case SqlValueKind::Text: {
        b.texts[i] = v.textValue();
        // The length counts UTF-16 units; e.g. 5000 units binds 10000 bytes as SQL_WLONGVARCHAR,
        // or as SQL_VARCHAR when narrowTextParameters is set, since the narrow limit is 8000
        // rather than 4000.
        const SQLULEN chars = SQLULEN(b.texts[i].size());
        ind = SQLLEN(chars * sizeof(SQLWCHAR));
        const SQLSMALLINT sqlType = narrowText ? (chars > 8000 ? SQL_LONGVARCHAR : SQL_VARCHAR)
                                               : (chars > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR);
        // A column size of 0 is not accepted, so empty text binds with size 1 and an indicator of
        // 0.
        return SQLBindParameter(h, no, SQL_PARAM_INPUT, SQL_C_WCHAR, sqlType, chars ? chars : 1, 0,
            const_cast<SQLWCHAR*>(wide(b.texts[i])), ind, &ind);
    }
    case SqlValueKind::Int64:
        b.ints[i] = v.intValue();
        ind = 0;
        return SQLBindParameter(h, no, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &b.ints[i], 0, &ind);
    case SqlValueKind::Double:
        b.reals[i] = v.realValue();
        ind = 0;
        return SQLBindParameter(h, no, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &b.reals[i], 0, &ind);
    case SqlValueKind::Date: {
        const QDate d = v.dateValue();
        b.dates[i]
            = SQL_DATE_STRUCT { SQLSMALLINT(d.year()), SQLUSMALLINT(d.month()), SQLUSMALLINT(d.day()) };
        ind = 0;
        return SQLBindParameter(
            h, no, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, &b.dates[i], 0, &ind);
    }
    case SqlValueKind::DateTime: {
        const QDateTime& dt = v.dateTimeValue();
        SQL_TIMESTAMP_STRUCT& t = b.stamps[i];
        t = SQL_TIMESTAMP_STRUCT {};
        t.year = SQLSMALLINT(dt.date().year());
        t.month = SQLUSMALLINT(dt.date().month());
        t.day = SQLUSMALLINT(dt.date().day());
        t.hour = SQLUSMALLINT(dt.time().hour());
        t.minute = SQLUSMALLINT(dt.time().minute());
        t.second = SQLUSMALLINT(dt.time().second());
        // ODBC fractions are nanoseconds: 250 ms becomes 250000000. Size 23 with 3 digits fits
        // yyyy-mm-dd hh:mm:ss.fff.
        t.fraction = SQLUINTEGER(dt.time().msec()) * 1000000u;
        ind = 0;
        return SQLBindParameter(
            h, no, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3, &t, 0, &ind);
    }
    case SqlValueKind::Blob: {
        b.bytes[i] = v.blobValue();
        const SQLULEN len = SQLULEN(b.bytes[i].size());
        ind = SQLLEN(len); // 0: an empty value, not NULL
        // Data over 8000 bytes binds as SQL_LONGVARBINARY; empty data again uses column size 1.
        return SQLBindParameter(h, no, SQL_PARAM_INPUT, SQL_C_BINARY,
            len > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY, len ? len : 1, 0, b.bytes[i].data(), SQLLEN(len),
            &ind);
    }
    }
    // Reached only for a kind the switch does not list; the caller then raises the statement's
    // diagnostics.
    return SQL_ERROR;
}

} // namespace

OdbcConnection::OdbcConnection(const QString& connectString, const QString& odbcString)
    : Connection(connectString, ConnectionBehaviour {})
    , m_odbcString(odbcString)
{
}

OdbcConnection::~OdbcConnection()
{
    doClose();
}

void OdbcConnection::doOpen()
{
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        throw CorvelError(QStringLiteral("El administrador de controladores ODBC no está disponible"));
    m_env = env;
    // The ODBC 3 version must be set on the environment before a connection handle is allocated
    // from it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        doClose();
        throw CorvelError(QStringLiteral("El administrador de controladores ODBC no está disponible"));
    }
    m_dbc = dbc;
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(30), 0);
    const SQLRETURN rc = SQLDriverConnectW(dbc, nullptr, const_cast<SQLWCHAR*>(wide(m_odbcString)), SQL_NTS,
        nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        // The diagnostics are read before the handle is freed, since they live on it. m_dbc is
        // cleared before doClose, so doClose frees only the environment and never disconnects a
        // handle that did not connect.
        const QString msg = OdbcDiagnostics::message(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        m_dbc = nullptr;
        doClose();
        if (msg.isEmpty())
            throw CorvelError(QStringLiteral("No se pudo conectar por ODBC"));
        throw DriverError::unreachable(msg);
    }
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);

    SQLWCHAR name[256] = {};
    SQLSMALLINT len = 0;
    QString product;
    // The buffers are zeroed and their length is given in bytes, so the names read as terminated
    // strings; if a call fails, its part is left out of product.
    if (SQL_SUCCEEDED(SQLGetInfoW(dbc, SQL_DBMS_NAME, name, sizeof(name), &len)))
        product = QString::fromUtf16(reinterpret_cast<const char16_t*>(name));
    SQLWCHAR driver[256] = {};
    if (SQL_SUCCEEDED(SQLGetInfoW(dbc, SQL_DRIVER_NAME, driver, sizeof(driver), &len)))
        product += QLatin1Char(' ') + QString::fromUtf16(reinterpret_cast<const char16_t*>(driver));
    // The behaviour is chosen from the DBMS name, a space, and the driver name; the string is
    // empty if both lookups fail.
    setBehaviour(ConnectionBehaviour::forOdbcProduct(product));
}

void OdbcConnection::doClose()
{
    // Each handle is freed only if set, and is then cleared, so a second doClose, as the
    // destructor makes, does nothing more.
    if (m_dbc) {
        SQLDisconnect(static_cast<SQLHDBC>(m_dbc));
        SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(m_dbc));
        m_dbc = nullptr;
    }
    if (m_env) {
        SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(m_env));
        m_env = nullptr;
    }
}

bool OdbcConnection::doIsAlive()
{
    SQLUINTEGER dead = SQL_CD_FALSE;
    if (!m_dbc)
        return false;
    if (!SQL_SUCCEEDED(
            SQLGetConnectAttr(static_cast<SQLHDBC>(m_dbc), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)))
        return true; // the driver cannot tell; the statement will say
    return dead == SQL_CD_FALSE;
}

void* OdbcConnection::execute(const QString& sql, const SqlParams& params)
{
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(m_dbc), &h)))
        OdbcDiagnostics::raise(SQL_HANDLE_DBC, m_dbc, QStringLiteral("No se pudo crear una sentencia ODBC"));
    StmtGuard g { h };
    // A timeout of 0 or less keeps the driver's default.
    if (commandTimeout() > 0)
        SQLSetStmtAttr(h, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(commandTimeout())), 0);
    ParamBuffers buffers(params.size());
    for (qsizetype i = 0; i < params.size(); ++i) {
        if (!SQL_SUCCEEDED(bindOne(
                h, SQLUSMALLINT(i + 1), params[i], buffers, size_t(i), behaviour().narrowTextParameters)))
            OdbcDiagnostics::raise(
                SQL_HANDLE_STMT, h, QStringLiteral("No se pudo enlazar el valor %1").arg(i + 1));
    }
    const SQLRETURN rc = SQLExecDirectW(h, const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS);
    // SQL_NO_DATA is not an error: a searched UPDATE or DELETE that touches no rows returns it.
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        OdbcDiagnostics::raise(SQL_HANDLE_STMT, h, QStringLiteral("La sentencia ODBC falló"));
    // From here the caller owns the statement, and this guard no longer frees it.
    g.h = SQL_NULL_HSTMT;
    return h;
}

qint64 OdbcConnection::doExec(const QString& sql, const SqlParams& params)
{
    StmtGuard g { static_cast<SQLHSTMT>(execute(sql, params)) };
    SQLLEN rows = 0;
    // Drivers report -1 when the count is unknown; that, or a failed call, gives 0.
    if (!SQL_SUCCEEDED(SQLRowCount(g.h, &rows)) || rows < 0)
        rows = 0;
    return rows;
}

void OdbcConnection::doQuery(const QString& sql, const SqlParams& params, MemTable& into)
{
    StmtGuard g { static_cast<SQLHSTMT>(execute(sql, params)) };
    // A batch may answer row counts before its result set.
    SQLSMALLINT cols = 0;
    // If SQLNumResultCols fails or no result with columns remains, cols stays 0 and the reader
    // builds a table with no fields.
    while (SQL_SUCCEEDED(SQLNumResultCols(g.h, &cols)) && cols == 0) {
        const SQLRETURN rc = SQLMoreResults(g.h);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            OdbcDiagnostics::raise(SQL_HANDLE_STMT, g.h, QStringLiteral("La sentencia ODBC falló"));
    }
    OdbcResultReader reader(g.h, into);
    reader.readAll(cols);
}

} // namespace corvel
