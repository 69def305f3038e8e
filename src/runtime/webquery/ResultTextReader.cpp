/*
 * Turns result text into calls on a ResultTextSink. The text is cut into lines at each CR not
 * preceded by a backslash; a line starting with the next expected "rcN|" tag is a header, any
 * other a data row. A header gives the sink its status, raises on a non-zero error number, then
 * replaces the columns from its name and type sections. A data row is cut at unescaped semicolons
 * and each value is converted by its column's type. Expected row counts go to the sink as hints,
 * taken from the header's record count or estimated from a sample of lines.
 */
#include "runtime/webquery/ResultTextReader.h"

#include "platform/core/CorvelError.h"
#include "runtime/webquery/TimeStamp.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvel {

namespace {

constexpr char CR = '\r';

// Raised when a header or row has fewer items than needed; the message carries the count found.
[[noreturn]] void listIndexError(qsizetype index)
{
    throw CorvelError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

// The first `byte` in [p, end), or null. Sixteen bytes are compared at once, without a library
// call's setup, as long as they lie before `readable` (the end of the whole buffer, at or past
// `end`); matches past `end` do not count.
const char* findByte(const char* p, const char* end, const char* readable, char byte)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(byte);
    while (readable - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // One bit per loaded byte: bit k is set when p[k] equals the wanted byte.
        unsigned hits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
        const qsizetype left = end - p;
        // With fewer than 16 bytes left before end, only their bits are kept: left = 5 keeps bits
        // 0 to 4 (mask 0x1F). Bytes past end may still be loaded, as they lie before readable.
        if (left < 16)
            hits &= (1u << left) - 1;
        if (hits != 0)
            return p + std::countr_zero(hits);
        // End falls inside or at the edge of this block, so there is nothing further to scan.
        if (left <= 16)
            return nullptr;
        p += 16;
    }
#endif
    // Handles the tail shorter than 16 readable bytes, or the whole range without SSE2.
    for (; p < end; ++p) {
        if (*p == byte)
            return p;
    }
    return nullptr;
}

// "\<separator>" to the separator, into `out` (grown only for a value longer than any before):
// the runs between escapes are copied whole. `readable` as for findByte().
QByteArrayView unescapeInto(QByteArrayView item, char separator, std::vector<char>& out, const char* readable)
{
    // Each escape drops a byte, so the output is never longer than the item and sizing to the item
    // is enough.
    if (out.size() < std::size_t(item.size()))
        out.resize(std::size_t(item.size()));
    char* to = out.data();
    const char* from = item.data();
    const char* end = from + item.size();
    const char* p = from;
    // Only a backslash directly before the separator is an escape; any other backslash stays and
    // is copied with its run.
    while (const char* backslash = findByte(p, end, readable, '\\')) {
        if (backslash + 1 < end && backslash[1] == separator) {
            to = std::copy(from, backslash, to);
            from = backslash + 1; // the separator starts the next run
            p = backslash + 2;
        } else {
            p = backslash + 1;
        }
    }
    to = std::copy(from, end, to);
    // The view points into out, so it stays valid only until out is reused or resized.
    return QByteArrayView(out.data(), to - out.data());
}

QByteArray unescape(QByteArrayView item, char separator)
{
    std::vector<char> out;
    // A fresh buffer whose readable limit is the item's own end, so the vector scan never loads
    // past the item.
    return unescapeInto(item, separator, out, item.data() + item.size()).toByteArray();
}

// Lines read after a header before the rows still ahead are guessed from the bytes left.
constexpr int SampleLines = 64;

qint64 toInt64(QByteArrayView v)
{
    const char* b = v.data();
    const char* e = b + v.size();
    // from_chars does not take a leading '+', so it is skipped for both paths.
    if (b != e && *b == '+')
        ++b;
    // Up to 18 digits cannot overflow: read them here, longer ones by the library.
    const char* digits = b != e && *b == '-' ? b + 1 : b;
    if (e - digits <= 18) {
        qint64 value = 0;
        for (const char* p = digits; p != e; ++p) {
            const unsigned d = unsigned(*p - '0');
            // Any non-digit makes the whole value 0 rather than an error: "12a" gives 0, as does
            // an empty value.
            if (d > 9)
                return 0;
            value = value * 10 + d;
        }
        return digits == b ? value : -value;
    }
    qint64 value = 0;
    const auto [end, ec] = std::from_chars(b, e, value);
    // Longer values that overflow or carry other characters also give 0.
    return ec == std::errc() && end == e ? value : 0;
}

// A plain decimal ("-123.25") of at most 15 digits, the common case, read exactly: both the
// digits and the power of ten are exact doubles, and one division rounds as a full parser
// does. False for anything else.
bool plainDecimal(QByteArrayView v, double& out)
{
    static constexpr double Pow10[16]
        = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    const char* p = v.data();
    const char* e = p + v.size();
    const bool negative = p != e && *p == '-';
    if (negative)
        ++p;
    // More than 16 characters after the sign cannot be at most 15 digits plus one dot.
    if (e - p > 16)
        return false;
    quint64 digits = 0;
    int count = 0;
    int decimals = 0;
    bool dot = false;
    for (; p != e; ++p) {
        const unsigned d = unsigned(*p - '0');
        if (d <= 9) {
            digits = digits * 10 + d;
            ++count;
            // Only digits after the dot are counted as decimals: "123.25" gives digits 12325 and
            // decimals 2, then 12325 / 100 = 123.25.
            decimals += dot;
        } else if (*p == '.' && !dot) {
            dot = true;
        } else {
            return false;
        }
    }
    // No digits (as in "." or "-") or more than 15 digits leave the value to the general parser;
    // with at most 15 digits, decimals stays within Pow10.
    if (count == 0 || count > 15)
        return false;
    const double value = double(digits) / Pow10[decimals];
    out = negative ? -value : value;
    return true;
}

QString textOf(QByteArrayView v)
{
    return QString::fromUtf8(v.data(), v.size());
}

} // namespace

