#include "platform/data/SqliteColumnReader.h"

#include "platform/data/MemTable.h"
#include "platform/data/MemTableColumn.h"
#include "platform/data/ResultField.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <climits>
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

constexpr qint64 MsPerDay = 86400000;
// The most rows appended to the table at once.
constexpr int LargestAppend = 65536;
// How many rows before such an append the columns start to be given room for it, one column
// per block: at least as many blocks as there are columns (up to 1024 columns).
constexpr int GrowWindow = int(SqliteRowBlock::MaxCells);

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

// What a column of the declared kind needs from the statement.
SqliteFetch fetchOf(FieldKind declared)
{
    switch (declared) {
    case FieldKind::Bool:
        return SqliteFetch::Integer;
    case FieldKind::Int32:
    case FieldKind::Int64:
        return SqliteFetch::IntegerOrText;
    case FieldKind::Double:
        return SqliteFetch::Real;
    case FieldKind::Blob:
        return SqliteFetch::Blob;
    default:
        return SqliteFetch::Text;
    }
}

using Cell = SqliteRowBlock::Cell;

// The common kinds straight into the column's storage; false when the cell needs the table's
// conversions.
bool storeInColumn(int row, Route route, MemTableColumn& column, const Cell& cell,
    const SqliteRowBlock& block, SqliteDateReader& dates)
{
    switch (route) {
    case Route::Integer:
        if (cell.type != SQLITE_INTEGER && cell.type != SQLITE_FLOAT)
            return false;
        column.setInt(row, cell.integer);
        return true;
    case Route::Real:
        column.setDouble(row, cell.real);
        return true;
    case Route::Text:
        column.setTextUtf8(row, block.bytes(cell), cell.size);
        return true;
    case Route::Blob:
        column.setBytes(row, QByteArrayView(block.bytes(cell), cell.size));
        return true;
    case Route::Date:
    case Route::DateTime: {
        SqliteDateReader::Reading at;
        if (dates.read(block.bytes(cell), cell.size, at))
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
    : m_table(into)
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
        m_fetches.push_back(fetchOf(kind));
        ResultField::add(m_table, QString::fromUtf8(sqlite3_column_name(stmt, c)), kind, size);
    }
    for (int c = 0; c < n; ++c) {
        MemTableColumn* column = m_table.loadColumn(c + 1);
        const Route route = routeOf(m_kinds[std::size_t(c)], column);
        m_targets.push_back({ route, route == Route::Table ? nullptr : column });
        m_columns.push_back(column);
    }
    if (std::find(m_columns.begin(), m_columns.end(), nullptr) != m_columns.end())
        m_columns.clear();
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

void SqliteColumnReader::appendRows()
{
    // Rows come in blocks that grow with the result: a small result wastes little.
    const int block = std::clamp(m_row, 64, LargestAppend);
    m_row = m_table.appendRows(block);
    m_blockEnd = m_row + block;
    m_growing = 0;
}

// A large result's next append, when it outgrows the columns, would move every column to
// larger storage at once, holding up the storing for longer than the blocks in flight let the
// stepping go on. In the last rows before it, each block stored first moves one column to the
// room that append would give it, so the append finds room. A result that ends within those
// rows keeps room it does not use, as one that went on past the append would.
void SqliteColumnReader::growAhead()
{
    if (m_blockEnd < LargestAppend || m_blockEnd - m_row > GrowWindow)
        return;
    const qint64 next = qint64(m_blockEnd) + LargestAppend;
    while (m_growing < m_columns.size()) {
        MemTableColumn& column = *m_columns[m_growing++];
        if (column.capacity() < next) {
            column.reserve(int(std::min<qint64>(std::max(2 * qint64(m_blockEnd), next), INT_MAX)));
            return;
        }
    }
}

void SqliteColumnReader::store(const SqliteRowBlock& block)
{
    growAhead();
    const int n = int(m_targets.size());
    for (int r = 0; r < block.rows(); ++r) {
        if (m_row == m_blockEnd)
            appendRows();
        const int row = m_row++;
        const Cell* cells = block.row(r);
        for (int c = 0; c < n; ++c) {
            const Cell& cell = cells[c];
            const Target& target = m_targets[std::size_t(c)];
            if (cell.type == SQLITE_NULL)
                continue;
            if (!(target.column && storeInColumn(row, target.route, *target.column, cell, block, m_dates)))
                storeThroughTable(row, c, cell, block);
        }
    }
}

void SqliteColumnReader::storeThroughTable(int row, int c, const Cell& cell, const SqliteRowBlock& block)
{
    const int field = c + 1;
    switch (m_kinds[std::size_t(c)]) {
    case FieldKind::Bool:
        m_table.setValue(row, field, cell.integer != 0);
        break;
    case FieldKind::Int32:
    case FieldKind::Int64:
        if (cell.type == SQLITE_INTEGER || cell.type == SQLITE_FLOAT)
            m_table.setInt64(row, field, cell.integer);
        else
            m_table.setValue(row, field, QString::fromUtf8(block.bytes(cell), cell.size));
        break;
    case FieldKind::Double:
        m_table.setDouble(row, field, cell.real);
        break;
    case FieldKind::Blob:
        m_table.setBytes(
            row, field, cell.size > 0 ? QByteArray(block.bytes(cell), cell.size) : QByteArray(""));
        break;
    case FieldKind::Time:
    case FieldKind::Date:
    case FieldKind::DateTime: {
        SqliteDateReader::Reading at;
        if (m_dates.read(block.bytes(cell), cell.size, at))
            m_table.setDateTime(
                row, field, QDate::fromJulianDay(at.julianDay), QTime::fromMSecsSinceStartOfDay(at.msOfDay));
        break;
    }
    case FieldKind::Text:
    case FieldKind::Memo:
        m_table.setTextUtf8(row, field, block.bytes(cell), cell.size);
        break;
    }
}

} // namespace corvel
