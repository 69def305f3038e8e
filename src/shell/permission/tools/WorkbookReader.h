#pragma once

#include "platform/text/WorkbookSheet.h"
#include "shell/permission/tools/WorkbookWait.h"

#include <QString>

namespace corvel {

// Reads the first sheet of a workbook (.xls) in a child process, the program
// "corvel-workbook-reader", so that a damaged or hostile file cannot take the client down: a
// reader that crashes, runs too long, is cancelled or answers anything but a whole answer only
// makes the read fail with "No se pudo leer la planilla ...".
class WorkbookReader {
public:
    // The largest sheet the tools read: an .xls sheet holds at most 65,536 rows, the loads read
    // 29 columns (32 with room) and a cell's answer takes about 30 bytes (its line of row,
    // column, kind and length, and a number or a short text). A sheet past this is no sheet of
    // theirs, and holding it whole would take the client many times its size.
    static constexpr qint64 MaxAnswerBytes = qint64(65536) * 32 * 32; // 64 MB

    struct Limits {
        int timeoutMs = 120000;
        qint64 maxAnswerBytes = MaxAnswerBytes;
    };

    // Raises CorvelError with message(path, reason) when the workbook cannot be read. `wait`,
    // when given, is told of the reader and may cancel it.
    static WorkbookSheet read(const QString& path, const Limits& limits, WorkbookWait* wait = nullptr);
    static WorkbookSheet read(const QString& path, WorkbookWait* wait = nullptr)
    {
        return read(path, Limits {}, wait);
    }

    // CORVEL_WORKBOOK_READER when set, else "corvel-workbook-reader" beside the running program.
    static QString program();
    static QString message(const QString& path, const QString& reason);
};

} // namespace corvel
