#pragma once

#include "platform/data/SqlValue.h"

namespace corvel {

class MemTable;

// One field of a MemTable bound to a statement's placeholder in a bulk load. Dates, times and
// date-times go as ISO text, or as day numbers (whole days since 1899-12-30, the time as the
// fraction) when `dayNumber` is set; every other kind goes as it is stored.
struct BatchColumn {
    int field = 0;
    bool dayNumber = false;

    // The value this column binds for physical row `row` of `table`.
    SqlValue valueAt(const MemTable& table, int row) const;
};

} // namespace corvel
