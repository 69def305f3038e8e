#pragma once

#include "platform/data/FieldDef.h"
#include "platform/data/NullBitmap.h"
#include "platform/data/VarCellBuffer.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

namespace corvel {

// The cells of one MemTable field, stored compactly by the field's kind:
//   Int32 / Date (Julian day) / Time (ms since midnight)  -> 32-bit integers
//   Int64 / DateTime (Julian day * 86400000 + ms of day)  -> 64-bit integers
//   Bool -> bytes; Double -> doubles; Text / Memo -> one UTF-16 buffer; Blob -> one byte buffer
// plus a bitmap of which rows hold a value. No conversion happens here: callers store the raw
// representation that matches the kind.
class MemTableColumn {
public:
    explicit MemTableColumn(const FieldDef& def);

    FieldDef& def() { return m_def; }
    const FieldDef& def() const { return m_def; }
    FieldKind kind() const { return m_def.kind; }

    int rows() const { return m_present.size(); }
    void resize(int rows);
    void reserve(int rows);
    // Rows the column takes before its storage grows.
    int capacity() const;
    void clear();
    void erase(int row);

    bool isNull(int row) const { return !m_present.has(row); }
    // For loops over many rows that skip NULLs a word of rows at a time.
    const NullBitmap& presence() const { return m_present; }
    void setNull(int row);

    // Integer-backed kinds (Int32, Int64, Bool, Date, Time, DateTime).
    qint64 intAt(int row) const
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
    void setInt(int row, qint64 v);
    double doubleAt(int row) const
    {
        return m_storage == Storage::F64 ? m_doubles[std::size_t(row)] : double(intAt(row));
    }
    void setDouble(int row, double v);
    QStringView textAt(int row) const
    {
        return m_storage == Storage::Text ? QStringView(m_text.data(row), qsizetype(m_text.length(row)))
                                          : QStringView();
    }
    // Cuts the text to the field's size when the kind is Text and a size is set.
    void setText(int row, QStringView v);
    // The same from UTF-8, decoded straight into the column as QString::fromUtf8 decodes it.
    void setTextUtf8(int row, const char* utf8, qsizetype size);
    QByteArray bytesAt(int row) const;
    QByteArrayView bytesViewAt(int row) const;
    void setBytes(int row, QByteArrayView v);

    // Copies one cell of a column of the same kind.
    void copyCell(int row, const MemTableColumn& from, int fromRow);

    bool isIntegerBacked() const;
    qint64 bytesUsed() const;

private:
    enum class Storage { I32, I64, U8, F64, Text, Bytes };
    static Storage storageFor(FieldKind kind);

    FieldDef m_def;
    Storage m_storage;
    NullBitmap m_present;
    std::vector<qint32> m_i32;
    std::vector<qint64> m_i64;
    std::vector<quint8> m_u8;
    std::vector<double> m_doubles;
    VarCellBuffer<char16_t> m_text;
    VarCellBuffer<char> m_bytes;
};

} // namespace corvel
