#pragma once

#include "runtime/webquery/ResultStatus.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace corvel {

// Receives what ResultTextReader finds, in text order. Column indexes are 0-based positions
// in the last columns() call.
class ResultTextSink {
public:
    virtual ~ResultTextSink() = default;

    // Every header, before its error status is raised.
    virtual void status(const ResultStatus& status) = 0;
    // A header without error: the table takes these columns and no rows.
    virtual void columns(const ResultColumns& columns) = 0;

    // About this many more data lines follow (as the header states, or guessed from the
    // text's size after the first lines of a block): room may be reserved for them. The count
    // may miss either way.
    virtual void rowsAhead(qint64 rows) { Q_UNUSED(rows); }

    virtual void beginRow() = 0;
    virtual void setNull(int column) = 0;
    virtual void setInt(int column, qint64 value) = 0;
    virtual void setReal(int column, double value) = 0;
    // UTF-8, valid only during the call.
    virtual void setText(int column, QByteArrayView utf8) = 0;
    virtual void setDate(int column, QDate value) = 0;
    virtual void setDateTime(int column, QDate date, QTime time) = 0;
    virtual void setBytes(int column, QByteArray&& value) = 0;
    virtual void endRow() = 0;
    // After the last line of a text that was read to its end.
    virtual void endOfText() { }
};

} // namespace corvel
