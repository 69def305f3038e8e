#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvel {

// Maps 64-bit codes to dense slots 0..n-1 in first-seen order: a plain array when the codes
// are known to stay below a small bound, open addressing otherwise; no node per entry.
class PivotCodeMap {
public:
    // Codes are in [0, bound); `expected` sizes the hash table.
    PivotCodeMap(int64_t bound, std::size_t expected);

    int32_t slotOf(int64_t code)
    {
        if (m_direct) {
            int32_t& s = m_table[std::size_t(code)];
            if (s < 0) {
                s = int32_t(m_codes.size());
                m_codes.push_back(code);
            }
            return s;
        }
        return hashedSlot(code);
    }
    // -1 when the code has no slot.
    int32_t find(int64_t code) const;
    int size() const { return int(m_codes.size()); }
    const std::vector<int64_t>& codes() const { return m_codes; }

private:
    int32_t hashedSlot(int64_t code);
    void grow();
    static std::size_t hash(int64_t code)
    {
        uint64_t k = uint64_t(code);
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdULL;
        k ^= k >> 33;
        return std::size_t(k);
    }

    bool m_direct = false;
    std::vector<int32_t> m_table; // direct: by code; hashed: slot per bucket
    std::vector<int64_t> m_codes; // by slot
};

} // namespace corvel
