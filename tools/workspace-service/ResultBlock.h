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

// How much the rows of one answer may hold, all its statements together: each cell counts its
// bytes and a share for what keeps it. Past that the statement's block becomes an error block,
// so that no query can make the service build an answer the size of its table.
class AnswerBudget {
public:
    static constexpr qint64 MaxBytes = 128 * 1024 * 1024;
    static constexpr qint64 CellShare = 64;

    explicit AnswerBudget(qint64 maxBytes = MaxBytes)
        : m_max(maxBytes)
        , m_left(maxBytes)
    {
    }

    // Counts one cell; false once the answer has passed the limit.
    bool take(qint64 bytes)
    {
        m_left -= bytes + CellShare;
        return m_left >= 0;
    }
    ResultBlock exceeded() const;

private:
    qint64 m_max;
    qint64 m_left;
};

// Appends the block to `writer`; a block holding a value the text cannot carry is written as
// an error block instead, so nothing reaches the client altered.
void writeBlock(ResultTextWriter& writer, const ResultBlock& block);

// The stamp for an engine's date text ("2023-03-04 10:30:00.5", "2023-03-04", "10:30:00").
QByteArray stampFromSqlText(const QByteArray& text, ResultType type);

} // namespace corvel::tools
