/*
 * Assigns each 64-bit code a dense slot in first-seen order and keeps the codes by slot in
 * m_codes. Small known bounds index m_table by the code itself; otherwise m_table is a
 * power-of-two open-addressing table of slots, where -1 marks an empty bucket.
 */
#include "platform/pivot/PivotCodeMap.h"

namespace corvel {

namespace {
// Bounds above this size, or negative ones, use the hashed table instead of an array with one
// entry per possible code.
constexpr int64_t DirectLimit = int64_t(1) << 22;
}

PivotCodeMap::PivotCodeMap(int64_t bound, std::size_t expected)
    : m_direct(bound >= 0 && bound <= DirectLimit)
{
    if (m_direct) {
        m_table.assign(std::size_t(bound), -1);
        return;
    }
    // The capacity starts at 1024 and doubles until it is at least twice `expected`, capped at
    // 2^24; for example, expected 4096 gives 8192. It stays a power of two so that masking can
    // replace modulo.
    std::size_t cap = 1024;
    while (cap < expected * 2 && cap < (std::size_t(1) << 24))
        cap <<= 1;
    m_table.assign(cap, -1);
}

int32_t PivotCodeMap::find(int64_t code) const
{
    if (m_direct)
        return code >= 0 && code < int64_t(m_table.size()) ? m_table[std::size_t(code)] : -1;
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t i = hash(code) & mask;; i = (i + 1) & mask) {
        const int32_t s = m_table[i];
        // An empty bucket ends the probe because the code was never inserted. hashedSlot keeps the
        // load at or below half, so some bucket is always empty.
        if (s < 0)
            return -1;
        if (m_codes[std::size_t(s)] == code)
            return s;
    }
}

int32_t PivotCodeMap::hashedSlot(int64_t code)
{
    // This grows before inserting while the load would pass half. With 1024 buckets it grows when
    // 512 codes are already stored, before the 513th is added.
    if ((m_codes.size() + 1) * 2 > m_table.size())
        grow();
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t i = hash(code) & mask;; i = (i + 1) & mask) {
        const int32_t s = m_table[i];
        if (s < 0) {
            m_table[i] = int32_t(m_codes.size());
            m_codes.push_back(code);
            return m_table[i];
        }
        if (m_codes[std::size_t(s)] == code)
            return s;
    }
}

void PivotCodeMap::grow()
{
    // Rehashing into twice the buckets keeps every slot number, because slots index m_codes and
    // m_codes is not reordered.
    std::vector<int32_t> fresh(m_table.size() * 2, -1);
    const std::size_t mask = fresh.size() - 1;
    for (std::size_t s = 0; s < m_codes.size(); ++s) {
        std::size_t i = hash(m_codes[s]) & mask;
        while (fresh[i] >= 0)
            i = (i + 1) & mask;
        fresh[i] = int32_t(s);
    }
    m_table.swap(fresh);
}

} // namespace corvel
