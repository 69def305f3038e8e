/*
 * Copies an executed statement's current result set into a MemTable. readAll first describes every
 * column, maps its SQL type to a field kind through kindOf and adds that field. It then opens the
 * table and fetches row by row, appending a row and storing each column through storeCell. m_kinds
 * keeps the kinds in column order, so storeCell knows which C type to request, while texts and
 * blobs arrive in chunks through readText and readBytes.
 */
#include "platform/data/OdbcResultReader.h"

#include "platform/core/WallClock.h"
#include "platform/data/MemTable.h"
#include "platform/data/OdbcDiagnostics.h"
#include "platform/data/ResultField.h"

#include <QDateTime>
#include <sql.h>
#include <sqlext.h>

namespace corvel {

namespace {

// The chunk size for SQLGetData on long values, in bytes; text chunks hold half as many UTF-16
// units.
constexpr qsizetype ChunkBytes = 16384;

[[noreturn]] void fail(void* stmt)
{
    OdbcDiagnostics::raise(SQL_HANDLE_STMT, stmt, QStringLiteral("No se pudo leer el resultado"));
}

} // namespace

FieldKind OdbcResultReader::kindOf(short sqlType, unsigned long columnSize, int* size)
{
    *size = 0;
    // A size is set only for bounded text, and every other kind leaves it at 0. E.g. varchar(50)
    // gives Text of size 50, while a reported size of 0 or 70000 gives Memo.
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        // varchar(max) reports no size or a huge one
        if (columnSize == 0 || columnSize >= 65535)
            return FieldKind::Memo;
        *size = int(columnSize);
        return FieldKind::Text;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
        return FieldKind::Memo;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return FieldKind::Blob;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        // Every integer width widens to Int64.
        return FieldKind::Int64;
    case SQL_BIT:
        return FieldKind::Bool;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return FieldKind::Double;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return FieldKind::Date;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        return FieldKind::Time;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return FieldKind::DateTime;
    default:
        // Any type not listed here is read as text.
        return FieldKind::Memo;
    }
}

OdbcResultReader::OdbcResultReader(void* stmt, MemTable& into)
    : m_stmt(stmt)
    , m_table(into)
{
}

bool OdbcResultReader::readText(unsigned short col, QString& out)
{
    SQLWCHAR buf[ChunkBytes / sizeof(SQLWCHAR)];
    out.clear();
    for (;;) {
        SQLLEN ind = 0;
        // Each call returns the next part of the value; SQL_NO_DATA means the previous call
        // already delivered the end.
        const SQLRETURN rc = SQLGetData(m_stmt, col, SQL_C_WCHAR, buf, sizeof(buf), &ind);
        if (rc == SQL_NO_DATA)
            return true;
        if (!SQL_SUCCEEDED(rc))
            fail(m_stmt);
        if (ind == SQL_NULL_DATA)
            return false;
        // A chunk is truncated when the driver says so and the remaining length is unknown or does
        // not fit. The buffer's last unit then holds the terminator, which is why one unit is
        // subtracted.
        const bool partial
            = rc == SQL_SUCCESS_WITH_INFO && (ind == SQL_NO_TOTAL || ind >= SQLLEN(sizeof(buf)));
        const qsizetype chars
            = partial ? qsizetype(sizeof(buf) / sizeof(SQLWCHAR)) - 1 : qsizetype(ind / sizeof(SQLWCHAR));
        out.append(QStringView(reinterpret_cast<const char16_t*>(buf), chars));
        if (!partial)
            return true;
    }
}

bool OdbcResultReader::readBytes(unsigned short col, QByteArray& out)
{
    char buf[ChunkBytes];
    // Starts as an empty, non-null QByteArray, so a zero-length value yields empty bytes rather
    // than a null array.
    out = QByteArray("");
    for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN rc = SQLGetData(m_stmt, col, SQL_C_BINARY, buf, sizeof(buf), &ind);
        if (rc == SQL_NO_DATA)
            return true;
        if (!SQL_SUCCEEDED(rc))
            fail(m_stmt);
        if (ind == SQL_NULL_DATA)
            return false;
        // Binary data has no terminator, so a full chunk is used whole.
        const bool partial
            = rc == SQL_SUCCESS_WITH_INFO && (ind == SQL_NO_TOTAL || ind > SQLLEN(sizeof(buf)));
        out.append(buf, partial ? qsizetype(sizeof(buf)) : qsizetype(ind));
        if (!partial)
            return true;
    }
}

