#pragma once

#include "platform/export/ExportProgress.h"

#include <QString>

namespace corvel {

class ExportSheet;

// Spreadsheet export (.xlsx): a bold caption row, then the sheet's rows with typed cells
// (numbers as numbers, dates and times with a date format, text as text, empty cells for
// NULL), group rows as bold text in the first column, group footers and the footer with their
// totals in the number format translated from the grid's mask, outline levels for the groups
// (their buttons on the group rows) and the grid's column widths. Rows past the format's limit
// continue on a further worksheet under the same captions. A sheet with its own headers gets
// no caption row; its header cells are bold and merged over the lines they head. Integers a
// spreadsheet number cannot hold exactly (past 2^53) are written as their digits; times with
// milliseconds show them.
class XlsxWriter {
public:
    struct Options {
        // Sheets with more cells than this are written row by row (constant memory, inline
        // strings) instead of being held until the end.
        qint64 streamingCells = 2'000'000;
    };

    struct Result {
        // Texts longer than a cell holds (32,767 characters), written cut to that length.
        qint64 cutCells = 0;
    };

    // Writes the whole file or nothing (an existing file is replaced only on success);
    // raises CorvelError with the reason when it cannot be written.
    static Result write(const ExportSheet& sheet, const QString& path, const ExportProgress& progress = {});
    static Result write(const ExportSheet& sheet, const QString& path, const Options& options,
        const ExportProgress& progress = {});
};

} // namespace corvel
