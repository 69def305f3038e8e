#pragma once

#include "platform/export/ExportProgress.h"

#include <cstddef>
#include <limits>

namespace corvel {

// Counts a writer's rows and reports at every `every` of them: a count down rather than a
// division per row.
class ExportCounter {
public:
    ExportCounter(const ExportProgress& progress, qint64 total)
        : m_progress(progress)
        , m_total(total)
        , m_untilReport(progress.report && progress.every > 0 ? progress.every : -1)
    {
    }

    void one()
    {
        ++m_done;
        if (--m_untilReport == 0) [[unlikely]] {
            m_untilReport = m_progress.every;
            m_progress.report(m_done, m_total);
        }
    }

    // Rows written together: every report they pass is made.
    void add(std::size_t rows)
    {
        while (m_untilReport > 0 && qint64(rows) >= m_untilReport) {
            rows -= std::size_t(m_untilReport);
            m_done += m_untilReport;
            m_untilReport = m_progress.every;
            m_progress.report(m_done, m_total);
        }
        m_done += qint64(rows);
        if (m_untilReport > 0)
            m_untilReport -= qint64(rows);
    }

    // Rows that can be written before the next report is due.
    std::size_t untilReport() const
    {
        return m_untilReport > 0 ? std::size_t(m_untilReport) : std::numeric_limits<std::size_t>::max();
    }

private:
    const ExportProgress& m_progress;
    qint64 m_total;
    qint64 m_done = 0;
    qint64 m_untilReport; // below 0: no reports
};

} // namespace corvel
