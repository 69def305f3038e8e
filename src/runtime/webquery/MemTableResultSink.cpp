#include "runtime/webquery/MemTableResultSink.h"

#include "platform/data/FieldValueCodec.h"
#include "platform/data/MemTable.h"
#include "platform/data/MemTableColumn.h"

#include <algorithm>
#include <limits>
#include <new>

namespace corvel {

namespace {

FieldKind kindOf(ResultType type)
{
    switch (type) {
    case ResultType::Int:
        return FieldKind::Int64;
    case ResultType::Real:
        return FieldKind::Double;
    case ResultType::Date:
        return FieldKind::Date;
    case ResultType::DateTime:
        return FieldKind::DateTime;
    case ResultType::Blob:
        return FieldKind::Blob;
    case ResultType::String:
    case ResultType::Other:
        break;
    }
    return FieldKind::Text;
}

constexpr qint64 MsPerDay = 86400000;
constexpr qint64 MaxDay = std::numeric_limits<qint64>::max() / MsPerDay - 1;

} // namespace

MemTableResultSink::~MemTableResultSink()
{
    endOfText();
}

void MemTableResultSink::endOfText()
{
    if (m_row + 1 < m_blockEnd)
        m_table.truncateRows(m_row + 1);
    m_blockEnd = m_row + 1;
}

void MemTableResultSink::status(const ResultStatus& s)
{
    if (m_onStatus)
        m_onStatus(s);
}

void MemTableResultSink::columns(const ResultColumns& columns)
{
    m_table.close();
    m_table.removeFields();
    for (const ResultColumn& c : columns) {
        FieldDef def;
        def.name = c.name;
        def.label = c.name;
        def.kind = kindOf(c.type);
        def.size = 0;
        def.visible = true;
        m_table.addField(def);
    }
    m_table.open();
    m_cells.clear();
    for (int field = 1; field < m_table.fieldCount(); ++field)
        m_cells.push_back(m_table.loadColumn(field));
    m_row = -1;
    m_blockEnd = 0;
    m_reserved = 0;
}

void MemTableResultSink::rowsAhead(qint64 rows)
{
    // A little beyond the estimate, so that the columns grow once instead of by doubling.
    const qint64 wanted = m_blockEnd + rows + rows / 8;
    if (wanted <= m_reserved || wanted > std::numeric_limits<int>::max() / 2)
        return;
    try {
        m_table.reserveRows(int(wanted));
        m_reserved = int(wanted);
    } catch (const std::bad_alloc&) {
        // Only a hint: the rows still fit as they come.
    }
}

void MemTableResultSink::beginRow()
{
    if (++m_row == m_blockEnd) {
        int block = std::clamp(m_row, 64, 65536);
        if (m_reserved - m_row >= 64)
            block = std::min(block, m_reserved - m_row); // stay inside the reserved room
        m_row = m_table.appendRows(block);
        m_blockEnd = m_row + block;
    }
}

// While a filter is on, the table has no columns to lend and every cell takes the checked path
// that keeps the filter's view current.
void MemTableResultSink::setNull(int column)
{
    if (MemTableColumn* cells = m_cells[std::size_t(column)])
        cells->setNull(m_row);
    else
        m_table.setNull(m_row, column + 1);
}

void MemTableResultSink::setInt(int column, qint64 value)
{
    if (MemTableColumn* cells = m_cells[std::size_t(column)])
        cells->setInt(m_row, value);
    else
        m_table.setInt64(m_row, column + 1, value);
}

void MemTableResultSink::setReal(int column, double value)
{
    if (MemTableColumn* cells = m_cells[std::size_t(column)])
        cells->setDouble(m_row, value);
    else
        m_table.setDouble(m_row, column + 1, value);
}

void MemTableResultSink::setText(int column, QByteArrayView utf8)
{
    if (MemTableColumn* cells = m_cells[std::size_t(column)])
        cells->setTextUtf8(m_row, utf8.data(), utf8.size());
    else
        m_table.setTextUtf8(m_row, column + 1, utf8.data(), utf8.size());
}

void MemTableResultSink::setDate(int column, QDate value)
{
    setDateTime(column, value, QTime(0, 0));
}

// Stamps are stored as the column holds them (a Julian day, or a date-time's milliseconds from
// the Julian epoch): the table keeps the date and the time as given, without a time zone.
void MemTableResultSink::setDateTime(int column, QDate date, QTime time)
{
    MemTableColumn* cells = m_cells[std::size_t(column)];
    if (!cells) {
        m_table.setDateTime(m_row, column + 1, date, time);
        return;
    }
    const qint64 day = date.toJulianDay();
    if (!date.isValid() || !time.isValid() || day <= -MaxDay || day >= MaxDay)
        FieldValueCodec::writeDateTime(*cells, m_row, date, time); // NULL, or the range error
    else if (cells->kind() == FieldKind::Date)
        cells->setInt(m_row, day);
    else
        cells->setInt(m_row, day * MsPerDay + time.msecsSinceStartOfDay());
}

void MemTableResultSink::setBytes(int column, QByteArray&& value)
{
    if (MemTableColumn* cells = m_cells[std::size_t(column)])
        cells->setBytes(m_row, value);
    else
        m_table.setBytes(m_row, column + 1, value);
}

} // namespace corvel
