#include "platform/data/SqliteColumnReader.h"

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

constexpr qint64 MsPerDay = 86400000;

// A date, or a date and a time, as the columns store them.
struct WallClock {
    qint64 julianDay = 0;
    int msOfDay = 0;
};

bool validDate(int y, int m, int d)
{
    static constexpr int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (y < 1 || m < 1 || m > 12 || d < 1)
        return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

// The Gregorian calendar's day number, as QDate counts it, for a valid date of year 1 or later.
qint64 julianDay(int y, int m, int d)
{
    const int a = m < 3 ? 1 : 0;
    const qint64 years = qint64(y) + 4800 - a;
    const int months = m + 12 * a - 3;
    return d + (153 * months + 2) / 5 + 365 * years + years / 4 - years / 100 + years / 400 - 32045;
}

// "yyyy-MM-dd", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss" and ".zzz" (or "T" between date and
// time), read by hand: a parse per date cell must not cost more than the row. False when the
// text is no such date.
bool parseDateTime(const char* p, int len, WallClock& out)
{
    if (len < 10 || p[4] != '-' || p[7] != '-')
        return false;
    const int y = digits(p, 4), mo = digits(p + 5, 2), d = digits(p + 8, 2);
    if (!validDate(y, mo, d))
        return false;
    out.julianDay = julianDay(y, mo, d);
    out.msOfDay = 0;
    if (len == 10)
        return true;
    if (len < 16 || (p[10] != ' ' && p[10] != 'T') || p[13] != ':')
        return false;
    const int h = digits(p + 11, 2), mi = digits(p + 14, 2);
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
    // digits() gives -1 for what is no number
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec > 59 || ms < 0)
        return false;
    out.msOfDay = ((h * 60 + mi) * 60 + sec) * 1000 + ms;
    return true;
}

// How the cells of one result column reach the table, decided once per query.
enum class Route : quint8 { Integer, Real, Text, Blob, Date, DateTime, Table };

Route routeOf(FieldKind declared, const MemTableColumn* column)
{
    if (!column)
        return Route::Table;
    const FieldKind kind = column->kind();
    switch (kind) {
    case FieldKind::Int64:
        return declared == kind ? Route::Integer : Route::Table;
    case FieldKind::Double:
        return declared == kind ? Route::Real : Route::Table;
    case FieldKind::Text:
    case FieldKind::Memo:
        return declared == FieldKind::Text || declared == FieldKind::Memo ? Route::Text : Route::Table;
    case FieldKind::Blob:
        return declared == kind ? Route::Blob : Route::Table;
    case FieldKind::Date:
        return declared == kind ? Route::Date : Route::Table;
    case FieldKind::DateTime:
        return declared == kind ? Route::DateTime : Route::Table;
    default:
        return Route::Table;
    }
}

// The cell's text. The handle belongs to one thread, so the statement's own value is read in
// place, with no lock to take.
const char* textOf(sqlite3_value* v)
{
    return reinterpret_cast<const char*>(sqlite3_value_text(v));
}

// The common kinds straight into the column's storage; false when the cell needs the table's
// conversions.
bool readIntoColumn(int row, Route route, MemTableColumn& column, sqlite3_value* value, int type)
{
    switch (route) {
    case Route::Integer:
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
            return false;
        column.setInt(row, sqlite3_value_int64(value));
        return true;
    case Route::Real:
        column.setDouble(row, sqlite3_value_double(value));
        return true;
    case Route::Text: {
        const char* text = textOf(value);
        column.setTextUtf8(row, text, sqlite3_value_bytes(value));
        return true;
    }
    case Route::Blob: {
        // Straight from the statement's buffer: no temporary per cell.
        const char* bytes = static_cast<const char*>(sqlite3_value_blob(value));
        column.setBytes(row, QByteArrayView(bytes, sqlite3_value_bytes(value)));
        return true;
    }
    case Route::Date:
    case Route::DateTime: {
        const char* text = textOf(value);
        WallClock at;
        if (parseDateTime(text, sqlite3_value_bytes(value), at))
            column.setInt(row, route == Route::Date ? at.julianDay : at.julianDay * MsPerDay + at.msOfDay);
        return true;
    }
    case Route::Table:
        break;
    }
    return false;
}

} // namespace

struct SqliteColumnReader::Target {
    Route route;
    MemTableColumn* column; // not owned; null when the cells go through the table
};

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
    for (int c = 0; c < n; ++c) {
        MemTableColumn* column = m_table.loadColumn(c + 1);
        const Route route = routeOf(m_kinds[std::size_t(c)], column);
        m_targets.push_back({ route, route == Route::Table ? nullptr : column });
    }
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

void SqliteColumnReader::appendBlock()
{
    // Rows come in blocks that grow with the result: a small result wastes little.
    const int block = std::clamp(m_row, 64, 65536);
    m_row = m_table.appendRows(block);
    m_blockEnd = m_row + block;
}

void SqliteColumnReader::readRow()
{
    if (m_row == m_blockEnd)
        appendBlock();
    const int row = m_row++;
    const int n = int(m_targets.size());
    for (int c = 0; c < n; ++c) {
        // One value per cell, asked for its type and its contents.
        sqlite3_value* value = sqlite3_column_value(m_stmt, c);
        const int type = sqlite3_value_type(value);
        const Target& target = m_targets[std::size_t(c)];
        if (type != SQLITE_NULL
            && !(target.column && readIntoColumn(row, target.route, *target.column, value, type)))
            readIntoTable(row, c, type);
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
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            m_table.setInt64(row, field, sqlite3_column_int64(m_stmt, c));
        } else {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
            m_table.setValue(row, field, QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, c)));
        }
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
        WallClock at;
        if (parseDateTime(p, len, at))
            m_table.setDateTime(
                row, field, QDate::fromJulianDay(at.julianDay), QTime::fromMSecsSinceStartOfDay(at.msOfDay));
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
