#include "platform/data/NullBitmap.h"

namespace corvel {

void NullBitmap::erase(int row)
{
    const std::size_t w = word(row);
    const int b = bit(row);
    const quint64 low = b == 0 ? 0 : (m_words[w] & ((quint64(1) << b) - 1));
    const quint64 high = b == 63 ? 0 : (m_words[w] >> (b + 1)) << b;
    m_words[w] = low | high;
    for (std::size_t i = w + 1; i < m_words.size(); ++i) {
        m_words[i - 1] |= (m_words[i] & 1u) << 63;
        m_words[i] >>= 1;
    }
    --m_rows;
    m_words.resize(std::size_t((m_rows + 63) / 64));
    clearTail();
}

void NullBitmap::clearTail()
{
    // Bits past the last row stay unset so a row added later starts as NULL.
    if (m_rows % 64 != 0 && !m_words.empty())
        m_words.back() &= (quint64(1) << (m_rows % 64)) - 1;
}

} // namespace corvel
