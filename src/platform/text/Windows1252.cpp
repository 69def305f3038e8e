/*
 * Converts between bytes of the code page and UTF-16 text. Bytes below 0x80 and from 0xA0 up are
 * the character of the same number; the 32 bytes between go through kHigh, which byteOf searches
 * in reverse when encoding. fromUnicode writes '?' wherever byteOf finds no byte, and canEncode
 * lets a caller detect that beforehand.
 */
#include "platform/text/Windows1252.h"

namespace corvel {

namespace {

// Characters of bytes 0x80..0x9F; the rest of the page equals Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021, //
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F, //
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014, //
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

int byteOf(char16_t c)
{
    // A character from U+0080 to U+009F gets a byte only if it appears in kHigh, so most of that
    // range has none.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString Windows1252::toUnicode(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        // Reading the byte as unsigned makes bytes from 0x80 index kHigh at 0 to 31 instead of
        // going negative; for example, byte 0x85 reads kHigh[5].
        out.append(QChar(u >= 0x80 && u < 0xA0 ? kHigh[u - 0x80] : char16_t(u)));
    }
    return out;
}

QByteArray Windows1252::fromUnicode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const int b = byteOf(c.unicode());
        // Each half of a surrogate pair finds no byte, so a character outside the BMP becomes two
        // '?' bytes. The output has one byte per UTF-16 unit.
        out.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

bool Windows1252::canEncode(const QString& text)
{
    for (const QChar c : text) {
        if (byteOf(c.unicode()) < 0)
            return false;
    }
    return true;
}

} // namespace corvel
