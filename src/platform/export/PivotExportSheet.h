#pragma once

#include "platform/export/ExportSheet.h"

namespace corvel {

class PivotEngine;

// A pivot grid as it shows, for the spreadsheet writer. The first header row holds the data
// fields' captions over the row headers and the column fields' captions over the cells; then
// one row per level of column headers (values spanning the columns they head, totals), a row
// of data-field captions when there are several, and the row fields' captions in the corner.
// Each grid line follows: its row headers (spanning the lines they head) and its cells, as
// numbers in their display format. Subtotal lines are group footers, the grand total the footer.
class PivotExportSheet : public ExportSheet {
public:
    explicit PivotExportSheet(const PivotEngine& engine); // engine not owned

    QVector<ExportColumn> columns() const override;
    qint64 rowCount() const override;
    void forEachRow(const std::function<void(const ExportRow&)>& visit) const override;
    std::optional<ExportHeaders> ownHeaders() const override;

    int headerRows() const;
    int rowLevels() const;

private:
    int columnLevels() const;
    bool dataCaptionRow() const;
    ExportCell cell(int row, int column) const;

    const PivotEngine& m_engine;
};

} // namespace corvel
