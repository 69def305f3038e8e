#include "platform/data/MemTableColumn.h"

#include <QStringDecoder>
#include <bit>
#include <climits>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvel {

namespace {

template <typename V> void eraseAt(V& v, int row)
{
    v.erase(v.begin() + row);
}

bool continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// How many bytes of a word read from memory come before the first one with its high bit set
// (`high` holds only the high bits, at least one of them set).
int leadingAsciiBytes(quint64 high)
{
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(high) / 8;
    else
        return std::countl_zero(high) / 8;
}

#if defined(__SSE2__)
void widen16(__m128i bytes, char16_t* o)
{
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(bytes, zero));
}
#endif

// Widens the ASCII bytes from `p` up to the first byte that is not (or up to the last few
// bytes) of the text that starts at `begin`; returns where it stopped. Blocks are widened
// whole and `o` advances by the ASCII part only: `o` never runs ahead of `p`, so the output
// always has room for the block.
const unsigned char* widenAscii(
    const unsigned char* begin, const unsigned char* p, const unsigned char* end, char16_t*& o)
{
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        widen16(bytes, o);
        const int high = _mm_movemask_epi8(bytes);
        const int ascii = high == 0 ? 16 : std::countr_zero(unsigned(high));
        p += ascii;
        o += ascii;
        if (ascii < 16)
            return p;
    }
    // The last bytes, when the sixteen that end the text are all ASCII: those before `p` were
    // widened one unit per byte already, so the block ends where the text's units end.
    if (p < end && end - begin >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
        if (_mm_movemask_epi8(bytes) == 0) {
            o += end - p;
            widen16(bytes, o - 16);
            return end;
        }
    }
#endif
    while (end - p >= 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        for (int k = 0; k < 8; ++k)
            o[k] = char16_t(p[k]);
        const quint64 high = word & 0x8080808080808080ULL;
        const int ascii = high == 0 ? 8 : leadingAsciiBytes(high);
        p += ascii;
        o += ascii;
        if (ascii < 8)
            return p;
    }
    return p;
}

