/*
 * Computes a pivot grid in stages. setLayout turns the layout into a ScanPlan of table fields.
 * When that plan changes, scan codes the needed fields, applies filters, builds both axis trees
 * and fills one accumulator per measure for each leaf cell (row leaf × column leaf) that has rows.
 * buildLines then lays out the visible lines from expansion and totals settings. buildCells merges
 * every leaf cell into each grid cell whose row and column lines cover it. Queries read m_cells
 * through m_cellMap. Keys per table field are built lazily in m_keys, optionally shared through a
 * GridColumnKeysCache.
 */
#include "platform/pivot/PivotEngine.h"

#include "platform/core/WallClock.h"
#include "platform/data/GridColumnKeys.h"
#include "platform/data/GridColumnKeysCache.h"
#include "platform/data/MemTable.h"
#include "platform/data/MemTableColumn.h"
#include "platform/pivot/PivotCodeMap.h"

#include <QDateTime>
#include <algorithm>

namespace corvel {

namespace {

bool isNumberKind(FieldKind kind)
{
    return kind == FieldKind::Int32 || kind == FieldKind::Int64 || kind == FieldKind::Double;
}

bool isDateKind(FieldKind kind)
{
    return kind == FieldKind::Date || kind == FieldKind::Time || kind == FieldKind::DateTime;
}

// Turns an integer key back into a date value. Date is a Julian day, Time is milliseconds since
// midnight, and DateTime is milliseconds split into a day and a time of day.
QVariant dateValue(FieldKind kind, qint64 v)
{
    switch (kind) {
    case FieldKind::Date:
        return QDate::fromJulianDay(v);
    case FieldKind::Time:
        return QTime::fromMSecsSinceStartOfDay(int(v));
    default: {
        // This is floor division, so negative values fall on the earlier day. For v = -1, day =
        // -((1 + 86399999) / 86400000) = -1 and the time is -1 + 86400000 = 86399999 ms.
        const qint64 day = v >= 0 ? v / 86400000LL : -((-v + 86399999LL) / 86400000LL);
        return WallClock::at(
            QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(v - day * 86400000LL)));
    }
    }
}

} // namespace

PivotEngine::PivotEngine() = default;
PivotEngine::~PivotEngine() = default;

// Clearing keys and m_scanned makes the following setLayout rescan, even when the plan equals the
// previous table's.
void PivotEngine::setTable(const MemTable* table, const PivotLayout& layout)
{
    m_table = table;
    m_keys.clear();
    m_scanned = false;
    setLayout(layout);
}

// Drops this engine's keys and the cache's entry for the table, then forces a full rescan with the
// unchanged layout.
void PivotEngine::refresh()
{
    m_keys.clear();
    if (m_keysCache)
        m_keysCache->forget(m_table);
    m_scanned = false;
    setLayout(m_layout);
}

int PivotEngine::tableField(int layoutField) const
{
    if (!m_table || layoutField < 0 || layoutField >= m_layout.fields.size())
        return -1;
    const int f = m_table->fieldIndex(m_layout.fields[layoutField].fieldName);
    // As in the drill-down model, an index of 0 or below counts as unbound.
    return f > 0 ? f : -1;
}

// Builds keys on first use even in const methods, since m_keys is mutable. Note that operator[]
// leaves a null entry before the keys are assigned.
const GridColumnKeys& PivotEngine::keys(int field) const
{
    auto& slot = m_keys[field];
    if (!slot)
        slot = m_keysCache ? m_keysCache->keys(*m_table, field)
                           : std::make_shared<const GridColumnKeys>(GridColumnKeys::build(*m_table, field));
    return *slot;
}

