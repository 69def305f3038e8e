#pragma once

#include <QtGlobal>
#include <vector>

namespace corvel {

// One bit per row, set when the row holds a value; new rows start unset (NULL).
class NullBitmap {
public:
    bool has(int row) const { return (m_words[word(row)] >> bit(row)) & 1u; }
    void set(int row, bool present)
    {
        const quint64 mask = quint64(1) << bit(row);
        if (present)
            m_words[word(row)] |= mask;
        else
            m_words[word(row)] &= ~mask;
    }
    void resize(int rows)
    {
        m_words.resize(std::size_t((rows + 63) / 64), 0);
        m_rows = rows;
        clearTail();
    }
    void reserve(int rows) { m_words.reserve(std::size_t((rows + 63) / 64)); }
    void clear()
    {
        m_words.clear();
        m_rows = 0;
    }
    int size() const { return m_rows; }
    // The bits of rows 64 * index .. 64 * index + 63 (bits past the last row are unset).
    quint64 wordAt(std::size_t index) const { return m_words[index]; }
    // Removes one row, moving the following bits down by one.
    void erase(int row);
    qint64 bytesUsed() const { return qint64(m_words.capacity() * sizeof(quint64)); }

private:
    static std::size_t word(int row) { return std::size_t(row) >> 6; }
    static int bit(int row) { return row & 63; }
    void clearTail();

    std::vector<quint64> m_words;
    int m_rows = 0;
};

} // namespace corvel
