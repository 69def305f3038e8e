#pragma once

#include <QtGlobal>

namespace corvel::script {

// The memory of scripts in cells of 32 bytes, counted across the process against a ceiling, so
// that a script that keeps allocating stops with "Out of memory" before it takes the machine's
// memory: the values that arrays and records hold and the text of string lists are charged;
// a string is measured against what is left before it is made. A charge or a string over the
// ceiling raises ValueError; nothing is allocated then.
class CellBudget {
public:
    static constexpr qint64 kDefaultLimit = qint64(1) << 25; // 1 GB of 32-byte cells
    // The most cells one declared type may hold.
    static constexpr qint64 kMaxTypeCells = qint64(1) << 24;
    // The longest string: counts past it are refused rather than cut to 32 bits.
    static constexpr qint64 kMaxTextChars = (qint64(1) << 31) - 1;
    static constexpr qint64 kShortText = 4096;

    // Cells that `chars` characters of text take.
    static constexpr qint64 textCells(qint64 chars) { return (chars * 2 + 31) / 32; }
    // Before a string of `chars` characters is made: raises "Out of memory" when no string
    // holds that many or the budget has less left.
    static void checkText(qint64 chars);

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
