#include "platform/data/SqliteColumnReader.h"

#include "platform/data/FieldValueCodec.h"
#include "platform/data/MemTable.h"
#include "platform/data/MemTableColumn.h"
#include "platform/data/ResultField.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <sqlite3.h>

namespace corvel {

namespace {

FieldKind kindOfStorage(int type)
{
    switch (type) {
    case SQLITE_INTEGER:
        return FieldKind::Int64;
    case SQLITE_FLOAT:
        return FieldKind::Double;
    case SQLITE_BLOB:
        return FieldKind::Blob;
    default:
        return FieldKind::Memo;
    }
}

int digits(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// "yyyy-MM-dd", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss" and ".zzz" (or "T" between date and
// time), read by hand: a parse per date cell must not cost more than the row. False when the
// text is no such date.
bool parseDateTime(const char* p, int len, QDate& date, QTime& time)
{
    if (len < 10 || p[4] != '-' || p[7] != '-')
        return false;
    date = QDate(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
    if (!date.isValid())
        return false;
    time = QTime(0, 0);
    if (len == 10)
        return true;
    if (len < 16 || (p[10] != ' ' && p[10] != 'T') || p[13] != ':')
        return false;
    const int h = digits(p + 11, 2), m = digits(p + 14, 2);
    int sec = 0, ms = 0;
    if (len >= 19) {
        if (p[16] != ':')
            return false;
        sec = digits(p + 17, 2);
        if (len >= 21 && p[19] == '.') {
            const int n = std::min(len - 20, 3);
            ms = digits(p + 20, n);
            for (int i = n; i < 3; ++i)
                ms *= 10;
        }
    }
    time = QTime(h, m, sec, ms);
    return time.isValid();
}

} // namespace

FieldKind SqliteColumnReader::kindOfDeclaredType(const QString& declType, int* size)
{
    *size = 0;
    const QString t = declType.toUpper();
    if (t.contains(QLatin1String("INT")))
        return FieldKind::Int64;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT"))
        || t.contains(QLatin1String("CLOB"))) {
        static const QRegularExpression sized(QStringLiteral("\\(\\s*(\\d+)"));
        const auto m = sized.match(t);
        if (m.hasMatch()) {
            *size = m.captured(1).toInt();
            return FieldKind::Text;
        }
        return t.contains(QLatin1String("CHAR")) ? FieldKind::Text : FieldKind::Memo;
    }
    if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("BINARY")))
        return FieldKind::Blob;
    if (t.contains(QLatin1String("DATETIME")) || t.contains(QLatin1String("TIMESTAMP")))
        return FieldKind::DateTime;
    if (t.contains(QLatin1String("DATE")))
        return FieldKind::Date;
    if (t.contains(QLatin1String("TIME")))
        return FieldKind::Time;
    if (t.contains(QLatin1String("BOOL")))
        return FieldKind::Bool;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA"))
        || t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("NUM"))
        || t.contains(QLatin1String("DEC")) || t.contains(QLatin1String("MONEY")))
        return FieldKind::Double;
    return FieldKind::Memo;
}

SqliteColumnReader::SqliteColumnReader(sqlite3_stmt* stmt, MemTable& into, bool hasFirstRow)
    : m_stmt(stmt)
    , m_table(into)
{
    const int n = sqlite3_column_count(stmt);
    m_kinds.reserve(n);
    for (int c = 0; c < n; ++c) {
        const char* decl = sqlite3_column_decltype(stmt, c);
        int size = 0;
        FieldKind kind = FieldKind::Memo;
        if (decl && *decl)
            kind = kindOfDeclaredType(QString::fromUtf8(decl), &size);
        else if (hasFirstRow && sqlite3_column_type(stmt, c) != SQLITE_NULL)
            kind = kindOfStorage(sqlite3_column_type(stmt, c));
        m_kinds.push_back(kind);
        ResultField::add(m_table, QString::fromUtf8(sqlite3_column_name(stmt, c)), kind, size);
    }
    for (int c = 0; c < n; ++c)
        m_columns.push_back(m_table.loadColumn(c + 1));
}

SqliteColumnReader::~SqliteColumnReader()
{
    finish();
}

