#pragma once

#include "platform/data/GridColumnKeys.h"
#include "platform/model/GridShownRow.h"
#include "platform/model/GridState.h"

#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace corvel {

class MemTable;

// The grid's logic over a MemTable, without widgets: filter, sort by value, nested groups,
// footer and group totals, and the flat list of rows the view shows (group rows, data rows,
// group footers). Everything is computed once per change of the state or the table, never
// per paint; it works on row indices and dictionary-coded keys (no object per row).
// It reads the table's physical rows: the table's own record filter does not apply.
// A class used from one thread.
class GridEngine {
public:
    enum class RowKind : uint8_t { Data, Group, GroupFooter };
    struct Row {
        RowKind kind;
        uint8_t level; // group depth: 0 for top groups; data rows sit one below their group
        int32_t ref; // Data: position in the ordered rows; Group/GroupFooter: group index
    };
    struct Group {
        int level = 0;
        int begin = 0; // range of positions in the ordered rows
        int end = 0;
        int parent = -1;
        int firstChild = -1;
        int nextSibling = -1;
        bool expanded = false;
    };

    GridEngine();
    ~GridEngine();

    // The columns a result gets: every field but RecId, in field order, named "Campo%d" after
    // the field's position, captioned with the field's label, unbound for blobs.
    static QVector<GridColumn> columnsFor(const MemTable& table);

    // Shows `table` (not owned; may be null) with `state`; columns empty -> columnsFor(table).
    void setTable(const MemTable* table, GridState state = {});
    const MemTable* table() const { return m_table; }
    // The table's rows or values changed: recompute everything.
    void refresh();

    const GridState& state() const { return m_state; }
    // Recomputes only what the change needs (widths and order alone recompute nothing).
    void setState(const GridState& state);

    // --- the rows as the view shows them ----------------------------------------------
    int rowCount() const { return int(m_rows.size()); }
    Row row(int flat) const { return m_rows[std::size_t(flat)]; }
    int tableRow(int flat) const; // physical table row of a data row, -1 otherwise
    int flatRowOfTableRow(int tableRow) const; // -1 when filtered out or inside a collapsed group
    int dataRowCount() const { return int(m_order.size()); } // rows passing the filter
    const std::vector<int32_t>& orderedRows() const { return m_order; }

    // Texts the user reads are in ValueLocale::user(); writers of files ask for ValueLocale::c().
    // `column` indexes state().columns.
    QString cellText(int flat, int column) const;
    // "Caption: value" of a group row, then "(Caption: total; ...)" for group totals of columns
    // the rows do not show.
    QString groupText(int flat) const;
    QStringList footerTexts(int column) const;
    QStringList groupFooterTexts(int flat, int column) const;
    // group -1: whole result
    QString summaryText(
        const GridSummary& summary, int group, const ValueLocale& locale = ValueLocale::user()) const;
    // The number behind summaryText, for writers that keep totals numeric; none when the total
    // is empty or not a number (min/max of a text column, a sum past the 64-bit range).
    std::optional<double> summaryValue(const GridSummary& summary, int group) const;
    // The exact integer behind the sum, minimum or maximum of an integer column (sums are exact
    // 64-bit sums); none for other totals and for a sum past the 64-bit range, which
    // summaryText shows as ExactSum::overflowText().
    std::optional<qint64> summaryInteger(const GridSummary& summary, int group) const;

    int groupCount() const { return int(m_groups.size()); }
    const Group& group(int index) const { return m_groups[std::size_t(index)]; }
    int groupColumn(int level) const; // index into state().columns
    QString groupValueText(int group, const ValueLocale& locale = ValueLocale::user()) const;
    void setExpanded(int group, bool expanded);
    // Rows the group shows under its own row when expanded (its footer not counted).
    int rowsUnderGroup(int group) const;
    void toggleFlatRow(int flat);
    void expandAll(bool expanded);

    // Every row the view shows, in order, each group expanded when `expandAll`; with the footer
    // last when it is visible. Values follow shownColumns().
    void forEachShownRow(bool expandAll, const std::function<void(const GridShownRow&)>& visit,
        const ValueLocale& locale = ValueLocale::user()) const;
    std::vector<GridShownRow> rowsAsShown(
        bool expandAll, const ValueLocale& locale = ValueLocale::user()) const;
    // Tab-separated text of the given flat rows, no captions (shown columns).
    QString copyText(const std::vector<int>& flatRows) const;

    // Distinct values of a column (canonical text, as filters take them, unless a locale is
    // given; ascending, each text once), at most `limit`.
    QStringList distinctValues(int column, int limit, const ValueLocale& locale = ValueLocale::c()) const;
    // A filter value (canonical text) of the column named `column` as the user reads it.
    QString shownValue(const QString& column, const QString& canonical) const;
    // The dictionary of a field (built on first use, kept until the table changes). Once built,
    // looking it up changes nothing.
    const GridColumnKeys& keys(int field) const;
    int fieldOf(int column) const; // table field bound to the column, -1 when unbound
    // Columns the view shows, in display order: visible and not grouping.
    QVector<int> shownColumns() const;

private:
    struct Accumulator;
    struct SummaryPlan;

    void recomputeAll();
    void recomputeOrder();
    void sortByGroupCode(const std::vector<std::pair<int, bool>>& groupKeys, std::vector<int32_t>& scratch);
    void buildGroups();
    void recomputeSummaries();
    void accumulateField(const SummaryPlan& plan, bool footer, std::vector<Accumulator>& buckets) const;
    // The figures of a total and its plan; null for a total without column.
    const Accumulator* accumulatorOf(const GridSummary& summary, int group, const SummaryPlan*& plan) const;
    void rebuildRows();
    void appendGroupRows(std::vector<Row>& rows, int g, bool forceExpanded) const;
    std::vector<int32_t> groupPath(int g) const;
    QString groupRowText(int g, const ValueLocale& locale) const;
    QStringList visibleValues(int tableRow, const ValueLocale& locale) const;

    const MemTable* m_table = nullptr; // not owned
    GridState m_state;
    mutable std::map<int, std::unique_ptr<GridColumnKeys>> m_keys;
    std::vector<int32_t> m_order; // physical rows after filter, sort and grouping
    std::vector<Group> m_groups; // in depth-first order
    std::vector<int> m_topGroups;
    std::vector<int> m_groupFields; // table field per grouping level
    std::vector<int32_t> m_orderCode; // grouping code of each ordered row (empty: compare ranks)
    std::vector<int32_t> m_levelDivisor; // code / divisor of a level = the code of its prefix
    std::vector<int32_t>
        m_rowSlot; // per physical row: -1 filtered out, else its leaf group (0 without groups)
    std::vector<Row> m_rows;
    std::vector<SummaryPlan> m_plans; // one per state summary
    std::vector<Accumulator> m_footerAcc; // per plan
    std::vector<Accumulator> m_groupAcc; // group * plans + plan
    bool m_expandDefault = false;
    std::set<std::vector<int32_t>> m_toggledPaths; // groups whose state differs from the default
};

} // namespace corvel