QList<QByteArray> ResultTextReader::split(QByteArrayView line, char separator)
{
    QList<QByteArray> items;
    qsizetype start = 0;
    bool escaped = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A separator right after a backslash stays inside the item and marks it for unescaping.
        // Two adjacent separators give an empty item, but a separator ending the line gives no
        // empty trailing one: "a;;b" gives three items and "a;b;" two.
        if (c == separator && !(i > 0 && line[i - 1] == '\\')) {
            const QByteArrayView item = line.sliced(start, i - start);
            // Only items holding an escape pay for unescaping; the others are copied as they are.
            items.push_back(escaped ? unescape(item, separator) : item.toByteArray());
            start = i + 1;
            escaped = false;
        } else if (c == separator) {
            escaped = true;
        }
    }
    if (start < line.size()) {
        const QByteArrayView item = line.sliced(start);
        items.push_back(escaped ? unescape(item, separator) : item.toByteArray());
    }
    return items;
}

QByteArray ResultTextReader::unescapeBlob(QByteArrayView value)
{
    QByteArray out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        char c = value[i];
        // Backslash followed by t, n or r in either case becomes tab, newline or CR; any other
        // backslash, including a final one, is kept as it is.
        if (c == '\\' && i + 1 < value.size()) {
            switch (value[i + 1]) {
            case 't':
            case 'T':
                c = '\t';
                ++i;
                break;
            case 'n':
            case 'N':
                c = '\n';
                ++i;
                break;
            case 'r':
            case 'R':
                c = '\r';
                ++i;
                break;
            default:
                break;
            }
        }
        out.append(c);
    }
    return out;
}