// Collects every field the scan codes and builds their keys in one batch rather than one field at
// a time on first use. Bool and date data fields are included because scan reads them as Keyed.
void PivotEngine::prepareKeys()
{
    // Every field the scan codes, coded side by side before the scan reads them.
    std::vector<int> fields;
    for (const auto& [f, descending] : m_plan.rows)
        fields.push_back(f);
    for (const auto& [f, descending] : m_plan.columns)
        fields.push_back(f);
    for (const auto& filter : m_plan.filters)
        fields.push_back(std::get<0>(filter));
    for (int f : m_plan.data) {
        const FieldKind kind = m_table->fieldDef(f).kind;
        if (kind == FieldKind::Bool || isDateKind(kind))
            fields.push_back(f);
    }
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    // Only fields with built keys are skipped; null entries left by keys() are built again.
    std::erase_if(fields, [&](int f) { return m_keys.count(f) && m_keys.at(f); });
    if (fields.empty())
        return;
    if (m_keysCache) {
        const auto shared = m_keysCache->keys(*m_table, fields);
        for (std::size_t i = 0; i < fields.size(); ++i)
            m_keys[fields[i]] = shared[i];
        return;
    }
    for (GridColumnKeys& k : GridColumnKeys::buildAll(*m_table, fields))
        m_keys[k.field()] = std::make_shared<const GridColumnKeys>(std::move(k));
}

// Besides returning the plan, this refills m_rowFields, m_columnFields and m_dataFields, so it
// must run before any query that uses them.
PivotEngine::ScanPlan PivotEngine::planFor(const PivotLayout& layout)
{
    ScanPlan plan;
    m_rowFields.clear();
    m_columnFields.clear();
    m_dataFields.clear();
    // Skips unbound fields everywhere, and Blob fields on the two axes only. A Blob data field
    // stays and is read as CountOnly.
    auto bound = [&](PivotArea area, QVector<int>& used, std::vector<std::pair<int, bool>>* axis) {
        for (int i : layout.fieldsInArea(area)) {
            const int f = tableField(i);
            if (f < 0 || (axis && m_table->fieldDef(f).kind == FieldKind::Blob))
                continue;
            used.append(i);
            if (axis)
                axis->push_back({ f, layout.fields[i].sortOrder == PivotSortOrder::Descending });
            else
                plan.data.push_back(f);
        }
    };
    bound(PivotArea::Row, m_rowFields, &plan.rows);
    bound(PivotArea::Column, m_columnFields, &plan.columns);
    bound(PivotArea::Data, m_dataFields, nullptr);
    // Filters come from every visible field with a filter, whatever its area, including fields in
    // no area.
    for (int i = 0; i < layout.fields.size(); ++i) {
        const PivotField& pf = layout.fields[i];
        const int f = tableField(i);
        if (pf.visible && pf.hasFilter() && f >= 0 && m_table->fieldDef(f).kind != FieldKind::Blob)
            plan.filters.emplace_back(f, pf.filterValues, pf.filterShowsOnly);
    }
    return plan;
}

void PivotEngine::setLayout(const PivotLayout& layout)
{
    const PivotLayout before = m_layout;
    m_layout = layout;
    ScanPlan plan = planFor(layout);
    // Plans compare field by field, so a change in sort order or filter values triggers a rescan,
    // but a change in summary type or display format does not.
    const bool rescan = !m_scanned || !(plan == m_plan);
    m_plan = std::move(plan);
    if (rescan) {
        scan();
    } else {
        // Only the lines depend on expansion, totals and grand totals.
        auto linesKey = [](const PivotLayout& l) {
            QList<std::pair<bool, PivotTotalsVisibility>> perField;
            for (const PivotField& f : l.fields)
                perField.append({ f.expanded, f.totalsVisibility });
            return std::make_tuple(
                perField, l.rowGrandTotals, l.columnGrandTotals, l.toggledRows, l.toggledColumns);
        };
        // When neither the plan nor the line settings changed, nothing is rebuilt. Summary types
        // and formats are read at query time in cellValue and cellText.
        if (linesKey(before) == linesKey(layout))
            return;
    }
    buildLines();
    buildCells();
}

