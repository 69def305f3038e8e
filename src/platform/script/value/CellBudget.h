#pragma once

#include <QtGlobal>

namespace corvel::script {

// The cells (values) that script arrays and records hold, counted across the process against a
// ceiling, so that a script that keeps allocating stops with "Out of memory" before it takes
// the machine's memory. A charge over the ceiling raises ValueError; nothing is allocated then.
class CellBudget {
public:
    static constexpr qint64 kDefaultLimit = qint64(1) << 25; // 1 GB of 32-byte cells
    // The most cells one declared type may hold.
    static constexpr qint64 kMaxTypeCells = qint64(1) << 24;

    static void charge(qint64 cells);
    static void release(qint64 cells) noexcept;
    static qint64 live() noexcept;
    static qint64 limit() noexcept;
    static void setLimit(qint64 cells) noexcept;
};

// What one container has charged to the budget; given back when the container goes.
class CellCharge {
public:
    CellCharge() = default;
    CellCharge(const CellCharge&) noexcept { } // a copy charges for its own cells
    CellCharge& operator=(const CellCharge&) noexcept { return *this; }
    ~CellCharge() { CellBudget::release(m_cells); }

    // Charges for `cells` in all before the container grows to them.
    void set(qint64 cells)
    {
        if (cells > m_cells)
            CellBudget::charge(cells - m_cells);
        else
            CellBudget::release(m_cells - cells);
        m_cells = cells;
    }

private:
    qint64 m_cells = 0;
};

} // namespace corvel::script
