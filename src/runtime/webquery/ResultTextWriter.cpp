/*
 * Builds the result text that ResultTextReader reads back. header() appends one "rc<n>|" line,
 * numbering blocks from 1, and records the block's columns. Each row is gathered in m_line between
 * beginRow() and endRow(), and endRow() then appends it to m_text. Texts, dates and blobs pass
 * through rawValue(), which refuses values the reader would misread and escapes ";"; null, integer
 * and real append their fixed forms directly. CRs inside a finished line are escaped, so only the
 * closing CR ends it.
 */
#include "runtime/webquery/ResultTextWriter.h"

#include "platform/core/CorvelError.h"
#include "runtime/webquery/TimeStamp.h"

#include <charconv>

namespace corvel {

namespace {

// Escapes every `separator` as "\<separator>".
QByteArray escape(QByteArrayView value, char separator)
{
    QByteArray out;
    out.reserve(value.size() + 4);
    for (const char c : value) {
        if (c == separator)
            out.append('\\');
        out.append(c);
    }
    return out;
}

// Header items: a trailing "\" would swallow the separator after it, so a blank follows it.
QByteArray headerItem(const QString& text)
{
    QByteArray v = text.toUtf8();
    if (v.endsWith('\\'))
        v.append(' ');
    // ";" is escaped first, then "|": "a;b|c" becomes "a\;b|c" and then "a\;b\|c". The backslash
    // added by the first pass is neither separator, so the second pass leaves it alone.
    return escape(escape(v, ';'), '|');
}

} // namespace

void ResultTextWriter::header(const ResultStatus& status, const ResultColumns& columns)
{
    ++m_headers;
    m_columns = columns;
    // The third header begins "rc3|"; rawValue() uses the same count to spot a value that would
    // read as the next header.
    QByteArray line = "rc" + QByteArray::number(m_headers) + '|';
    for (qint64 n : { status.errorNumber, status.affectedRows, status.insertedKey, status.fieldCount,
             status.recordCount })
        line += QByteArray::number(n) + ';';
    // Five numbers and the message, each followed by ";", give the six status items the reader
    // requires.
    line += headerItem(status.message) + ";|";
    for (const ResultColumn& c : columns)
        line += headerItem(c.name) + ';';
    line += '|';
    for (const ResultColumn& c : columns)
        line += headerItem(c.typeName.isEmpty() ? ResultColumn::nameOfType(c.type) : c.typeName) + ';';
    // The "||" closes the types and leaves an empty last section, so "rc1|s|n|t||" splits into the
    // five sections the reader needs (a final separator adds no item).
    line += "||";
    // A CR inside a message or name becomes "\<CR>", which the reader keeps inside the line.
    m_text += escape(line, '\r');
    m_text += '\r';
}

QByteArray ResultTextWriter::errorText(qint64 errorNumber, const QString& message)
{
    // A fresh writer with a single header, no columns and no rows.
    ResultTextWriter w;
    ResultStatus s;
    s.errorNumber = errorNumber;
    s.message = message;
    w.header(s);
    return w.take();
}

void ResultTextWriter::beginRow()
{
    m_line.clear();
    m_column = 0;
}

QString ResultTextWriter::currentColumnName() const
{
    // Past the known columns, the 1-based position is used instead: with 3 columns, the fourth
    // value is named "4".
    return m_column < m_columns.size() ? m_columns[m_column].name : QString::number(m_column + 1);
}

void ResultTextWriter::cannotCarry(const char* why) const
{
    throw CorvelError(
        QStringLiteral("El valor de la columna %1 no puede viajar en el texto de resultado (%2)")
            .arg(currentColumnName(), QLatin1String(why)));
}

void ResultTextWriter::rawValue(QByteArrayView value)
{
    if (value == "0x00")
        cannotCarry("se leeria como nulo");
    if (value.endsWith('\\'))
        cannotCarry("termina en barra invertida");
    // Only a row's first value begins a line, and values do not escape "|", so a value starting
    // "rc<next>|" would open a new block.
    if (m_column == 0 && value.startsWith("rc" + QByteArray::number(m_headers + 1) + '|'))
        cannotCarry("se leeria como encabezado");
    m_line += escape(value, ';');
    m_line += ';';
    ++m_column;
}

void ResultTextWriter::null()
{
    m_line += "0x00;";
    ++m_column;
}

void ResultTextWriter::integer(qint64 value)
{
    m_line += QByteArray::number(value) + ';';
    ++m_column;
}

void ResultTextWriter::real(double value)
{
    char buf[40];
    // std::to_chars ignores the locale and writes "." decimals, the form the reader parses.
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    m_line.append(buf, r.ptr - buf);
    m_line += ';';
    ++m_column;
}

void ResultTextWriter::text(QStringView value)
{
    rawValue(value.toUtf8());
}

void ResultTextWriter::textUtf8(QByteArrayView value)
{
    rawValue(value);
}

void ResultTextWriter::date(QDate value)
{
    // The reader also reads a zero or invalid stamp as NULL, so both ends agree.
    if (!value.isValid())
        return null();
    rawValue(TimeStamp::encodeDate(value));
}

void ResultTextWriter::dateTime(const QDateTime& value)
{
    if (!value.isValid())
        return null();
    rawValue(TimeStamp::encodeDateTime(value));
}

void ResultTextWriter::blob(QByteArrayView value)
{
    QByteArray out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // The reader turns "\t", "\n", "\r" into control bytes, so a blob holding backslash and
        // "n" would come back as LF and is refused. A trailing backslash is caught later by
        // rawValue().
        if (c == '\\' && i + 1 < value.size()) {
            const char n = value[i + 1];
            if (n == 't' || n == 'T' || n == 'n' || n == 'N' || n == 'r' || n == 'R')
                cannotCarry("blob con barra invertida ante t, n o r");
        }
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
            break;
        }
    }
    rawValue(out);
}

void ResultTextWriter::endRow()
{
    // Values are escaped here rather than one by one, so a CR in a text value travels as "\<CR>";
    // blob CRs are already "\r".
    m_text += escape(m_line, '\r');
    m_text += '\r';
}

} // namespace corvel