// m_scanned is set first, so a scan over a null table also counts as done. rows is then 0 and the
// trees get no rows.
void PivotEngine::scan()
{
    m_scanned = true;
    const int rows = m_table ? m_table->rowCount() : 0;
    if (m_table)
        prepareKeys();
    const std::vector<uint8_t> pass = rowsPassingFilters();
    auto levels = [&](const std::vector<std::pair<int, bool>>& fields) {
        std::vector<PivotAxisTree::Level> out;
        for (const auto& [f, descending] : fields)
            out.push_back({ &keys(f), descending });
        return out;
    };
    m_rows.build(levels(m_plan.rows), pass, rows);
    m_columns.build(levels(m_plan.columns), pass, rows);
    m_reads.clear();
    m_measures.clear();
    m_measureOf.clear();
    // Data fields over the same table field share one measure. For data fields over table fields
    // [5, 7, 5], m_measures is [5, 7] and m_measureOf is [0, 1, 0].
    for (int f : m_plan.data) {
        const auto known = std::find(m_measures.begin(), m_measures.end(), f);
        m_measureOf.push_back(std::size_t(known - m_measures.begin()));
        if (known != m_measures.end())
            continue;
        m_measures.push_back(f);
        const FieldKind kind = m_table->fieldDef(f).kind;
        // Double is read as a double and the other number kinds as integers. Bool and date kinds
        // are read through their keys' integer form, and any other kind only counts values.
        m_reads.push_back(kind == FieldKind::Double             ? ValueRead::Number
                : isNumberKind(kind)                            ? ValueRead::Integer
                : (kind == FieldKind::Bool || isDateKind(kind)) ? ValueRead::Keyed
                                                                : ValueRead::CountOnly);
        // Makes sure the keys exist before accumulateLeaves reads them.
        if (m_reads.back() == ValueRead::Keyed)
            keys(f);
    }
    accumulateLeaves();
}

// With no filters, or no table, this returns an empty vector rather than one entry per row.
std::vector<uint8_t> PivotEngine::rowsPassingFilters() const
{
    if (m_plan.filters.empty() || !m_table)
        return {};
    std::vector<uint8_t> pass(std::size_t(m_table->rowCount()), 1);
    for (const auto& [f, values, showsOnly] : m_plan.filters) {
        const GridColumnKeys& k = keys(f);
        // Tested once per distinct value, then looked up per row.
        std::vector<uint8_t> allowed(std::size_t(k.distinctCount()) + 1);
        for (int32_t rank = 0; rank <= k.distinctCount(); ++rank)
            allowed[std::size_t(rank)] = values.contains(canonical(f, rank)) == showsOnly;
        const auto& ranks = k.ranks();
        for (std::size_t r = 0; r < pass.size(); ++r)
            pass[r] &= allowed[std::size_t(ranks[r])];
    }
    return pass;
}

// Accumulates table rows straight into leaf cells, coded as row leaf × column leaves + column
// leaf. With 3 column leaves, row leaf 2 and column leaf 1 give code 7. Cells are created only
// where rows fall, and each slot owns one accumulator per measure.
void PivotEngine::accumulateLeaves()
{
    m_leafCellCodes.clear();
    m_leafCells.clear();
    const std::size_t measures = m_measures.size();
    if (measures == 0 || !m_table)
        return;
    const int64_t columnLeaves = m_columns.leafCount();
    const int64_t leafCells = int64_t(m_rows.leafCount()) * columnLeaves;
    PivotCodeMap map(leafCells, 4096);
    const int rows = m_table->rowCount();
    // Room for every cell at once when they are few: no copy as cells appear.
    if (leafCells <= rows)
        m_leafCells.reserve(std::size_t(leafCells) * measures);
    std::vector<const GridColumnKeys*> keyed(measures, nullptr);
    std::vector<const MemTableColumn*> columns(measures);
    for (std::size_t m = 0; m < measures; ++m) {
        columns[m] = &m_table->column(m_measures[m]);
        if (m_reads[m] == ValueRead::Keyed)
            keyed[m] = &keys(m_measures[m]);
    }
    const int32_t* rowLeaves = m_rows.leavesOfRows().data();
    const int32_t* columnLeafOf = m_columns.leavesOfRows().data();
    auto cellOf = [&](int r) -> PivotAccumulator* {
        const int32_t rl = rowLeaves[r];
        const int32_t cl = columnLeafOf[r];
        // A row with no leaf on either axis adds to no cell.
        if (rl < 0 || cl < 0)
            return nullptr;
        const std::size_t slot = std::size_t(map.slotOf(rl * columnLeaves + cl));
        if ((slot + 1) * measures > m_leafCells.size())
            m_leafCells.resize((slot + 1) * measures);
        return &m_leafCells[slot * measures];
    };
    // With a single Double measure, this skips the per-measure switch and null check loop.
    if (measures == 1 && m_reads[0] == ValueRead::Number && columns[0]->kind() == FieldKind::Double) {
        // The common case: every aggregate of one number column, each cell read once.
        const MemTableColumn& column = *columns[0];
        for (int r = 0; r < rows; ++r)
            if (PivotAccumulator* acc = cellOf(r); acc && !column.isNull(r))
                acc->add(column.doubleAt(r));
    } else {
        for (int r = 0; r < rows; ++r) {
            PivotAccumulator* acc = cellOf(r);
            if (!acc)
                continue;
            for (std::size_t m = 0; m < measures; ++m) {
                const MemTableColumn& column = *columns[m];
                if (column.isNull(r))
                    continue;
                switch (m_reads[m]) {
                case ValueRead::Number:
                    acc[m].add(column.doubleAt(r));
                    break;
                case ValueRead::Integer:
                    acc[m].addInteger(column.intAt(r));
                    break;
                case ValueRead::Keyed:
                    // The key's integer form is summed, so minimum and maximum of dates come back
                    // as integers that cellValue converts with dateValue.
                    acc[m].add(double(keyed[m]->intOf(keyed[m]->rankAt(r))));
                    break;
                case ValueRead::CountOnly:
                    acc[m].addCountOnly();
                    break;
                }
            }
        }
    }
    // Trims the accumulators to exactly one block per slot, so m_leafCells lines up with
    // m_leafCellCodes.
    m_leafCells.resize(std::size_t(map.size()) * measures);
    m_leafCellCodes = map.codes();
}

