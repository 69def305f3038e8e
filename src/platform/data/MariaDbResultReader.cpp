/*
 * Reads a stored prepared-statement result into a MemTable over the binary protocol. readAll takes
 * the statement's metadata and asks the connector to record each column's longest value. It then
 * stores the whole result client-side, maps each server type to a FieldKind through kindOf, adds a
 * matching table field and binds a ColumnBuffer to it. Each fetched row is appended to the table,
 * and storeCell copies every non-NULL buffer into its cell. The statement must already have been
 * executed; connector errors are raised as DriverError.
 */
#include "platform/data/MariaDbResultReader.h"

#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"
#include "platform/data/DriverError.h"
#include "platform/data/MemTable.h"
#include "platform/data/ResultField.h"

#include <QDateTime>
#include <charconv>
#include <mysql.h>

namespace corvel {

namespace {

// Character-set number that kindOf checks to read a column as Blob rather than as text.
constexpr unsigned int BinaryCharset = 63;

// Landing place for one result column. MYSQL_BIND keeps pointers into these members and into
// bytes, so no buffer may move or be resized between bindColumn and the last fetch; readAll keeps
// them in a vector sized once.
struct ColumnBuffer {
    FieldKind kind = FieldKind::Text;
    bool decimalText = false; // DECIMAL arrives as text and is read into a double
    long long integer = 0;
    double real = 0;
    MYSQL_TIME time {};
    QByteArray bytes;
    unsigned long length = 0;
    my_bool isNull = 0;
    my_bool error = 0;
};

[[noreturn]] void fail(MYSQL_STMT* stmt)
{
    throw DriverError(QString::fromUtf8(mysql_stmt_error(stmt)));
}

// Points the bind at the member that matches the column's kind. All integer kinds land in one
// 64-bit slot with the column's own signedness, and DECIMAL is fetched as text and parsed later.
// Strings and blobs get a buffer one byte longer than max_length, which is only filled once
// store_result has run with the max-length attribute set.
void bindColumn(ColumnBuffer& col, MYSQL_BIND& b, const MYSQL_FIELD& field)
{
    b = MYSQL_BIND {};
    b.is_null = &col.isNull;
    b.length = &col.length;
    b.error = &col.error;
    switch (col.kind) {
    case FieldKind::Int32:
    case FieldKind::Int64:
    case FieldKind::Bool:
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.buffer = &col.integer;
        b.is_unsigned = (field.flags & UNSIGNED_FLAG) ? 1 : 0;
        break;
    case FieldKind::Double:
        if (field.type == MYSQL_TYPE_DECIMAL || field.type == MYSQL_TYPE_NEWDECIMAL) {
            col.decimalText = true;
            col.bytes.resize(static_cast<qsizetype>(field.max_length) + 1);
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = col.bytes.data();
            b.buffer_length = static_cast<unsigned long>(col.bytes.size());
        } else {
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &col.real;
        }
        break;
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
        b.buffer_type = col.kind == FieldKind::Date ? MYSQL_TYPE_DATE
            : col.kind == FieldKind::Time           ? MYSQL_TYPE_TIME
                                                    : MYSQL_TYPE_DATETIME;
        b.buffer = &col.time;
        break;
    case FieldKind::Text:
    case FieldKind::Memo:
    case FieldKind::Blob:
        // max_length is the longest value in the stored result; for a column of empty values it is
        // 0, and the buffer still gets one byte.
        col.bytes.resize(static_cast<qsizetype>(field.max_length) + 1);
        b.buffer_type = col.kind == FieldKind::Blob ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
        b.buffer = col.bytes.data();
        b.buffer_length = static_cast<unsigned long>(col.bytes.size());
        break;
    }
}

// Copies one fetched value into its table cell; readAll never calls it for NULLs.
void storeCell(MemTable& table, int row, int field, const ColumnBuffer& col)
{
    switch (col.kind) {
    case FieldKind::Int32:
    case FieldKind::Int64:
    case FieldKind::Bool:
        table.setInt64(row, field, col.integer);
        break;
    case FieldKind::Double:
        if (col.decimalText) {
            double d = 0;
            // Parses only the length bytes the server wrote; text that does not parse leaves d at
            // 0.
            std::from_chars(col.bytes.constData(), col.bytes.constData() + col.length, d);
            table.setDouble(row, field, d);
        } else {
            table.setDouble(row, field, col.real);
        }
        break;
    case FieldKind::Date:
    case FieldKind::DateTime:
    case FieldKind::Time: {
        const MYSQL_TIME& t = col.time;
        // second_part is in microseconds: 123456 becomes 123 ms.
        const QTime tm(int(t.hour), int(t.minute), int(t.second), int(t.second_part / 1000));
        if (col.kind == FieldKind::Time) {
            table.setValue(row, field, tm);
            break;
        }
        const QDate d(int(t.year), int(t.month), int(t.day));
        if (!d.isValid())
            break; // the zero date reads as NULL
        // Date keeps only the day; DateTime combines it with the time part.
        table.setValue(
            row, field, col.kind == FieldKind::Date ? QVariant(d) : QVariant(WallClock::at(d, tm)));
        break;
    }
    case FieldKind::Text:
    case FieldKind::Memo:
        table.setText(row, field, QString::fromUtf8(col.bytes.constData(), qsizetype(col.length)));
        break;
    case FieldKind::Blob:
        // A zero-length blob is stored as QByteArray(""), which is empty but not null, so it stays
        // distinct from a NULL cell.
        table.setBytes(row, field,
            col.length ? QByteArray(col.bytes.constData(), qsizetype(col.length)) : QByteArray(""));
        break;
    }
}

} // namespace

// Maps a server field to a table kind and writes a character size for plain text, 0 for every
// other kind. All integer types, YEAR and BIT widen to Int64, and DECIMAL becomes Double; TEXT
// types become Memo unless their charset is binary.
FieldKind MariaDbResultReader::kindOf(const MYSQL_FIELD& f, int* size)
{
    *size = 0;
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
    case MYSQL_TYPE_BIT:
        return FieldKind::Int64;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return FieldKind::Double;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return FieldKind::Date;
    case MYSQL_TYPE_TIME:
        return FieldKind::Time;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return FieldKind::DateTime;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_GEOMETRY:
        // TEXT columns are blobs with a character set
        return f.charsetnr == BinaryCharset ? FieldKind::Blob : FieldKind::Memo;
    default:
        if (f.charsetnr == BinaryCharset && (f.type == MYSQL_TYPE_STRING || f.type == MYSQL_TYPE_VAR_STRING))
            return FieldKind::Blob;
        // Lengths come in bytes of the connection's utf8mb4, four per character.
        *size = static_cast<int>((f.length + 3) / 4);
        return FieldKind::Text;
    }
}

