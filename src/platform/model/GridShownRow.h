#pragma once

#include <QStringList>

namespace corvel {

// One row of the grid as shown, for copying and exporting: values follow the shown columns
// (visible and not grouping, in display order).
struct GridShownRow {
    enum class Kind { Group, Data, GroupFooter, Footer };
    Kind kind = Kind::Data;
    int level = 0; // group depth (data rows: the number of grouping columns)
    QString text; // group rows: GridEngine::groupText
    int groupColumn = -1; // group rows: index into GridState::columns of the grouping column
    QString groupValue; // group rows: the value
    QStringList values; // data rows: cell texts; footers: their totals joined by "; "
    int tableRow = -1; // data rows
    int group = -1; // group rows and group footers: GridEngine group index
};

} // namespace corvel
