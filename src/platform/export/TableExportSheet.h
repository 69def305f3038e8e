#pragma once

#include "platform/export/ExportSheet.h"

namespace corvel {

class MemTable;

// A table's rows as filtered, in record order, every field but RecId in field order, captioned
// with the fields' display labels: a query result exported whatever a grid shows of it.
class TableExportSheet : public ExportSheet {
public:
    explicit TableExportSheet(const MemTable& table); // not owned; must outlive the sheet

    QVector<ExportColumn> columns() const override;
    qint64 rowCount() const override;
    void forEachRow(const std::function<void(const ExportRow&)>& visit) const override;
    void visitRows(ExportVisitor& visitor) const override;

private:
    const MemTable& m_table;
};

} // namespace corvel
