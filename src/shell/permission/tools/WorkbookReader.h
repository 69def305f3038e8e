#pragma once

#include "platform/text/WorkbookSheet.h"

#include <QString>

namespace corvel {

// Reads the first sheet of a workbook (.xls) in a child process, the program
// "corvel-workbook-reader", so that a damaged or hostile file cannot take the client down: a
// reader that crashes, runs too long or answers anything but a whole answer only makes the read
// fail with "No se pudo leer la planilla ...".
class WorkbookReader {
public:
    struct Limits {
        int timeoutMs = 120000;
        qint64 maxAnswerBytes = qint64(512) << 20;
    };

    // Raises CorvelError with message(path, reason) when the workbook cannot be read.
    static WorkbookSheet read(const QString& path, const Limits& limits);
    static WorkbookSheet read(const QString& path) { return read(path, Limits {}); }

    // CORVEL_WORKBOOK_READER when set, else "corvel-workbook-reader" beside the running program.
    static QString program();
    static QString message(const QString& path, const QString& reason);
};

} // namespace corvel
