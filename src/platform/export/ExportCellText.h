#pragma once

#include <QStringView>
#include <QtGlobal>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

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
        const qint64 a = julianDay + 32044;
        const qint64 b = floorDiv(4 * a + 3, 146097);
        const qint64 c = a - floorDiv(146097 * b, 4);
        const qint64 d = floorDiv(4 * c + 3, 1461);
        const qint64 e = c - floorDiv(1461 * d, 4);
        const qint64 m = floorDiv(5 * e + 2, 153);
        day = int(e - floorDiv(153 * m + 2, 5) + 1);
        month = int(m + 3 - 12 * floorDiv(m, 10));
        year = 100 * b + d - 4800 + floorDiv(m, 10);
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

    // Milliseconds since midnight (0 .. 86399999).
    static void time(char*& out, int msecs)
    {
        digits(out, msecs / 3600000, 2);
        *out++ = ':';
        digits(out, msecs / 60000 % 60, 2);
        *out++ = ':';
        digits(out, msecs / 1000 % 60, 2);
        if (msecs % 1000) {
            *out++ = '.';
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
    }

private:
    // The common case by integer arithmetic: a value that is exactly the nearest double to
    // N / 10^k with N of at most 15 digits prints as those digits, which is what the general
    // form with 15 significant digits gives for 1e-4 <= |v| < 1e15.
    static bool shortDecimal(char*& out, double v, char point)
    {
        static constexpr double kPowers[] = { 1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8 };
        const double magnitude = std::fabs(v);
        if (!(magnitude >= 1e-4 && magnitude < 1e15) && v != 0)
            return false;
        for (int k = 0; k < int(std::size(kPowers)); ++k) {
            const double scaled = magnitude * kPowers[k];
            if (scaled >= 1e15)
                return false;
            const qint64 n = qint64(scaled + 0.5);
            if (double(n) / kPowers[k] != magnitude)
                continue;
            char digitsOf[24];
            char* end = std::to_chars(digitsOf, digitsOf + sizeof digitsOf, n).ptr;
            int count = int(end - digitsOf);
            if (v < 0)
                *out++ = '-';
            if (count <= k) {
                *out++ = '0';
                *out++ = point;
                for (int z = count; z < k; ++z)
                    *out++ = '0';
                out = std::copy(digitsOf, end, out);
                return true;
            }
            out = std::copy(digitsOf, end - k, out);
            if (k > 0) {
                *out++ = point;
                out = std::copy(end - k, end, out);
            }
            return true;
        }
        return false;
    }

    static qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
    static void digits(char*& out, int v, int width)
    {
        for (int i = width - 1; i >= 0; --i) {
            out[i] = char('0' + v % 10);
            v /= 10;
        }
        out += width;
    }
};

} // namespace corvel