void ResultTextReader::read(QByteArrayView text)
{
    // Resets the per-text state so one reader can read several texts; the first header must be
    // tagged "rc1|".
    m_headers = 0;
    m_blockStart = 0;
    m_blockLines = 0;
    m_rowsStated = false;
    m_columns.clear();
    m_expected = QByteArrayLiteral("rc1|");
    const char* data = text.data();
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start < size) {
        // The line ends at the first CR that no backslash keeps inside it.
        qsizetype end = start;
        bool keptCr = false;
        for (;;) {
            const void* hit = std::memchr(data + end, CR, size_t(size - end));
            if (!hit) {
                end = size;
                break;
            }
            end = static_cast<const char*>(hit) - data;
            // A CR right after a backslash belongs to the line, and the search goes on after it:
            // a, backslash, CR, b, CR is one line.
            if (end > start && data[end - 1] == '\\') {
                keptCr = true;
                ++end;
                continue;
            }
            break;
        }
        QByteArrayView line(data + start, end - start);
        // Vector loads may run to the end of the whole text, not only to the end of this line.
        m_readable = data + size;
        if (keptCr) {
            // The kept CRs are unescaped into m_line, and loads are then limited to the end of
            // that copy.
            line = unescapeInto(line, CR, m_line, m_readable);
            m_readable = line.data() + line.size();
        }
        // Skips the CR; a text that does not end in a CR ends the loop with start past size.
        start = end + 1;
        // A header must carry exactly the next number, so a second "rc1|" line reads as data. The
        // first-byte test keeps startsWith off most data lines.
        if (!line.isEmpty() && line[0] == 'r' && line.startsWith(m_expected)) {
            readHeader(line);
            statedRowsAhead(start, size);
        } else {
            readDataLine(line);
            // Runs once per block, after 64 data lines, and only when the block's header stated no
            // rows.
            if (++m_blockLines == SampleLines && !m_rowsStated)
                guessRowsAhead(start, size);
        }
    }
    // Tells the sink the text has ended; a header or value that raises skips this call.
    m_sink.endOfText();
}

void ResultTextReader::statedRowsAhead(qsizetype at, qsizetype size)
{
    m_blockStart = at;
    m_blockLines = 0;
    // A record count of 0 or less counts as unstated and leaves the estimate to guessRowsAhead.
    m_rowsStated = m_status.recordCount > 0;
    if (!m_rowsStated)
        return;
    // A row takes at least a byte per column, whatever the header claims.
    const qint64 most = qint64(size - at) / qMax<qsizetype>(1, m_columns.size());
    m_sink.rowsAhead(qMin(m_status.recordCount, most));
}

void ResultTextReader::guessRowsAhead(qsizetype at, qsizetype size)
{
    const qsizetype sampled = at - m_blockStart;
    // Scales the sample to the bytes left: 64 lines in 6400 bytes with 64000 bytes left gives
    // 64000 * 64 / 6400 = 640 rows. Nothing is sent when the sample is empty or no bytes remain.
    if (sampled > 0 && at < size)
        m_sink.rowsAhead(qint64(size - at) * SampleLines / sampled);
}

void ResultTextReader::readHeader(QByteArrayView line)
{
    // m_headers counts the headers read, and the next one must be numbered one higher.
    ++m_headers;
    m_expected = "rc" + QByteArray::number(m_headers + 1) + '|';
    const QList<QByteArray> sections = split(line, '|');
    // Section 1 holds the status, 2 the column names and 3 their types; fewer than five sections
    // raise.
    if (sections.size() < 5)
        listIndexError(sections.size());
    const QList<QByteArray> items = split(sections[1], ';');
    if (items.size() < 6)
        listIndexError(items.size());
    // Numbers that fail to parse read as 0, so an unreadable error number counts as no error.
    m_status.errorNumber = toInt64(items[0]);
    m_status.affectedRows = toInt64(items[1]);
    m_status.insertedKey = toInt64(items[2]);
    m_status.fieldCount = toInt64(items[3]);
    m_status.recordCount = toInt64(items[4]);
    m_status.message = textOf(items[5]);
    // The sink gets the status before an error raises, so it can report the message of a failed
    // query.
    m_sink.status(m_status);
    if (m_status.errorNumber != 0)
        throw CorvelError(QStringLiteral("Error de base de datos [%1]").arg(m_status.message));

    const QList<QByteArray> names = split(sections[2], ';');
    const QList<QByteArray> types = split(sections[3], ';');
    // Types beyond the names are ignored; fewer types than names raise.
    if (types.size() < names.size())
        listIndexError(types.size());
    m_columns.clear();
    m_columns.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        ResultColumn c;
        c.name = textOf(names[i]);
        c.typeName = textOf(types[i]);
        c.type = ResultColumn::typeFromName(c.typeName);
        m_columns.push_back(std::move(c));
    }
    // On an error the code raises before this point, so a failed header leaves the previous
    // columns in m_columns.
    m_sink.columns(m_columns);
}

