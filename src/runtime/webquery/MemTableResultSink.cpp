#include "runtime/webquery/MemTableResultSink.h"

#include "platform/data/MemTable.h"

#include <algorithm>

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
    m_row = -1;
    m_blockEnd = 0;
}

void MemTableResultSink::beginRow()
{
    if (++m_row == m_blockEnd) {
        const int block = std::clamp(m_row, 64, 65536);
        m_row = m_table.appendRows(block);
        m_blockEnd = m_row + block;
    }
}

void MemTableResultSink::setNull(int column)
{
    m_table.setNull(m_row, column + 1);
}

void MemTableResultSink::setInt(int column, qint64 value)
{
    m_table.setInt64(m_row, column + 1, value);
}

void MemTableResultSink::setReal(int column, double value)
{
    m_table.setDouble(m_row, column + 1, value);
}

void MemTableResultSink::setText(int column, QByteArrayView utf8)
{
    m_table.setTextUtf8(m_row, column + 1, utf8.data(), utf8.size());
}

void MemTableResultSink::setDate(int column, QDate value)
{
    m_table.setDateTime(m_row, column + 1, value, QTime(0, 0));
}

void MemTableResultSink::setDateTime(int column, QDate date, QTime time)
{
    // The table keeps the date and the time as given, without a time zone lookup per cell.
    m_table.setDateTime(m_row, column + 1, date, time);
}

void MemTableResultSink::setBytes(int column, QByteArray&& value)
{
    m_table.setBytes(m_row, column + 1, value);
}

} // namespace corvel
