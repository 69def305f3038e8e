#pragma once

#include <QtGlobal>
#include <algorithm>
#include <memory>
#include <vector>

namespace corvel {

// Variable-length cells of one column in chunks that never move: each row keeps where its span
// starts (chunk and offset) and its length. A longer replacement is appended and the old span
// becomes garbage, reclaimed by compaction once it outweighs the live data. Chunks grow from
// small (a one-row table stays small) to a cap, so a large load never copies what it stored.
template <typename Ch> class VarCellBuffer {
public:
    int rows() const { return int(m_len.size()); }
    const Ch* data(int row) const
    {
        const quint64 at = m_start[std::size_t(row)];
        return m_len[std::size_t(row)] == 0 ? &emptyCell : m_chunks[at >> 32].chars.get() + (at & OffsetMask);
    }
    quint32 length(int row) const { return m_len[std::size_t(row)]; }

    void resize(int rows)
    {
        for (int r = rows; r < this->rows(); ++r) {
            m_garbage += m_len[std::size_t(r)];
            m_live -= m_len[std::size_t(r)];
        }
        m_start.resize(std::size_t(rows), 0);
        m_len.resize(std::size_t(rows), 0);
    }
    // Rows the buffer takes before its row index grows.
    std::size_t capacity() const { return std::min(m_start.capacity(), m_len.capacity()); }
    void reserve(int rows)
    {
        m_start.reserve(std::size_t(rows));
        m_len.reserve(std::size_t(rows));
    }
    void clear()
    {
        m_chunks.clear();
        m_start.clear();
        m_len.clear();
        m_garbage = 0;
        m_live = 0;
    }

    void set(int row, const Ch* chars, std::size_t count)
    {
        const std::size_t r = std::size_t(row);
        if (count <= m_len[r]) {
            // In place; spans of different rows never overlap.
            std::copy_n(chars, count, const_cast<Ch*>(data(row)));
            m_garbage += m_len[r] - count;
            m_live -= m_len[r] - count;
            m_len[r] = quint32(count);
        } else {
            // Chunks never move, so a source inside this buffer stays valid meanwhile.
            Ch* to = room(count);
            std::copy_n(chars, count, to);
            place(r, count);
        }
        compactIfWasteful();
    }

    // A new value of at most `most` elements, written in place by `write(Ch* out)`, which
    // returns how many it wrote: no temporary copy of the value.
    template <typename Write> void setWritten(int row, std::size_t most, Write write)
    {
        const std::size_t count = write(room(most));
        place(std::size_t(row), count);
        compactIfWasteful();
    }

    void erase(int row)
    {
        const std::size_t r = std::size_t(row);
        m_garbage += m_len[r];
        m_live -= m_len[r];
        m_start.erase(m_start.begin() + std::ptrdiff_t(r));
        m_len.erase(m_len.begin() + std::ptrdiff_t(r));
    }

    qint64 bytesUsed() const
    {
        qint64 chars = 0;
        for (const Chunk& c : m_chunks)
            chars += qint64(c.capacity * sizeof(Ch));
        return chars + qint64(m_start.capacity() * sizeof(quint64) + m_len.capacity() * sizeof(quint32));
    }

private:
    static constexpr quint64 OffsetMask = 0xffffffffu;
    static constexpr std::size_t FirstChunk = 64;
    static constexpr std::size_t LargestChunk = std::size_t(1) << 20;
    static inline const Ch emptyCell {};

    struct Chunk {
        std::unique_ptr<Ch[]> chars;
        std::size_t used = 0;
        std::size_t capacity = 0;
    };

    // Space for `count` elements at the end of the last chunk, starting a new one when needed.
    Ch* room(std::size_t count)
    {
        if (m_chunks.empty() || m_chunks.back().capacity - m_chunks.back().used < count) {
            const std::size_t next
                = m_chunks.empty() ? FirstChunk : std::min(m_chunks.back().capacity * 2, LargestChunk);
            const std::size_t capacity = std::max(next, count);
            m_chunks.push_back({ std::make_unique_for_overwrite<Ch[]>(capacity), 0, capacity });
        }
        Chunk& c = m_chunks.back();
        return c.chars.get() + c.used;
    }

    // The row's value is the `count` elements just written at the end of the last chunk.
    void place(std::size_t r, std::size_t count)
    {
        Chunk& c = m_chunks.back();
        m_garbage += m_len[r];
        m_live += count;
        m_live -= m_len[r];
        m_start[r] = (quint64(m_chunks.size() - 1) << 32) | quint64(c.used);
        m_len[r] = quint32(count);
        c.used += count;
    }

    void compactIfWasteful()
    {
        if (m_garbage > 65536 && m_garbage > m_live)
            compact();
    }

    void compact()
    {
        std::vector<Chunk> old;
        old.swap(m_chunks);
        for (std::size_t r = 0; r < m_len.size(); ++r) {
            if (m_len[r] == 0)
                continue;
            const quint64 at = m_start[r];
            const Ch* from = old[at >> 32].chars.get() + (at & OffsetMask);
            std::copy_n(from, m_len[r], room(m_len[r]));
            Chunk& c = m_chunks.back();
            m_start[r] = (quint64(m_chunks.size() - 1) << 32) | quint64(c.used);
            c.used += m_len[r];
        }
        m_garbage = 0;
    }

    std::vector<Chunk> m_chunks;
    std::vector<quint64> m_start;
    std::vector<quint32> m_len;
    std::size_t m_garbage = 0;
    std::size_t m_live = 0;
};

} // namespace corvel