MariaDbResultReader::MariaDbResultReader(MYSQL_STMT* stmt, MemTable& into)
    : m_stmt(stmt)
    , m_table(into)
{
}

// Steps run in the order the connector needs: metadata, max-length attribute, store, bind, then
// fetch.
void MariaDbResultReader::readAll()
{
    MYSQL_RES* meta = mysql_stmt_result_metadata(m_stmt);
    if (!meta) {
        m_table.open(); // a statement without rows
        return;
    }
    // Frees the metadata on every exit, including the throws from fail below.
    struct MetaGuard {
        MYSQL_RES* r;
        ~MetaGuard() { mysql_free_result(r); }
    } metaGuard { meta };

    // Must be set before mysql_stmt_store_result, which then fills the max_length that bindColumn
    // sizes its buffers from.
    my_bool updateMax = 1;
    mysql_stmt_attr_set(m_stmt, STMT_ATTR_UPDATE_MAX_LENGTH, &updateMax);
    if (mysql_stmt_store_result(m_stmt) != 0)
        fail(m_stmt);

    const unsigned int n = mysql_num_fields(meta);
    MYSQL_FIELD* fields = mysql_fetch_fields(meta);
    std::vector<ColumnBuffer> cols(n);
    std::vector<MYSQL_BIND> binds(n);
    for (unsigned int c = 0; c < n; ++c) {
        int size = 0;
        ColumnBuffer& col = cols[c];
        col.kind = kindOf(fields[c], &size);
        ResultField::add(m_table, QString::fromUtf8(fields[c].name), col.kind, size);
        bindColumn(col, binds[c], fields[c]);
    }
    // With zero columns, binding is skipped and rows are appended with no cells.
    if (n > 0 && mysql_stmt_bind_result(m_stmt, binds.data()) != 0)
        fail(m_stmt);

    m_table.open();
    // The row count is only known here because the result was stored above.
    m_table.reserveRows(static_cast<int>(mysql_stmt_num_rows(m_stmt)));
    int rc;
    // A row reported as MYSQL_DATA_TRUNCATED is still stored; the loop ends on MYSQL_NO_DATA or on
    // an error.
    while ((rc = mysql_stmt_fetch(m_stmt)) == 0 || rc == MYSQL_DATA_TRUNCATED) {
        const int row = m_table.appendRow();
        for (unsigned int c = 0; c < n; ++c) {
            const ColumnBuffer& col = cols[c];
            if (col.isNull)
                continue;
            // Result column c is table field c + 1, because table fields number from 1 after the
            // row-id field, which has no column.
            storeCell(m_table, row, int(c) + 1, col);
        }
    }
    // A return of 1 is a fetch error, raised after the rows fetched so far have already been
    // appended.
    if (rc == 1)
        fail(m_stmt);
}

} // namespace corvel