// The field's expanded flag is inverted for nodes whose path is in the toggled set, so the set
// only holds nodes that differ from their field.
bool PivotEngine::nodeExpanded(PivotAxis axis, int node) const
{
    const PivotAxisTree& t = tree(axis);
    const QVector<int>& fields = axisFields(axis);
    const bool byField = m_layout.fields[fields[t.node(node).level]].expanded;
    const auto& toggled = axis == PivotAxis::Rows ? m_layout.toggledRows : m_layout.toggledColumns;
    if (toggled.empty())
        return byField;
    return byField != (toggled.count(nodePath(axis, node)) > 0);
}

void PivotEngine::buildLines()
{
    for (PivotAxis axis : { PivotAxis::Rows, PivotAxis::Columns }) {
        const QVector<int>& fields = axisFields(axis);
        PivotAxisTree& t = axis == PivotAxis::Rows ? m_rows : m_columns;
        t.buildLines([&](int node) { return nodeExpanded(axis, node); },
            [&](int level) {
                // A level shows totals unless its field's totalsVisibility is None.
                return m_layout.fields[fields[level]].totalsVisibility != PivotTotalsVisibility::None;
            },
            axis == PivotAxis::Rows ? m_layout.rowGrandTotals : m_layout.columnGrandTotals);
    }
}

// Builds grid cells from leaf cells, not from table rows. Each leaf's figures are merged into
// every row line and column line that covers that leaf, which yields subtotals and grand totals.
void PivotEngine::buildCells()
{
    const std::size_t dataCount = m_measures.size();
    const int64_t columnLines = m_columns.lineCount();
    const int64_t columnLeaves = m_columns.leafCount();
    const int64_t gridCells = int64_t(m_rows.lineCount()) * columnLines;
    m_cells.clear();
    m_cellMap = std::make_unique<PivotCodeMap>(gridCells, m_leafCellCodes.size());
    // Every cell of a small grid at once: no copy as cells appear.
    if (gridCells <= int64_t(m_leafCellCodes.size()) * 4)
        m_cells.reserve(std::size_t(gridCells) * dataCount);
    for (std::size_t leaf = 0; leaf < m_leafCellCodes.size(); ++leaf) {
        // This decodes the leaf code: for code 7 and 3 column leaves, row leaf is 7 / 3 = 2 and
        // column leaf is 7 % 3 = 1.
        const int rl = int(m_leafCellCodes[leaf] / columnLeaves);
        const int cl = int(m_leafCellCodes[leaf] % columnLeaves);
        const PivotAccumulator* from = &m_leafCells[leaf * dataCount];
        for (const int32_t* r = m_rows.linesOfLeafBegin(rl); r != m_rows.linesOfLeafEnd(rl); ++r)
            for (const int32_t* c = m_columns.linesOfLeafBegin(cl); c != m_columns.linesOfLeafEnd(cl); ++c) {
                // Grid cells are coded as row line × column lines + column line, the same code
                // cellValue looks up.
                const std::size_t slot = std::size_t(m_cellMap->slotOf(*r * columnLines + *c));
                if ((slot + 1) * dataCount > m_cells.size())
                    m_cells.resize((slot + 1) * dataCount);
                for (std::size_t d = 0; d < dataCount; ++d)
                    m_cells[slot * dataCount + d].merge(from[d]);
            }
    }
}

