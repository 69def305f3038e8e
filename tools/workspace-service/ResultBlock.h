#pragma once

#include "runtime/webquery/ResultStatus.h"
#include "runtime/webquery/ResultTextWriter.h"

#include <QByteArray>
#include <QVariant>
#include <vector>

namespace corvel::tools {

// The outcome of one statement, before it is written as a result text block.
// Cells: null QVariant = NULL; qlonglong, double; QByteArray = UTF-8 text, blob bytes, or the
// engine's text of a date, time or date-time (by the column's type).
struct ResultBlock {
    ResultStatus status;
    ResultColumns columns;
    std::vector<std::vector<QVariant>> rows;

    static ResultBlock error(qint64 number, const QString& message);
};

// Appends the block to `writer`; a block holding a value the text cannot carry is written as
// an error block instead, so nothing reaches the client altered.
void writeBlock(ResultTextWriter& writer, const ResultBlock& block);

// The stamp for an engine's date text ("2023-03-04 10:30:00.5", "2023-03-04", "10:30:00").
QByteArray stampFromSqlText(const QByteArray& text, ResultType type);

} // namespace corvel::tools
