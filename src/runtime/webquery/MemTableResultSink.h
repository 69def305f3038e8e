#pragma once

#include "runtime/webquery/ResultTextSink.h"

#include <functional>
#include <vector>

namespace corvel {

class MemTable;
class MemTableColumn;

// Loads what the result-text reader finds into a MemTable: every header without error
// replaces the fields after RecId (named and labelled by the column, visible, no length limit)
// and leaves the table open and empty; every data line appends a row (rows are added in blocks,
// the unused ones dropped at the end of the text or when the sink goes). Cells are written
// straight into the columns (the fields are the sink's own, so their kinds are known) unless
// a filter is on.
class MemTableResultSink : public ResultTextSink {
public:
    explicit MemTableResultSink(MemTable& table, std::function<void(const ResultStatus&)> onStatus = {})
        : m_table(table)
        , m_onStatus(std::move(onStatus))
    {
    }

    void status(const ResultStatus& s) override;
    void columns(const ResultColumns& columns) override;
    void rowsAhead(qint64 rows) override;
    void beginRow() override;
    void setNull(int column) override;
    void setInt(int column, qint64 value) override;
    void setReal(int column, double value) override;
    void setText(int column, QByteArrayView utf8) override;
    void setDate(int column, QDate value) override;
    void setDateTime(int column, QDate date, QTime time) override;
    void setBytes(int column, QByteArray&& value) override;
    void endRow() override { }
    void endOfText() override;
    ~MemTableResultSink() override;

private:
    MemTable& m_table; // not owned
    std::function<void(const ResultStatus&)> m_onStatus;
    std::vector<MemTableColumn*> m_cells; // the fields after RecId; null while a filter is on
    int m_row = -1;
    int m_blockEnd = 0; // rows appended ahead of the text, dropped at its end
    int m_reserved = 0; // rows the columns have room for
};

} // namespace corvel