QVariant PivotEngine::cellValue(int row, int column) const
{
    const int d = dataFieldOfColumn(column);
    if (d < 0 || row < 0 || row >= rowCount() || column < 0 || column >= columnCount() || !m_cellMap)
        return {};
    const int32_t slot = m_cellMap->find(int64_t(row) * m_columns.lineCount() + columnLine(column));
    if (slot < 0)
        return {};
    const PivotField& field = m_layout.fields[m_dataFields[d]];
    const PivotAccumulator& cell
        = m_cells[std::size_t(slot) * m_measures.size() + m_measureOf[std::size_t(d)]];
    // An integral sum returns the exact 64-bit sum, or the overflow text when the sum does not
    // fit.
    if (field.summaryType == PivotSummaryType::Sum && cell.integral) {
        const std::optional<qint64> sum = cell.exactSum.value();
        return sum ? QVariant(qlonglong(*sum)) : QVariant(ExactSum::overflowText());
    }
    const auto result = cell.result(field.summaryType);
    if (!result)
        return {};
    if (field.summaryType == PivotSummaryType::Count)
        return qlonglong(*result);
    // plan.data and m_dataFields are filled in the same order, so d indexes both.
    const FieldKind kind = m_table->fieldDef(m_plan.data[std::size_t(d)]).kind;
    if (isDateKind(kind)
        && (field.summaryType == PivotSummaryType::Min || field.summaryType == PivotSummaryType::Max))
        return dateValue(kind, qint64(*result));
    return *result;
}

// Chooses the formatting by the value's type. Only integer and double values use the data field's
// display format, and the overflow text passes through unchanged.
QString PivotEngine::cellText(int row, int column, const ValueLocale& locale) const
{
    const QVariant v = cellValue(row, column);
    if (v.isNull())
        return QString();
    const QString& mask = m_layout.fields[m_dataFields[dataFieldOfColumn(column)]].displayFormat;
    switch (v.typeId()) {
    case QMetaType::QDate:
        return locale.date(v.toDate());
    case QMetaType::QTime:
        return locale.time(v.toTime());
    case QMetaType::QDateTime:
        return locale.dateTime(v.toDateTime());
    case QMetaType::LongLong:
        return locale.integer(v.toLongLong(), mask);
    case QMetaType::QString:
        return v.toString();
    default:
        return locale.number(v.toDouble(), mask);
    }
}

// Each line covers a half-open range of leaves on its axis. The method scans every table row and
// keeps those whose row leaf and column leaf fall inside both ranges.
std::vector<int> PivotEngine::drillDownRows(int row, int column) const
{
    std::vector<int> out;
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return out;
    const auto [r0, r1] = m_rows.leafRange(row);
    const auto [c0, c1] = m_columns.leafRange(columnLine(column));
    const auto& rowLeaves = m_rows.leavesOfRows();
    const auto& columnLeaves = m_columns.leavesOfRows();
    for (std::size_t r = 0; r < rowLeaves.size(); ++r) {
        const int32_t rl = rowLeaves[r];
        const int32_t cl = columnLeaves[r];
        if (rl >= r0 && rl < r1 && cl >= c0 && cl < c1)
            out.push_back(int(r));
    }
    return out;
}

QString PivotEngine::canonical(int tableField, int32_t rank) const
{
    // Rank 0 or below stands for NULL and gives an empty text.
    return rank <= 0 ? QString() : keys(tableField).displayOf(rank);
}

