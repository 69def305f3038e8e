#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace corvel {

// The sum of 64-bit integers, exact (a double holds integers exactly only up to 2^53): it is
// kept in 128 bits, two words, so no number of values a table holds can wrap it. A sum past
// the 64-bit range has no value and shows as overflowText().
class ExactSum {
public:
    void add(qint64 v)
    {
        const quint64 low = m_low + quint64(v);
        m_high += (v < 0 ? -1 : 0) + (low < m_low ? 1 : 0);
        m_low = low;
    }
    void merge(const ExactSum& o)
    {
        const quint64 low = m_low + o.m_low;
        m_high += o.m_high + (low < m_low ? 1 : 0);
        m_low = low;
    }

    // The sum, or nothing when it does not fit in 64 bits.
    std::optional<qint64> value() const
    {
        if (m_high != (qint64(m_low) < 0 ? -1 : 0))
            return std::nullopt;
        return qint64(m_low);
    }
    // The nearest double (for averages).
    double approximate() const { return double(__int128(m_high) * (__int128(1) << 64) + __int128(m_low)); }

    // What a total shows when its sum does not fit.
    static QString overflowText() { return QStringLiteral("Desbordamiento"); }

private:
    quint64 m_low = 0;
    qint64 m_high = 0; // two's complement above m_low
};

} // namespace corvel