void ResultTextReader::readDataLine(QByteArrayView line)
{
    // A data line before any header raises, quoting at most its first 80 bytes.
    if (m_headers == 0)
        throw CorvelError(QStringLiteral("Respuesta sin encabezado: %1")
                              .arg(textOf(line.first(qMin<qsizetype>(80, line.size())))));
    m_sink.beginRow();
    const int count = int(m_columns.size());
    const char* data = line.data();
    const qsizetype size = line.size();
    qsizetype start = 0;
    qsizetype from = 0;
    bool escaped = false; // the value holds a "\;"
    int column = 0;
    // Values are cut where split() would cut them, without building a list per line.
    while (column < count) {
        // from moves past each semicolon found while start stays at the value's first byte, so an
        // escaped semicolon is stepped over but kept in the value.
        const char* hit = findByte(data + from, data + size, m_readable, ';');
        if (!hit) {
            // An empty remainder is not read as a value, so an empty last column counts as missing
            // and raises below, matching split().
            if (start < size)
                readValue(column++, line.sliced(start), escaped);
            break;
        }
        const qsizetype at = hit - data;
        from = at + 1;
        // Only the single byte before the semicolon is checked for a backslash, as in split().
        if (at > 0 && data[at - 1] == '\\') {
            escaped = true;
            continue;
        }
        readValue(column++, line.sliced(start, at - start), escaped);
        start = from;
        escaped = false;
    }
    // Fewer values than columns raise; values beyond the column count are ignored.
    if (column < count)
        listIndexError(column);
    m_sink.endRow();
}

void ResultTextReader::readValue(int column, QByteArrayView raw, bool escaped)
{
    // Escaped values are unescaped into m_value, reused across values.
    if (escaped)
        raw = unescapeInto(raw, ';', m_value, m_readable);
    // The literal 0x00 marks NULL in every column type and is checked before any conversion.
    if (raw.size() == 4 && std::memcmp(raw.data(), "0x00", 4) == 0) {
        m_sink.setNull(column);
        return;
    }
    switch (m_columns[column].type) {
    case ResultType::Int:
        m_sink.setInt(column, toInt64(raw));
        break;
    case ResultType::Real: {
        // An empty real is NULL, whereas an empty int reads as 0.
        if (raw.isEmpty()) {
            m_sink.setNull(column);
            break;
        }
        double value = 0;
        // The exact fast path comes first; anything else, such as an exponent, goes to from_chars,
        // and text it cannot take whole raises.
        if (!plainDecimal(raw, value)) {
            const auto [end, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), value);
            if (ec != std::errc() || end != raw.data() + raw.size())
                throw CorvelError(QStringLiteral("Error de formato real: %1").arg(textOf(raw)));
        }
        m_sink.setReal(column, value);
        break;
    }
    case ResultType::Date:
    case ResultType::DateTime: {
        const TimeStamp::Value stamp = TimeStamp::decode(raw);
        // A stamp that TimeStamp reports as not valid becomes NULL rather than an error.
        if (!stamp.valid)
            m_sink.setNull(column);
        else if (m_columns[column].type == ResultType::Date)
            m_sink.setDate(column, stamp.date);
        else
            m_sink.setDateTime(column, stamp.date, stamp.time);
        break;
    }
    case ResultType::Blob:
        // Blobs also take the escapes of unescapeBlob, while text columns get the bytes with only
        // the semicolon escapes removed.
        m_sink.setBytes(column, unescapeBlob(raw));
        break;
    case ResultType::String:
    case ResultType::Other:
        m_sink.setText(column, raw);
        break;
    }
}

} // namespace corvel