void SqliteColumnReader::finish()
{
    if (m_row < m_blockEnd)
        m_table.truncateRows(m_row);
    m_blockEnd = m_row;
}

void SqliteColumnReader::readRow()
{
    if (m_row == m_blockEnd) {
        // Rows come in blocks that grow with the result: a small result wastes little.
        const int block = std::clamp(m_row, 64, 65536);
        m_row = m_table.appendRows(block);
        m_blockEnd = m_row + block;
    }
    const int row = m_row++;
    const int n = int(m_kinds.size());
    for (int c = 0; c < n; ++c) {
        const int type = sqlite3_column_type(m_stmt, c);
        if (type == SQLITE_NULL)
            continue;
        if (!(m_columns[std::size_t(c)] && readIntoColumn(row, c, type)))
            readIntoTable(row, c, type);
    }
}

bool SqliteColumnReader::readIntoColumn(int row, int c, int type)
{
    MemTableColumn& column = *m_columns[std::size_t(c)];
    switch (column.kind()) {
    case FieldKind::Int64:
        if (m_kinds[std::size_t(c)] != FieldKind::Int64 || (type != SQLITE_INTEGER && type != SQLITE_FLOAT))
            return false;
        column.setInt(row, sqlite3_column_int64(m_stmt, c));
        return true;
    case FieldKind::Text:
    case FieldKind::Memo:
        if (m_kinds[std::size_t(c)] != FieldKind::Text && m_kinds[std::size_t(c)] != FieldKind::Memo)
            return false;
        column.setTextUtf8(row, reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c)),
            sqlite3_column_bytes(m_stmt, c));
        return true;
    case FieldKind::Blob: {
        if (m_kinds[std::size_t(c)] != FieldKind::Blob)
            return false;
        // Straight from the statement's buffer: no temporary per cell.
        const char* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, c));
        column.setBytes(row, QByteArrayView(p, sqlite3_column_bytes(m_stmt, c)));
        return true;
    }
    case FieldKind::Date:
    case FieldKind::DateTime: {
        if (m_kinds[std::size_t(c)] != column.kind())
            return false;
        QDate date;
        QTime time;
        if (parseDateTime(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c)),
                sqlite3_column_bytes(m_stmt, c), date, time))
            FieldValueCodec::writeDateTime(column, row, date, time);
        return true;
    }
    default:
        return false;
    }
}

void SqliteColumnReader::readIntoTable(int row, int c, int type)
{
    const int field = c + 1;
    switch (m_kinds[std::size_t(c)]) {
    case FieldKind::Bool:
        m_table.setValue(row, field, sqlite3_column_int64(m_stmt, c) != 0);
        break;
    case FieldKind::Int32:
    case FieldKind::Int64:
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
            m_table.setInt64(row, field, sqlite3_column_int64(m_stmt, c));
        else
            m_table.setValue(row, field,
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c)),
                    sqlite3_column_bytes(m_stmt, c)));
        break;
    case FieldKind::Double:
        m_table.setDouble(row, field, sqlite3_column_double(m_stmt, c));
        break;
    case FieldKind::Blob: {
        const void* p = sqlite3_column_blob(m_stmt, c);
        const int len = sqlite3_column_bytes(m_stmt, c);
        m_table.setBytes(row, field, len > 0 ? QByteArray(static_cast<const char*>(p), len) : QByteArray(""));
        break;
    }
    case FieldKind::Date:
    case FieldKind::DateTime:
    case FieldKind::Time: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
        const int len = sqlite3_column_bytes(m_stmt, c);
        if (m_kinds[std::size_t(c)] == FieldKind::Time) {
            const QTime tm = QTime::fromString(QString::fromUtf8(p, len), Qt::ISODateWithMs);
            if (tm.isValid())
                m_table.setDateTime(row, field, QDate(), tm);
            break;
        }
        QDate date;
        QTime time;
        if (parseDateTime(p, len, date, time))
            m_table.setDateTime(row, field, date, time);
        break;
    }
    case FieldKind::Text:
    case FieldKind::Memo: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
        m_table.setTextUtf8(row, field, p, sqlite3_column_bytes(m_stmt, c));
        break;
    }
    }
}

} // namespace corvel
