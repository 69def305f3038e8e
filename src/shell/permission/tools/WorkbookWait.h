#pragma once

#include <QString>

namespace corvel {

// What the user sees while the workbook reader runs: told when it starts and when it ends
// (however it ends), and asked now and then whether to stop it.
class WorkbookWait {
public:
    virtual ~WorkbookWait() = default;

    virtual void begin(const QString& path) = 0;
    // Asked about every 100 ms while the reader runs; true stops it.
    virtual bool cancelled() = 0;
    virtual void end() = 0;
};

} // namespace corvel
