#pragma once

#include "platform/export/ExportProgress.h"

#include <QString>
#include <QStringList>

namespace corvel {

class ExportSheet;

// Text export: a line of column captions, then one line per row of the sheet, each value as
// the grid writes it (ISO dates, "True"/"False") with the decimal separator of the user's
// locale (in numbers and in the fractions of seconds), trimmed, joined by the separator; UTF-8,
// lines ended by CR LF. A value holding the separator, a quote or a line break is put between
// quotes with its quotes doubled, so it stays one field. A text a spreadsheet would evaluate
// (starting with "=", "+", "-", "@", a tab or a carriage return, and not a number) gets a
// leading apostrophe, so it opens as text. Group rows and footers are written like any row (a
// sheet of a query has none).
class CsvWriter {
public:
    struct Options {
        QChar separator = u';';
        bool trim = true;
        QByteArray lineEnd = "\r\n";
        // Between the integer and fractional digits of numbers; null: the user's locale's.
        QString decimalPoint;
    };

    // Writes the whole file or nothing: an existing file is replaced only when every line was
    // written. Raises CorvelError with the reason when the file cannot be written.
    static void write(const ExportSheet& sheet, const QString& path, const ExportProgress& progress = {});
    static void write(const ExportSheet& sheet, const QString& path, const Options& options,
        const ExportProgress& progress = {});

    // One line, without its end.
    static QString line(const QStringList& values, const Options& options);
    static QString field(const QString& value, const Options& options);
};

} // namespace corvel
