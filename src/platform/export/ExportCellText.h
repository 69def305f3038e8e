#pragma once

#include <QStringView>
#include <QtGlobal>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvel {

// Cell values written as UTF-8 straight into a caller's buffer, as the grid writes them:
// integers, numbers with at most 15 significant digits, ISO dates, "HH:mm:ss" times with
// ".zzz" when the milliseconds are not zero. Callers make room first (the bounds below).
class ExportCellText {
public:
    static constexpr std::size_t kNumberBytes = 32;
    static constexpr std::size_t kDateTimeBytes = 32;

    // Civil date of a Julian day (proleptic Gregorian), by arithmetic.
    static void civil(qint64 julianDay, qint64& year, int& month, int& day)
    {
        // From 4713 BC on every quotient is of non-negative numbers: plain (cheaper) division.
        if (julianDay >= 0 && julianDay < (qint64(1) << 40)) {
            civilOf<quint64>(
                quint64(julianDay) + 32044, year, month, day, [](quint64 a, quint64 b) { return a / b; });
            return;
        }
        civilOf<qint64>(julianDay + 32044, year, month, day, floorDiv);
    }

    // "yyyy-MM-dd" for years 1..9999; false (nothing written) for others.
    static bool date(char*& out, qint64 julianDay)
    {
        qint64 year;
        int month, day;
        civil(julianDay, year, month, day);
        if (year < 1 || year > 9999)
            return false;
        digits(out, int(year), 4);
        *out++ = '-';
        digits(out, month, 2);
        *out++ = '-';
        digits(out, day, 2);
        return true;
    }

    // Milliseconds since midnight (0 .. 86399999); `point` before the milliseconds.
    static void time(char*& out, int msecs, char point = '.')
    {
        digits(out, msecs / 3600000, 2);
        *out++ = ':';
        digits(out, msecs / 60000 % 60, 2);
        *out++ = ':';
        digits(out, msecs / 1000 % 60, 2);
        if (msecs % 1000) {
            *out++ = point;
            digits(out, msecs % 1000, 3);
        }
    }

    static void integer(char*& out, qint64 v) { out = std::to_chars(out, out + kNumberBytes, v).ptr; }

    // A finite number; `point` replaces the decimal point. False (nothing written) for NaN
    // and infinities, which a cell does not show.
    static bool number(char*& out, double v, char point = '.')
    {
        if (!std::isfinite(v))
            return false;
        if (v == 0)
            v = 0; // no "-0"
        if (shortDecimal(out, v, point))
            return true;
        char* start = out;
        out = std::to_chars(out, out + kNumberBytes, v, std::chars_format::general, 15).ptr;
        if (point != '.')
            if (char* dot = static_cast<char*>(std::memchr(start, '.', std::size_t(out - start))))
                *dot = point;
        return true;
    }

    // UTF-16 to UTF-8; needs 3 bytes per unit. A lone surrogate becomes "?", as Qt writes it.
    static void utf8(char*& out, QStringView text)
    {
        const char16_t* p = text.utf16();
        const char16_t* end = p + text.size();
        while (p < end) {
            const qsizetype ascii = asciiRun(out, p, end - p, AsciiStops());
            out += ascii;
            p += ascii;
            if (p < end)
                utf8Unit(out, p, end);
        }
    }

    // Up to four units that end an ASCII run besides any non-ASCII unit (0: none).
    class AsciiStops {
    public:
        explicit AsciiStops(char16_t a = 0, char16_t b = 0, char16_t c = 0, char16_t d = 0)
            : m_units { a, b, c, d }
#if defined(__SSE2__)
            , m_vectors { _mm_set1_epi16(short(a)), _mm_set1_epi16(short(b)), _mm_set1_epi16(short(c)),
                _mm_set1_epi16(short(d)) }
#endif
        {
        }

        bool has(char16_t c) const
        {
            return c != 0 && (c == m_units[0] || c == m_units[1] || c == m_units[2] || c == m_units[3]);
        }

#if defined(__SSE2__)
        // Two mask bits per unit of the eight that is not ASCII or is a stop.
        unsigned ends(__m128i units) const
        {
            const __m128i zero = _mm_setzero_si128();
            __m128i stopped = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi16(units, m_vectors[0]), _mm_cmpeq_epi16(units, m_vectors[1])),
                _mm_or_si128(_mm_cmpeq_epi16(units, m_vectors[2]), _mm_cmpeq_epi16(units, m_vectors[3])));
            // An unused stop is 0, which stops nothing.
            stopped = _mm_andnot_si128(_mm_cmpeq_epi16(units, zero), stopped);
            const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(short(0xFF80))), zero);
            return unsigned(
                _mm_movemask_epi8(_mm_or_si128(_mm_andnot_si128(ascii, _mm_set1_epi8(-1)), stopped)));
        }
#endif

    private:
        char16_t m_units[4];
#if defined(__SSE2__)
        __m128i m_vectors[4];
