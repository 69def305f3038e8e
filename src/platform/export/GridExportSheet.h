#pragma once

#include "platform/export/ExportSheet.h"

#include <vector>

namespace corvel {

class GridEngine;
struct GridShownRow;

// The grid's view as shown: its shown columns (captions, widths, display order), group rows,
// data rows with typed values, group footers and the footer, totals kept numeric with their
// display formats. Groups are all expanded when `expandAll`, else as the user left them.
class GridExportSheet : public ExportSheet {
public:
    explicit GridExportSheet(const GridEngine& engine, bool expandAll = true); // engine not owned

    QVector<ExportColumn> columns() const override;
    qint64 rowCount() const override;
    void forEachRow(const std::function<void(const ExportRow&)>& visit) const override;
    void visitRows(ExportVisitor& visitor) const override;

private:
    void fillTotals(ExportRow& row, int group) const;
    // A shown row as an export row; a data row gets its kind and level, its cells are the caller's.
    void fillShownRow(ExportRow& out, const GridShownRow& shown) const;
    // The footer, where the grid has no groups: only when shown and holding totals.
    bool footerShown() const;
    std::vector<int> shownFields() const;

    const GridEngine& m_engine;
    bool m_expandAll;
};

} // namespace corvel
