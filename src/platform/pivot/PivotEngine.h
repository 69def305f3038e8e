#pragma once

#include "platform/pivot/PivotAccumulator.h"
#include "platform/pivot/PivotAxisTree.h"
#include "platform/pivot/PivotLayout.h"
#include "platform/text/ValueLocale.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

namespace corvel {

class GridColumnKeys;
class GridColumnKeysCache;
class PivotCodeMap;
class MemTable;

// The pivot grid's logic over a MemTable, without widgets: row and column headers as trees,
// cells of every data field with subtotals and grand totals, value filters, expand and
// collapse, and the source rows behind each cell. Computed once per change of the layout or
// the table (never per paint), on row indices and dictionary-coded keys.
//
// The grid: rows are the lines of the row axis; columns are the lines of the column axis,
// each repeated once per data field (data fields innermost). An axis without fields has one
// grand-total line. It reads the table's physical rows; the table's record filter does not
// apply. A class used from one thread.
class PivotEngine {
public:
    using LineKind = PivotAxisTree::LineKind;

    PivotEngine();
    ~PivotEngine();

    // `table` is not owned and may be null.
    void setTable(const MemTable* table, const PivotLayout& layout);
    // Keys shared with other engines over the same tables; refresh() makes it forget the table.
    void setKeysCache(std::shared_ptr<GridColumnKeysCache> cache) { m_keysCache = std::move(cache); }
    const MemTable* table() const { return m_table; }
    // The table's rows or values changed.
    void refresh();
    const PivotLayout& layout() const { return m_layout; }
    // Recomputes what the change needs: rows are read again only when fields, their areas,
    // order, sorting or filters change; formats and summary types recompute nothing.
    void setLayout(const PivotLayout& layout);

    // Fields in use (visible, bound to a field of the table), as indexes into layout().fields.
    const QVector<int>& axisFields(PivotAxis axis) const
    {
        return axis == PivotAxis::Rows ? m_rowFields : m_columnFields;
    }
    const QVector<int>& dataFields() const { return m_dataFields; }
    const PivotAxisTree& tree(PivotAxis axis) const { return axis == PivotAxis::Rows ? m_rows : m_columns; }

    int rowCount() const { return m_rows.lineCount(); }
    int columnCount() const { return m_columns.lineCount() * dataSlots(); }
    int columnLine(int column) const { return column / dataSlots(); }
    // Position in dataFields() of a grid column's data field, -1 without data fields.
    int dataFieldOfColumn(int column) const { return m_dataFields.isEmpty() ? -1 : column % dataSlots(); }

    // The summary of a cell: qlonglong for counts and for sums of integer fields (exact 64-bit
    // sums; a sum past that range is the text ExactSum::overflowText()), QDate/QTime/QDateTime
    // for the minimum or maximum of dates, double otherwise; null when the cell has no value.
    QVariant cellValue(int row, int column) const;
    // Texts the user reads are in ValueLocale::user(); writers of files ask for ValueLocale::c().
    // A cell in its data field's display format.
    QString cellText(int row, int column, const ValueLocale& locale = ValueLocale::user()) const;
    // Physical table rows behind a cell, in table order (every data field's rows, NULLs too).
    std::vector<int> drillDownRows(int row, int column) const;

    // Header texts: a value in its field's display format, "Total <value>", "Total general".
    QString lineText(PivotAxis axis, int line, const ValueLocale& locale = ValueLocale::user()) const;
    QString nodeText(PivotAxis axis, int node, const ValueLocale& locale = ValueLocale::user()) const;
    // Canonical texts of a node's values from the outermost field (the expanded-state key).
    QStringList nodePath(PivotAxis axis, int node) const;
    void setNodeExpanded(PivotAxis axis, int node, bool expanded);

    // Every header cell of an axis with its span, for writers of the whole grid. Lines count
    // in axis lines (a column line covers one grid column per data field); levels are the
    // axis' fields, outermost 0.
    struct HeaderCell {
        int level = 0;
        int levelSpan = 1;
        int line = 0;
        int lineSpan = 1;
        int node = -1; // -1 for total and grand-total cells
        QString text;
    };
    std::vector<HeaderCell> headerCells(
        PivotAxis axis, const ValueLocale& locale = ValueLocale::user()) const;

    // Canonical texts of a layout field's values (as filters take them, unless a locale is
    // given), in value order, "" first when NULLs occur.
    QStringList distinctValues(int layoutField, const ValueLocale& locale = ValueLocale::c()) const;
    // The table field a layout field is bound to, -1 when none.
    int tableField(int layoutField) const;

    static QString totalText(const QString& value) { return QStringLiteral("Total %1").arg(value); }
    static QString grandTotalText() { return QStringLiteral("Total general"); }

private:
    enum class ValueRead : uint8_t { Number, Integer, Keyed, CountOnly };
    struct ScanPlan {
        std::vector<std::pair<int, bool>> rows; // table field, descending
        std::vector<std::pair<int, bool>> columns;
        std::vector<int> data;
        std::vector<std::tuple<int, QStringList, bool>> filters;
        bool operator==(const ScanPlan&) const = default;
    };

    const GridColumnKeys& keys(int tableField) const;
    void prepareKeys();
    ScanPlan planFor(const PivotLayout& layout);
    void scan();
    std::vector<uint8_t> rowsPassingFilters() const;
    void accumulateLeaves();
    void buildLines();
    void buildCells();
    bool nodeExpanded(PivotAxis axis, int node) const;
    int dataSlots() const { return m_dataFields.isEmpty() ? 1 : int(m_dataFields.size()); }
    QString canonical(int tableField, int32_t rank) const;

    const MemTable* m_table = nullptr; // not owned
    PivotLayout m_layout;
    ScanPlan m_plan;
    bool m_scanned = false;
    QVector<int> m_rowFields;
    QVector<int> m_columnFields;
    QVector<int> m_dataFields;
    std::vector<ValueRead> m_reads; // per measure
    std::shared_ptr<GridColumnKeysCache> m_keysCache;
    mutable std::map<int, std::shared_ptr<const GridColumnKeys>> m_keys;
    // Data fields over one table field share their figures: one accumulator per cell and
    // measure (the distinct table fields of the data fields).
    std::vector<int> m_measures; // table fields
    std::vector<std::size_t> m_measureOf; // per data field: index into m_measures
    PivotAxisTree m_rows;
    PivotAxisTree m_columns;
    std::vector<int64_t> m_leafCellCodes; // per leaf cell: row leaf * column leaves + column leaf
    std::vector<PivotAccumulator> m_leafCells; // leaf cell * measures + measure
    std::unique_ptr<PivotCodeMap> m_cellMap; // grid cell (row line * column lines + column line) -> slot
    std::vector<PivotAccumulator> m_cells; // slot * measures + measure
};

} // namespace corvel
