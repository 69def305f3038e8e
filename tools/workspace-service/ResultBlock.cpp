/*
 * Builds error blocks and writes a ResultBlock as result text: a header, then every row cell by
 * cell as its column's type decides. writeBlock writes into a copy of the writer and keeps it only
 * when every cell went through, so a CorvelError midway leaves earlier output intact and appends
 * an error header instead. stampFromSqlText reduces an engine's date text to its digits.
 */
#include "ResultBlock.h"

#include "platform/core/CorvelError.h"

namespace corvel::tools {

ResultBlock ResultBlock::error(qint64 number, const QString& message)
{
    ResultBlock b;
    b.status.errorNumber = number;
    b.status.message = message;
    return b;
}

ResultBlock AnswerBudget::exceeded() const
{
    // The limit is shown in whole megabytes rounded down: the default 128 * 1024 * 1024 shows as
    // 128, and a budget under 1 MB shows 0.
    return ResultBlock::error(
        -1, QStringLiteral("respuesta demasiado grande: mas de %1 MB").arg(m_max >> 20));
}

QByteArray stampFromSqlText(const QByteArray& text, ResultType type)
{
    QByteArray digits;
    for (const char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    // Text with ':' but no '-' is a bare time and is placed after an all-zero date: "10:30:00"
    // becomes "00000000" + "103000".
    const bool timeOnly = text.contains(':') && !text.contains('-');
    if (timeOnly)
        digits = "00000000" + digits.left(6);
    // Date keeps 8 digits, the rest 14, so "2023-03-04 10:30:00.5" gives digits "202303041030005"
    // and the stamp "20230304103000", dropping the fraction.
    return digits.left(type == ResultType::Date ? 8 : 14);
}

namespace {

void writeCell(ResultTextWriter& w, ResultType type, const QVariant& v)
{
    // A null cell is written as null whatever its column's type.
    if (v.isNull())
        return w.null();
    switch (type) {
    case ResultType::Int:
        // A QByteArray cell, as the MariaDB session gives, is parsed by QVariant's conversion; a
        // qlonglong from SQLite passes as it is.
        return w.integer(v.toLongLong());
    case ResultType::Real:
        // The MariaDB session hands every value as bytes, so its decimal text is passed unchanged;
        // SQLite gives a double.
        if (v.typeId() == QMetaType::QByteArray)
            return w.textUtf8(v.toByteArray()); // the engine's own decimal text
        return w.real(v.toDouble());
    case ResultType::Date:
    case ResultType::DateTime:
        return w.textUtf8(stampFromSqlText(v.toByteArray(), type));
    case ResultType::Blob:
        return w.blob(v.toByteArray());
    case ResultType::String:
    case ResultType::Other:
        break;
    }
    // String and Other write bytes as UTF-8 and any other variant through toString.
    if (v.typeId() == QMetaType::QByteArray)
        return w.textUtf8(v.toByteArray());
    return w.text(v.toString());
}

} // namespace

void writeBlock(ResultTextWriter& writer, const ResultBlock& block)
{
    if (block.status.errorNumber != 0) {
        writer.header(block.status);
        return;
    }
    // Rows go into a copy first, so a failure in a later row cannot leave a half-written block in
    // the caller's writer.
    ResultTextWriter attempt = writer;
    try {
        attempt.header(block.status, block.columns);
        for (const auto& row : block.rows) {
            attempt.beginRow();
            for (int c = 0; c < block.columns.size(); ++c)
                writeCell(attempt, block.columns[c].type, row[size_t(c)]);
            attempt.endRow();
        }
        writer = std::move(attempt);
    } catch (const CorvelError& e) {
        ResultStatus s;
        s.errorNumber = -1;
        s.message = e.message();
        writer.header(s);
    }
}

} // namespace corvel::tools
