#pragma once

#include "platform/export/ExportColumn.h"
#include "platform/export/ExportRow.h"

#include <QVector>
#include <functional>
#include <optional>
#include <vector>

namespace corvel {

// What a writer exports: captioned columns and the rows in order. Sources hand each row to the
// visitor once; the row object may be reused between calls, so visitors copy what they keep.
// Cells written as one, in sheet rows and columns from 0 (the first row the sheet visits).
struct ExportMerge {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;
    bool operator==(const ExportMerge&) const = default;
};

// A sheet whose first rows are its own headers: no caption row is written; the header rows
// and columns stay in view, and the merged cells span header values over their lines.
struct ExportHeaders {
    int rows = 0;
    int columns = 0;
    std::vector<ExportMerge> merges;
};

class ExportSheet {
public:
    virtual ~ExportSheet() = default;
    virtual QVector<ExportColumn> columns() const = 0;
    // The number of rows forEachRow visits, for progress reports.
    virtual qint64 rowCount() const = 0;
    virtual void forEachRow(const std::function<void(const ExportRow&)>& visit) const = 0;
    // Empty: the columns' captions make the first row.
    virtual std::optional<ExportHeaders> ownHeaders() const { return std::nullopt; }
};

} // namespace corvel
