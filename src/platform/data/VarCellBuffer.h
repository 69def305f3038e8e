#pragma once

#include <QtGlobal>
#include <algorithm>
#include <vector>

namespace corvel {

// Variable-length cells of one column in a single growing buffer: each row keeps a start and a
// length. A longer replacement is appended and the old span becomes garbage, reclaimed by
// compaction once it outweighs the live data.
template <typename Ch> class VarCellBuffer {
public:
    int rows() const { return int(m_len.size()); }
    const Ch* data(int row) const { return m_chars.data() + m_start[std::size_t(row)]; }
    quint32 length(int row) const { return m_len[std::size_t(row)]; }

    void resize(int rows)
    {
        for (int r = rows; r < this->rows(); ++r)
            m_garbage += m_len[std::size_t(r)];
        m_start.resize(std::size_t(rows), 0);
        m_len.resize(std::size_t(rows), 0);
    }
    void reserve(int rows)
    {
        m_start.reserve(std::size_t(rows));
        m_len.reserve(std::size_t(rows));
    }
    void clear()
    {
        m_chars.clear();
        m_start.clear();
        m_len.clear();
        m_garbage = 0;
    }

    void set(int row, const Ch* chars, std::size_t count)
    {
        const std::size_t r = std::size_t(row);
        if (count <= m_len[r]) {
            // In place; spans of different rows never overlap.
            std::copy_n(chars, count, m_chars.data() + m_start[r]);
            m_garbage += m_len[r] - count;
        } else if (!m_chars.empty() && chars >= m_chars.data() && chars < m_chars.data() + m_chars.size()) {
            // The source lives in this buffer and may move when it grows.
            const std::vector<Ch> copy(chars, chars + count);
            set(row, copy.data(), count);
            return;
        } else {
            m_garbage += m_len[r];
            const std::size_t at = m_chars.size();
            m_chars.insert(m_chars.end(), chars, chars + count);
            m_start[r] = at;
        }
        m_len[r] = quint32(count);
        if (m_garbage > 65536 && m_garbage > m_chars.size() / 2)
            compact();
    }

    void erase(int row)
    {
        const std::size_t r = std::size_t(row);
        m_garbage += m_len[r];
        m_start.erase(m_start.begin() + std::ptrdiff_t(r));
        m_len.erase(m_len.begin() + std::ptrdiff_t(r));
    }

    qint64 bytesUsed() const
    {
        return qint64(m_chars.capacity() * sizeof(Ch) + m_start.capacity() * sizeof(quint64)
            + m_len.capacity() * sizeof(quint32));
    }

private:
    void compact()
    {
        std::vector<Ch> packed;
        packed.reserve(m_chars.size() - m_garbage);
        for (std::size_t r = 0; r < m_len.size(); ++r) {
            const std::size_t at = packed.size();
            packed.insert(packed.end(), m_chars.begin() + std::ptrdiff_t(m_start[r]),
                m_chars.begin() + std::ptrdiff_t(m_start[r] + m_len[r]));
            m_start[r] = at;
        }
        m_chars.swap(packed);
        m_garbage = 0;
    }

    std::vector<Ch> m_chars;
    std::vector<quint64> m_start;
    std::vector<quint32> m_len;
    std::size_t m_garbage = 0;
};

} // namespace corvel
