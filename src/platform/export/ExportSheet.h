#pragma once

#include "platform/export/ExportColumn.h"
#include "platform/export/ExportRow.h"

#include <QVector>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace corvel {

class MemTable;

// Data rows a writer reads straight from a table's columns: per exported column the table
// field (-1 for a column bound to none), and the physical rows in the order they are written.
struct ExportTableRun {
    const MemTable* table = nullptr;
    std::span<const int> fields;
    std::span<const int32_t> rows;
    int level = 0; // outline depth of every row of the run
};

// Receives the rows of a sheet in order: data rows of a table as runs, every other row (and
// every row of a source without a table) one by one.
class ExportVisitor {
public:
    virtual ~ExportVisitor() = default;
    virtual void row(const ExportRow& row) = 0;
    virtual void tableRows(const ExportTableRun& run) = 0;
};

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
    // The same rows for writers; sources over a table hand their data rows as runs. By default
    // every row goes through forEachRow.
    virtual void visitRows(ExportVisitor& visitor) const
    {
        forEachRow([&](const ExportRow& row) { visitor.row(row); });
    }
};

} // namespace corvel
