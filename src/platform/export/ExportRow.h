#pragma once

#include "platform/export/ExportCell.h"

#include <vector>

namespace corvel {

// One row of an export, as the view shows it. Group rows carry their text in the first cell;
// the other kinds one cell per column. Header rows belong to sheets with their own headers.
struct ExportRow {
    enum class Kind : uint8_t { Data, Group, GroupFooter, Footer, Header };
    Kind kind = Kind::Data;
    int level = 0; // outline depth: group rows 0 for top groups, their rows one below
    std::vector<ExportCell> cells;
};

} // namespace corvel
