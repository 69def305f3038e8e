#include "platform/data/MemTableColumn.h"

namespace corvel {

namespace {

template <typename V> void eraseAt(V& v, int row)
{
    v.erase(v.begin() + row);
}

} // namespace

MemTableColumn::MemTableColumn(const FieldDef& def)
    : m_def(def)
    , m_storage(storageFor(def.kind))
{
}

MemTableColumn::Storage MemTableColumn::storageFor(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Int32:
    case FieldKind::Date:
    case FieldKind::Time:
        return Storage::I32;
    case FieldKind::Int64:
    case FieldKind::DateTime:
        return Storage::I64;
    case FieldKind::Bool:
        return Storage::U8;
    case FieldKind::Double:
        return Storage::F64;
    case FieldKind::Text:
    case FieldKind::Memo:
        return Storage::Text;
    case FieldKind::Blob:
        return Storage::Bytes;
    }
    return Storage::Text;
}

bool MemTableColumn::isIntegerBacked() const
{
    return m_storage == Storage::I32 || m_storage == Storage::I64 || m_storage == Storage::U8;
}

void MemTableColumn::resize(int rows)
{
    m_present.resize(rows);
    switch (m_storage) {
    case Storage::I32:
        m_i32.resize(std::size_t(rows), 0);
        break;
    case Storage::I64:
        m_i64.resize(std::size_t(rows), 0);
        break;
    case Storage::U8:
        m_u8.resize(std::size_t(rows), 0);
        break;
    case Storage::F64:
        m_doubles.resize(std::size_t(rows), 0.0);
        break;
    case Storage::Text:
        m_text.resize(rows);
        break;
    case Storage::Bytes:
        m_bytes.resize(rows);
        break;
    }
}

void MemTableColumn::reserve(int rows)
{
    m_present.reserve(rows);
    switch (m_storage) {
    case Storage::I32:
        m_i32.reserve(std::size_t(rows));
        break;
    case Storage::I64:
        m_i64.reserve(std::size_t(rows));
        break;
    case Storage::U8:
        m_u8.reserve(std::size_t(rows));
        break;
    case Storage::F64:
        m_doubles.reserve(std::size_t(rows));
        break;
    case Storage::Text:
        m_text.reserve(rows);
        break;
    case Storage::Bytes:
        m_bytes.reserve(rows);
        break;
    }
}

void MemTableColumn::clear()
{
    m_present.clear();
    m_i32 = {};
    m_i64 = {};
    m_u8 = {};
    m_doubles = {};
    m_text.clear();
    m_bytes.clear();
}

void MemTableColumn::erase(int row)
{
    m_present.erase(row);
    switch (m_storage) {
    case Storage::I32:
        eraseAt(m_i32, row);
        break;
    case Storage::I64:
        eraseAt(m_i64, row);
        break;
    case Storage::U8:
        eraseAt(m_u8, row);
        break;
    case Storage::F64:
        eraseAt(m_doubles, row);
        break;
    case Storage::Text:
        m_text.erase(row);
        break;
    case Storage::Bytes:
        m_bytes.erase(row);
        break;
    }
}

void MemTableColumn::setNull(int row)
{
    m_present.set(row, false);
    // Variable cells give their span back so garbage stays accounted for.
    if (m_storage == Storage::Text)
        m_text.set(row, nullptr, 0);
    else if (m_storage == Storage::Bytes)
        m_bytes.set(row, nullptr, 0);
}

qint64 MemTableColumn::intAt(int row) const
{
    switch (m_storage) {
    case Storage::I32:
        return m_i32[std::size_t(row)];
    case Storage::I64:
        return m_i64[std::size_t(row)];
    case Storage::U8:
        return m_u8[std::size_t(row)];
    case Storage::F64:
        return qint64(m_doubles[std::size_t(row)]);
    default:
        return 0;
    }
}

void MemTableColumn::setInt(int row, qint64 v)
{
    switch (m_storage) {
    case Storage::I32:
        m_i32[std::size_t(row)] = qint32(v);
        break;
    case Storage::I64:
        m_i64[std::size_t(row)] = v;
        break;
    case Storage::U8:
        m_u8[std::size_t(row)] = v != 0;
        break;
    case Storage::F64:
        m_doubles[std::size_t(row)] = double(v);
        break;
    default:
        return;
    }
    m_present.set(row, true);
}

void MemTableColumn::setDouble(int row, double v)
{
    if (m_storage != Storage::F64)
        return;
    m_doubles[std::size_t(row)] = v;
    m_present.set(row, true);
}

QStringView MemTableColumn::textAt(int row) const
{
    if (m_storage != Storage::Text)
        return {};
    return QStringView(m_text.data(row), qsizetype(m_text.length(row)));
}

void MemTableColumn::setText(int row, QStringView v)
{
    if (m_storage != Storage::Text)
        return;
    if (m_def.kind == FieldKind::Text && m_def.size > 0 && v.size() > m_def.size)
        v = v.first(m_def.size);
    m_text.set(row, v.utf16(), std::size_t(v.size()));
    m_present.set(row, true);
}

QByteArray MemTableColumn::bytesAt(int row) const
{
    if (m_storage != Storage::Bytes)
        return {};
    return QByteArray(m_bytes.data(row), qsizetype(m_bytes.length(row)));
}

void MemTableColumn::setBytes(int row, const QByteArray& v)
{
    if (m_storage != Storage::Bytes)
        return;
    m_bytes.set(row, v.constData(), std::size_t(v.size()));
    m_present.set(row, true);
}

void MemTableColumn::copyCell(int row, const MemTableColumn& from, int fromRow)
{
    if (from.isNull(fromRow)) {
        setNull(row);
        return;
    }
    switch (m_storage) {
    case Storage::I32:
    case Storage::I64:
    case Storage::U8:
        setInt(row, from.intAt(fromRow));
        break;
    case Storage::F64:
        setDouble(row, from.doubleAt(fromRow));
        break;
    case Storage::Text:
        setText(row, from.textAt(fromRow));
        break;
    case Storage::Bytes:
        setBytes(row, from.bytesAt(fromRow));
        break;
    }
}

qint64 MemTableColumn::bytesUsed() const
{
    return m_present.bytesUsed() + qint64(m_i32.capacity() * sizeof(qint32))
        + qint64(m_i64.capacity() * sizeof(qint64)) + qint64(m_u8.capacity())
        + qint64(m_doubles.capacity() * sizeof(double)) + m_text.bytesUsed() + m_bytes.bytesUsed();
}

} // namespace corvel