QString PivotEngine::nodeText(PivotAxis axis, int node, const ValueLocale& locale) const
{
    const PivotAxisTree::Node& n = tree(axis).node(node);
    const PivotField& field = m_layout.fields[axisFields(axis)[n.level]];
    const int f = (axis == PivotAxis::Rows ? m_plan.rows : m_plan.columns)[std::size_t(n.level)].first;
    const GridColumnKeys& k = keys(f);
    // The display format applies only to numeric keys. Other values use the keys' own text in the
    // given locale.
    if (n.rank > 0 && !field.displayFormat.isEmpty() && (k.isReal() || isNumberKind(k.kind())))
        return locale.number(k.isReal() ? k.realOf(n.rank) : double(k.intOf(n.rank)), field.displayFormat);
    return n.rank <= 0 ? QString() : k.displayOf(n.rank, locale);
}

QStringList PivotEngine::nodePath(PivotAxis axis, int node) const
{
    const PivotAxisTree& t = tree(axis);
    const auto& plan = axis == PivotAxis::Rows ? m_plan.rows : m_plan.columns;
    QStringList path;
    // Walks parent links up to the root and prepends each value, so the path starts at the
    // outermost field.
    for (int n = node; n >= 0; n = t.node(n).parent)
        path.prepend(canonical(plan[std::size_t(t.node(n).level)].first, t.node(n).rank));
    return path;
}

QString PivotEngine::lineText(PivotAxis axis, int line, const ValueLocale& locale) const
{
    const PivotAxisTree::Line& l = tree(axis).line(line);
    switch (l.kind) {
    case LineKind::Value:
        return nodeText(axis, l.node, locale);
    case LineKind::Total:
        return totalText(nodeText(axis, l.node, locale));
    case LineKind::GrandTotal:
        break;
    }
    return grandTotalText();
}

void PivotEngine::setNodeExpanded(PivotAxis axis, int node, bool expanded)
{
    PivotLayout next = m_layout;
    const QStringList path = nodePath(axis, node);
    // Nothing changes when the node is already in the requested state or has no children.
    if (nodeExpanded(axis, node) == expanded || !tree(axis).hasChildren(node))
        return;
    auto& toggled = axis == PivotAxis::Rows ? next.toggledRows : next.toggledColumns;
    // Removes the path if present, otherwise adds it, so the set holds only nodes that differ from
    // their field's flag. Since the plan is unchanged, setLayout rebuilds only lines and cells.
    if (!toggled.erase(path))
        toggled.insert(path);
    setLayout(next);
}

std::vector<PivotEngine::HeaderCell> PivotEngine::headerCells(PivotAxis axis, const ValueLocale& locale) const
{
    const PivotAxisTree& t = tree(axis);
    // An axis without fields still has one level for its grand-total cell.
    const int levels = std::max(1, t.levelCount());
    std::vector<HeaderCell> out;
    for (int n = 0; n < t.nodeCount(); ++n) {
        const PivotAxisTree::Node& node = t.node(n);
        if (node.lineCount == 0)
            continue;
        // An expanded node spans one level, and a collapsed one spans down to the last level. With
        // 3 levels, a collapsed node at level 1 spans 2 levels. Nodes without lines get no cell.
        out.push_back({ node.level, node.expanded ? 1 : levels - node.level, node.firstLine,
            t.headerLineCount(n), n, nodeText(axis, n, locale) });
    }
    for (int l = 0; l < t.lineCount(); ++l) {
        const PivotAxisTree::Line& line = t.line(l);
        if (line.kind == LineKind::Value)
            continue;
        // A total cell starts at its node's level, and the grand total starts at level 0 and spans
        // every level.
        const int level = line.kind == LineKind::Total ? t.node(line.node).level : 0;
        out.push_back({ level, levels - level, l, 1, -1, lineText(axis, l, locale) });
    }
    return out;
}

QStringList PivotEngine::distinctValues(int layoutField, const ValueLocale& locale) const
{
    const int f = tableField(layoutField);
    if (f < 0 || m_table->fieldDef(f).kind == FieldKind::Blob)
        return {};
    const GridColumnKeys& k = keys(f);
    QStringList out;
    const auto& ranks = k.ranks();
    // The empty text is listed only when some row has rank 0. Ranks 1 to distinctCount follow in
    // key order.
    if (std::find(ranks.begin(), ranks.end(), 0) != ranks.end())
        out.append(QString());
    for (int32_t rank = 1; rank <= k.distinctCount(); ++rank)
        out.append(k.displayOf(rank, locale));
    return out;
}

} // namespace corvel
