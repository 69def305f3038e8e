#pragma once

#include <QtGlobal>
#include <functional>

namespace corvel {

// Progress of a writer: `report(done, total)` before every `every`-th row is written and once
// after the last row with done == total.
struct ExportProgress {
    std::function<void(qint64 done, qint64 total)> report;
    int every = 100;
};

} // namespace corvel
