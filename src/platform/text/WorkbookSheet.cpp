/*
 * Keeps a sheet's cells in a hash keyed by row and column, and moves them to and from the reader's
 * answer format. fromAnswer reads the header through line and count and builds the sheet, whose
 * constructor checks the size. It then reads cell lines until END; each line is followed by a
 * counted body that cell turns into a qint64, double or QString. Every format fault raises
 * CorvelError through refuse. answer writes the same format with cells sorted by key, which orders
 * them by row and then column.
 */
#include "platform/text/WorkbookSheet.h"

#include "platform/core/CorvelError.h"

#include <QList>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

namespace corvel {

namespace {

// The first two header fields must equal these exactly; kEnd alone on a line closes the answer.
const QByteArray kMagic = QByteArrayLiteral("CORVEL-WORKBOOK");
const QByteArray kVersion = QByteArrayLiteral("1");
const QByteArray kEnd = QByteArrayLiteral("END");

// Every format fault ends here, so fromAnswer returns a sheet only when the whole answer parses.
[[noreturn]] void refuse(const QString& why)
{
    throw CorvelError(QStringLiteral("Respuesta del lector de planillas no válida: %1").arg(why));
}

// A decimal count without sign or leading zeros, at most `max`.
int count(QByteArrayView text, int max, const char* what)
{
    // At most 10 digits keeps toLongLong within qint64, and max then bounds the value. Only "0"
    // may start with 0, so "007" and "+7" are refused; "16385" with max kMaxColumns also raises.
    const bool digits = !text.isEmpty() && text.size() <= 10
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    bool ok = false;
    const qint64 n = digits && (text.size() == 1 || text.front() != '0') ? text.toLongLong(&ok) : -1;
    if (!ok || n > max)
        refuse(QLatin1String(what));
    return int(n);
}

// The fields of the line that starts at `pos`, which then moves past its line feed.
QList<QByteArrayView> line(QByteArrayView answer, qsizetype& pos)
{
    const qsizetype end = answer.indexOf('\n', pos);
    // A line without a line feed, or longer than 64 bytes before it, is refused. Cell bodies are
    // not read through here, so this bounds only header and cell lines.
    if (end < 0 || end - pos > 64)
        refuse(QStringLiteral("línea incompleta"));
    const QByteArrayView text = answer.sliced(pos, end - pos);
    pos = end + 1;
    QList<QByteArrayView> fields;
    qsizetype from = 0;
    // Splits at every single blank without merging, so "1  2" yields an empty middle field, which
    // count then refuses. "3 2 t 5" yields four fields.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text.at(i) == ' ') {
            fields << text.sliced(from, i - from);
            from = i + 1;
        }
    }
    return fields;
}

QVariant cell(char kind, QByteArrayView bytes)
{
    bool ok = false;
    switch (kind) {
    case 'i': {
        const qint64 n = bytes.toLongLong(&ok);
        // Comparing with the number written back refuses forms such as "+5" or "05", which answer
        // never writes.
        if (!ok || QByteArray::number(n) != bytes)
            refuse(QStringLiteral("número entero"));
        return n;
    }
    case 'd': {
        const double d = bytes.toDouble(&ok);
        // Infinite and NaN values are refused, so every stored real is finite.
        if (!ok || !std::isfinite(d))
            refuse(QStringLiteral("número real"));
        return d;
    }
    case 't': {
        QStringDecoder decoder(QStringDecoder::Utf8);
        // The decoder's error flag catches invalid UTF-8 that a plain conversion would silently
        // replace.
        QString text = decoder(bytes);
        if (decoder.hasError())
            refuse(QStringLiteral("texto que no es UTF-8"));
        return text;
    }
    // Any kind other than i, d or t raises; refuse never returns, so nothing falls out of the
    // switch.
    default:
        refuse(QStringLiteral("tipo de celda"));
    }
}

} // namespace

WorkbookSheet::WorkbookSheet(int rows, int columns)
    : m_rows(rows)
    , m_columns(columns)
{
    // Zero rows or columns is accepted, but such a sheet has no cell setValue can reach.
    if (rows < 0 || rows > kMaxRows || columns < 0 || columns > kMaxColumns)
        throw CorvelError(QStringLiteral("Tamaño de planilla no válido: %1 x %2").arg(rows).arg(columns));
}

QVariant WorkbookSheet::value(int row, int column) const
{
    // Outside coordinates, including 0, read as empty instead of raising, unlike setValue.
    if (row < 1 || column < 1 || row > m_rows || column > m_columns)
        return {};
    return m_cells.value(key(row, column));
}

