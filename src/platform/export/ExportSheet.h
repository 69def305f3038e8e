#pragma once

#include "platform/export/ExportColumn.h"
#include "platform/export/ExportRow.h"

#include <QVector>
#include <cstdint>
#include <functional>
#include <span>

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
class ExportSheet {
public:
    virtual ~ExportSheet() = default;
    virtual QVector<ExportColumn> columns() const = 0;
    // The number of rows forEachRow visits, for progress reports.
    virtual qint64 rowCount() const = 0;
    virtual void forEachRow(const std::function<void(const ExportRow&)>& visit) const = 0;
    // The same rows for writers; sources over a table hand their data rows as runs. By default
    // every row goes through forEachRow.
    virtual void visitRows(ExportVisitor& visitor) const
    {
        forEachRow([&](const ExportRow& row) { visitor.row(row); });
    }
};

} // namespace corvel