#endif
    };

    // Copies the leading units of `text` that are ASCII and none of `stops`, one byte each, and
    // returns how many it copied. May write up to 8 bytes past them (callers make room for 3
    // bytes per unit anyway). Texts are mostly ASCII, so units are checked eight at a time.
    static qsizetype asciiRun(char* out, const char16_t* text, qsizetype size, const AsciiStops& stops)
    {
#if defined(__SSE2__)
        if (size >= 8) {
            // The last block overlaps its predecessor rather than leaving a tail: a run maps
            // unit i to byte i, so the overlap is written twice with the same bytes.
            for (qsizetype i = 0;; i += 8) {
                i = std::min(i, size - 8);
                const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(units, units));
                if (const unsigned ends = stops.ends(units))
                    return i + std::countr_zero(ends) / 2;
                if (i + 8 >= size)
                    return size;
            }
        }
        if (size >= 4) {
            for (const qsizetype i : { qsizetype(0), size - 4 }) {
                const __m128i units = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text + i));
                const int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(units, units));
                std::memcpy(out + i, &bytes, 4);
                if (const unsigned ends = stops.ends(units))
                    return i + std::countr_zero(ends) / 2;
            }
            return size;
        }
#endif
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t c = text[i];
            if (c >= 0x80 || stops.has(c))
                return i;
            out[i] = char(c);
        }
        return size;
    }

    // One character at `p` (one unit, or a surrogate pair) as UTF-8.
    static void utf8Unit(char*& out, const char16_t*& p, const char16_t* end)
    {
        const char16_t c = *p++;
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c < 0xDC00 && p < end && *p >= 0xDC00 && *p < 0xE000) {
            const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
            *out++ = char(0xF0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3F));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (c >= 0xD800 && c < 0xE000) {
            *out++ = '?';
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }

private:
    // The common case by integer arithmetic: a value that is exactly the nearest double to
    // N / 10^k with N of at most 15 digits prints as those digits, which is what the general
    // form with 15 significant digits gives for 1e-4 <= |v| < 1e15. If any k <= 8 fits, the
    // largest k whose N stays under 10^15 fits too (N times a power of ten), so one division
    // tells; trailing zeros then give the smallest k.
    static bool shortDecimal(char*& out, double v, char point)
    {
        static constexpr double kPowers[] = { 1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8 };
        const double magnitude = std::fabs(v);
        if (!(magnitude >= 1e-4 && magnitude < 1e15) && v != 0)
            return false;
        int k = int(std::size(kPowers)) - 1;
        while (k > 0 && magnitude * kPowers[k] >= 1e15)
            --k;
        quint64 n = quint64(magnitude * kPowers[k] + 0.5);
        if (n >= quint64(1000000000000000) || double(n) / kPowers[k] != magnitude)
            return false;
        stripZeros(n, k);
        if (v < 0)
            *out++ = '-';
        decimal(out, n, k, point);
        return true;
    }

    // `n` / 10^`scale` in plain digits ("0.05" for 5 and 2), written from its last digit.
    static void decimal(char*& out, quint64 n, int scale, char point)
    {
        const int whole = std::max(digitCount(n) - scale, 1);
        char* p = out + whole + (scale > 0 ? 1 + scale : 0);
        out = p;
        if (scale > 0) {
            p = fixedDigits(p, n, scale);
            *--p = point;
        }
        fixedDigits(p, n, whole);
    }

    template <typename Int, typename Div>
    static void civilOf(Int a, qint64& year, int& month, int& day, Div div)
    {
        const Int b = div(4 * a + 3, 146097);
        const Int c = a - div(146097 * b, 4);
        const Int d = div(4 * c + 3, 1461);
        const Int e = c - div(1461 * d, 4);
        const Int m = div(5 * e + 2, 153);
        day = int(e - div(153 * m + 2, 5) + 1);
        month = int(m + 3 - 12 * div(m, 10));
        year = qint64(100 * b + d) - 4800 + qint64(div(m, 10));
    }

    static qint64 floorDiv(qint64 a, qint64 b)
    {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
    }

    static void digits(char*& out, int v, int width)
    {
        out += width;
        quint64 n = quint64(v);
        fixedDigits(out, n, width);
    }

    // Drops the trailing zeros of `n` / 10^`scale` after the point: four, two, then one at a time.
    static void stripZeros(quint64& n, int& scale)
    {
        while (scale >= 4 && n % 10000 == 0) {
            n /= 10000;
            scale -= 4;
        }
        if (scale >= 2 && n % 100 == 0) {
            n /= 100;
            scale -= 2;
        }
        if (scale >= 1 && n % 10 == 0) {
            n /= 10;
            scale -= 1;
        }
    }

    // The last `width` digits of `n` (leading zeros included), ending at `end`; returns their
    // start and leaves in `n` the digits before them. Two digits at a time from a table.
    static char* fixedDigits(char* end, quint64& n, int width)
    {
        static constexpr char kPairs[] = "0001020304050607080910111213141516171819"
                                         "2021222324252627282930313233343536373839"
                                         "4041424344454647484950515253545556575859"
                                         "6061626364656667686970717273747576777879"
                                         "8081828384858687888990919293949596979899";
        for (; width >= 2; width -= 2, n /= 100) {
            end -= 2;
            std::memcpy(end, kPairs + 2 * (n % 100), 2);
        }
        if (width > 0) {
            *--end = char('0' + n % 10);
            n /= 10;
        }
        return end;
    }

    static int digitCount(quint64 n)
    {
        static constexpr quint64 kPowers10[]
            = { 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000,
                  100000000000, 1000000000000, 10000000000000, 100000000000000, 1000000000000000,
                  10000000000000000, 100000000000000000, 1000000000000000000, 10000000000000000000ULL };
        // log10 from log2: right or one short.
        const int guess = int((std::bit_width(n | 1) * 1233) >> 12);
        return guess + (n >= kPowers10[guess] ? 1 : 0);
    }
};

} // namespace corvel