void OdbcResultReader::readAll(short columnCount)
{
    // storeCell writes column c to field c, so the fields are added here in column order.
    for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columnCount); ++c) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN colSize = 0;
        if (!SQL_SUCCEEDED(
                SQLDescribeColW(m_stmt, c, name, 256, &nameLen, &type, &colSize, &digits, &nullable)))
            fail(m_stmt);
        int size = 0;
        const FieldKind kind = kindOf(type, static_cast<unsigned long>(colSize), &size);
        m_kinds.push_back(kind);
        ResultField::add(
            m_table, QString::fromUtf16(reinterpret_cast<const char16_t*>(name), nameLen), kind, size);
    }
    // The table is opened after all fields exist and before any row is appended; with no columns
    // it stays open and empty.
    m_table.open();
    if (columnCount == 0)
        return;
    QString text;
    QByteArray bytes;
    for (;;) {
        const SQLRETURN rc = SQLFetch(m_stmt);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            fail(m_stmt);
        const int row = m_table.appendRow();
        // Columns are read in ascending order within each row, the order SQLGetData lets drivers
        // require.
        for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columnCount); ++c)
            storeCell(row, c, text, bytes);
    }
}

void OdbcResultReader::storeCell(int row, unsigned short c, QString& text, QByteArray& bytes)
{
    const int field = c;
    SQLLEN ind = 0;
    switch (m_kinds[c - 1]) {
    case FieldKind::Int32:
    case FieldKind::Int64: {
        SQLBIGINT v = 0;
        // Fixed-size reads ignore the buffer length; a NULL cell leaves the new row's cell unset.
        if (!SQL_SUCCEEDED(SQLGetData(m_stmt, c, SQL_C_SBIGINT, &v, 0, &ind)))
            fail(m_stmt);
        if (ind != SQL_NULL_DATA)
            m_table.setInt64(row, field, v);
        break;
    }
    case FieldKind::Bool: {
        SQLBIGINT v = 0;
        if (!SQL_SUCCEEDED(SQLGetData(m_stmt, c, SQL_C_SBIGINT, &v, 0, &ind)))
            fail(m_stmt);
        // Any nonzero value counts as true.
        if (ind != SQL_NULL_DATA)
            m_table.setValue(row, field, v != 0);
        break;
    }
    case FieldKind::Double: {
        double v = 0;
        if (!SQL_SUCCEEDED(SQLGetData(m_stmt, c, SQL_C_DOUBLE, &v, 0, &ind)))
            fail(m_stmt);
        if (ind != SQL_NULL_DATA)
            m_table.setDouble(row, field, v);
        break;
    }
    case FieldKind::Date:
    case FieldKind::DateTime:
    case FieldKind::Time: {
        SQL_TIMESTAMP_STRUCT t {};
        // Date, time and datetime are all read as a timestamp. Time keeps only the clock part,
        // while the others need a valid date or the cell stays NULL.
        if (!SQL_SUCCEEDED(SQLGetData(m_stmt, c, SQL_C_TYPE_TIMESTAMP, &t, sizeof(t), &ind)))
            fail(m_stmt);
        if (ind == SQL_NULL_DATA)
            break;
        // Converts the nanosecond fraction back to milliseconds: 123456789 ns gives 123 ms.
        const QTime tm(t.hour, t.minute, t.second, int(t.fraction / 1000000u));
        const QDate d(t.year, t.month, t.day);
        if (m_kinds[c - 1] == FieldKind::Time)
            m_table.setValue(row, field, tm);
        else if (d.isValid())
            m_table.setValue(
                row, field, m_kinds[c - 1] == FieldKind::Date ? QVariant(d) : QVariant(WallClock::at(d, tm)));
        break;
    }
    case FieldKind::Text:
    case FieldKind::Memo:
        // A NULL text leaves the cell unset, while an empty one is stored.
        if (readText(c, text))
            m_table.setText(row, field, text);
        break;
    case FieldKind::Blob:
        if (readBytes(c, bytes))
            m_table.setBytes(row, field, bytes);
        break;
    }
}

} // namespace corvel