QString WorkbookSheet::text(int row, int column) const
{
    const QVariant v = value(row, column);
    // The 15 significant digits hide binary noise: 0.1+0.2 shows as 0.3 here, while answer writes
    // 0.30000000000000004.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

void WorkbookSheet::setValue(int row, int column, const QVariant& value)
{
    if (row < 1 || column < 1 || row > m_rows || column > m_columns)
        throw CorvelError(
            QStringLiteral("Celda fuera de la planilla: fila %1, columna %2").arg(row).arg(column));
    const int type = value.typeId();
    if (value.isNull())
        m_cells.remove(key(row, column));
    else if (type == QMetaType::LongLong || type == QMetaType::Double || type == QMetaType::QString)
        m_cells.insert(key(row, column), value);
    else
        throw CorvelError(
            QStringLiteral("Valor de celda no admitido: %1").arg(QLatin1String(value.typeName())));
}

QByteArray WorkbookSheet::answer() const
{
    QList<qint64> keys = m_cells.keys();
    // A key is row*16385+column with column at most 16384, so sorting keys orders cells by row,
    // then column; (2,3) gives 32773.
    std::sort(keys.begin(), keys.end());
    QByteArray out = kMagic + ' ' + kVersion + ' ' + QByteArray::number(m_rows) + ' '
        + QByteArray::number(m_columns) + '\n';
    for (const qint64 k : keys) {
        const QVariant& v = m_cells[k];
        QByteArray bytes;
        char kind = 't';
        if (v.typeId() == QMetaType::LongLong) {
            kind = 'i';
            bytes = QByteArray::number(v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            kind = 'd';
            // 17 significant digits read back as the same double.
            bytes = QByteArray::number(v.toDouble(), 'g', 17);
        } else {
            // The count is of UTF-8 bytes, because fromAnswer slices by bytes. The body is never
            // split into fields, so it may hold blanks and line feeds.
            bytes = v.toString().toUtf8();
        }
        // Division and remainder by 16385 recover the row and column: 32773 gives 2 and 3.
        out += QByteArray::number(k / (kMaxColumns + 1)) + ' ' + QByteArray::number(k % (kMaxColumns + 1))
            + ' ' + kind + ' ' + QByteArray::number(bytes.size()) + '\n' + bytes + '\n';
    }
    return out + kEnd + '\n';
}

WorkbookSheet WorkbookSheet::fromAnswer(const QByteArray& answer)
{
    qsizetype pos = 0;
    const QList<QByteArrayView> head = line(answer, pos);
    if (head.size() != 4 || head[0] != kMagic || head[1] != kVersion)
        refuse(QStringLiteral("encabezado"));
    WorkbookSheet sheet(count(head[2], kMaxRows, "filas"), count(head[3], kMaxColumns, "columnas"));
    for (;;) {
        const QList<QByteArrayView> fields = line(answer, pos);
        // END must be the last line; any byte after its line feed is refused.
        if (fields.size() == 1 && fields[0] == kEnd) {
            if (pos != answer.size())
                refuse(QStringLiteral("datos después del final"));
            return sheet;
        }
        // The kind must be one byte so that cell can switch on it.
        if (fields.size() != 4 || fields[2].size() != 1)
            refuse(QStringLiteral("celda"));
        // Row and column are capped at the declared size, and 0 is refused below, so every key
        // lands inside the sheet.
        const int row = count(fields[0], sheet.m_rows, "fila");
        const int column = count(fields[1], sheet.m_columns, "columna");
        const int size = count(fields[3], std::numeric_limits<int>::max(), "largo");
        // This ensures the byte after the body exists and is its closing line feed. With pos 40 in
        // a 45-byte answer, size 4 passes only if byte 44 is '\n'.
        if (row == 0 || column == 0 || size >= answer.size() - pos || answer.at(pos + size) != '\n')
            refuse(QStringLiteral("celda"));
        const QVariant v = cell(fields[2].front(), QByteArrayView(answer).sliced(pos, size));
        pos += size + 1;
        // A cell given twice is refused instead of overwritten.
        if (sheet.m_cells.contains(key(row, column)))
            refuse(QStringLiteral("celda repetida"));
        // Inserted directly, since cell yields only the three kinds setValue keeps and the bounds
        // are already checked.
        sheet.m_cells.insert(key(row, column), v);
    }
}

} // namespace corvel