// UTF-8 to UTF-16 as QString::fromUtf8 decodes it. Well-formed text is decoded here, sixteen
// ASCII bytes at a time where it can; from the first byte that is not (invalid or cut short),
// the library's decoder takes over, so such text reads exactly as it always did.
std::size_t decodeUtf8(const char* in, qsizetype size, char16_t* out)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(in);
    const auto* p = begin;
    const auto* end = p + size;
    char16_t* o = out;
    // A byte-order mark that opens the text is not part of it.
    if (size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        p += 3;
    while (p < end) {
        p = widenAscii(begin, p, end, o);
        if (p == end)
            break;
        const unsigned c = *p;
        if (c < 0x80) {
            *o++ = char16_t(c);
            ++p;
            continue;
        }
        const qsizetype left = end - p;
        if (c >= 0xC2 && c <= 0xDF && left >= 2 && continuation(p[1])) {
            *o++ = char16_t(((c & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
            continue;
        }
        if (c >= 0xE0 && c <= 0xEF && left >= 3 && continuation(p[1]) && continuation(p[2])) {
            const unsigned u = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            if (u >= 0x800 && (u < 0xD800 || u > 0xDFFF)) {
                *o++ = char16_t(u);
                p += 3;
                continue;
            }
        }
        if (c >= 0xF0 && c <= 0xF4 && left >= 4 && continuation(p[1]) && continuation(p[2])
            && continuation(p[3])) {
            const char32_t u
                = ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
            if (u >= 0x10000 && u <= 0x10FFFF) {
                *o++ = QChar::highSurrogate(u);
                *o++ = QChar::lowSurrogate(u);
                p += 4;
                continue;
            }
        }
        QStringDecoder decoder(QStringConverter::Utf8,
            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        const QChar* last = decoder.appendToBuffer(
            reinterpret_cast<QChar*>(o), QByteArrayView(reinterpret_cast<const char*>(p), end - p));
        return std::size_t(reinterpret_cast<const char16_t*>(last) - out);
    }
    return std::size_t(o - out);
}

} // namespace

MemTableColumn::MemTableColumn(const FieldDef& def)
    : m_def(def)
    , m_storage(storageFor(def.kind))
{
}

MemTableColumn::Storage MemTableColumn::storageFor(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Int32:
    case FieldKind::Date:
    case FieldKind::Time:
        return Storage::I32;
    case FieldKind::Int64:
    case FieldKind::DateTime:
        return Storage::I64;
    case FieldKind::Bool:
        return Storage::U8;
    case FieldKind::Double:
        return Storage::F64;
    case FieldKind::Text:
    case FieldKind::Memo:
        return Storage::Text;
    case FieldKind::Blob:
        return Storage::Bytes;
    }
    return Storage::Text;
}

bool MemTableColumn::isIntegerBacked() const
{
    return m_storage == Storage::I32 || m_storage == Storage::I64 || m_storage == Storage::U8;
}

void MemTableColumn::resize(int rows)
{
    m_present.resize(rows);
    switch (m_storage) {
    case Storage::I32:
        m_i32.resize(std::size_t(rows), 0);
        break;
    case Storage::I64:
        m_i64.resize(std::size_t(rows), 0);
        break;
    case Storage::U8:
        m_u8.resize(std::size_t(rows), 0);
        break;
    case Storage::F64:
        m_doubles.resize(std::size_t(rows), 0.0);
        break;
    case Storage::Text:
        m_text.resize(rows);
        break;
    case Storage::Bytes:
        m_bytes.resize(rows);
        break;
    }
}

void MemTableColumn::reserve(int rows)
{
    m_present.reserve(rows);
    switch (m_storage) {
    case Storage::I32:
        m_i32.reserve(std::size_t(rows));
        break;
    case Storage::I64:
        m_i64.reserve(std::size_t(rows));
        break;
    case Storage::U8:
        m_u8.reserve(std::size_t(rows));
        break;
    case Storage::F64:
        m_doubles.reserve(std::size_t(rows));
        break;
    case Storage::Text:
        m_text.reserve(rows);
        break;
    case Storage::Bytes:
        m_bytes.reserve(rows);
        break;
    }
}

int MemTableColumn::capacity() const
{
    std::size_t rows = 0;
    switch (m_storage) {
    case Storage::I32:
        rows = m_i32.capacity();
        break;
    case Storage::I64:
        rows = m_i64.capacity();
        break;
    case Storage::U8:
        rows = m_u8.capacity();
        break;
    case Storage::F64:
        rows = m_doubles.capacity();
        break;
    case Storage::Text:
        rows = m_text.capacity();
        break;
    case Storage::Bytes:
        rows = m_bytes.capacity();
        break;
    }
    return int(std::min<std::size_t>(rows, INT_MAX));
}

void MemTableColumn::clear()
{
    m_present.clear();
    m_i32 = {};
    m_i64 = {};
    m_u8 = {};
    m_doubles = {};
    m_text.clear();
    m_bytes.clear();
}

void MemTableColumn::erase(int row)
{
    m_present.erase(row);
    switch (m_storage) {
    case Storage::I32:
        eraseAt(m_i32, row);
        break;
    case Storage::I64:
        eraseAt(m_i64, row);
        break;
    case Storage::U8:
        eraseAt(m_u8, row);
        break;
    case Storage::F64:
        eraseAt(m_doubles, row);
        break;
    case Storage::Text:
        m_text.erase(row);
        break;
    case Storage::Bytes:
        m_bytes.erase(row);
        break;
    }
}

void MemTableColumn::setNull(int row)
{
    m_present.set(row, false);
    // Variable cells give their span back so garbage stays accounted for.
    if (m_storage == Storage::Text)
        m_text.set(row, nullptr, 0);
    else if (m_storage == Storage::Bytes)
        m_bytes.set(row, nullptr, 0);
}

void MemTableColumn::setInt(int row, qint64 v)
{
    switch (m_storage) {
    case Storage::I32:
        m_i32[std::size_t(row)] = qint32(v);
        break;
    case Storage::I64:
        m_i64[std::size_t(row)] = v;
        break;
    case Storage::U8:
        m_u8[std::size_t(row)] = v != 0;
        break;
    case Storage::F64:
        m_doubles[std::size_t(row)] = double(v);
        break;
    default:
        return;
    }
    m_present.set(row, true);
}

void MemTableColumn::setDouble(int row, double v)
{
    if (m_storage != Storage::F64)
        return;
    m_doubles[std::size_t(row)] = v;
    m_present.set(row, true);
}

void MemTableColumn::setText(int row, QStringView v)
{
    if (m_storage != Storage::Text)
        return;
    if (m_def.kind == FieldKind::Text && m_def.size > 0 && v.size() > m_def.size)
        v = v.first(m_def.size);
    m_text.set(row, v.utf16(), std::size_t(v.size()));
    m_present.set(row, true);
}

void MemTableColumn::setTextUtf8(int row, const char* utf8, qsizetype size)
{
    if (m_storage != Storage::Text)
        return;
    const std::size_t limit
        = m_def.kind == FieldKind::Text && m_def.size > 0 ? std::size_t(m_def.size) : std::size_t(-1);
    // UTF-16 never needs more units than UTF-8 has bytes; the spare unit is for the decoder.
    m_text.setWritten(row, std::size_t(size) + 1,
        [&](char16_t* out) { return std::min(decodeUtf8(utf8, size, out), limit); });
    m_present.set(row, true);
}

QByteArray MemTableColumn::bytesAt(int row) const
{
    if (m_storage != Storage::Bytes)
        return {};
    return QByteArray(m_bytes.data(row), qsizetype(m_bytes.length(row)));
}

QByteArrayView MemTableColumn::bytesViewAt(int row) const
{
    if (m_storage != Storage::Bytes)
        return {};
    return QByteArrayView(m_bytes.data(row), qsizetype(m_bytes.length(row)));
}

void MemTableColumn::setBytes(int row, QByteArrayView v)
{
    if (m_storage != Storage::Bytes)
        return;
    m_bytes.set(row, v.isEmpty() ? "" : v.data(), std::size_t(v.size()));
    m_present.set(row, true);
}

void MemTableColumn::copyCell(int row, const MemTableColumn& from, int fromRow)
{
    if (from.isNull(fromRow)) {
        setNull(row);
        return;
    }
    switch (m_storage) {
    case Storage::I32:
    case Storage::I64:
    case Storage::U8:
        setInt(row, from.intAt(fromRow));
        break;
    case Storage::F64:
        setDouble(row, from.doubleAt(fromRow));
        break;
    case Storage::Text:
        setText(row, from.textAt(fromRow));
        break;
    case Storage::Bytes:
        setBytes(row, from.bytesAt(fromRow));
        break;
    }
}

qint64 MemTableColumn::bytesUsed() const
{
    return m_present.bytesUsed() + qint64(m_i32.capacity() * sizeof(qint32))
        + qint64(m_i64.capacity() * sizeof(qint64)) + qint64(m_u8.capacity())
        + qint64(m_doubles.capacity() * sizeof(double)) + m_text.bytesUsed() + m_bytes.bytesUsed();
}

} // namespace corvel
