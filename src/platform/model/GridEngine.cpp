/*
 * Turns a MemTable and a GridState into the flat list of rows a grid shows (data rows, group rows,
 * group footers) together with their totals. recomputeAll runs the steps in order. recomputeOrder
 * filters and sorts row indices into m_order; buildGroups cuts that order into a tree of groups
 * with begin/end positions; recomputeSummaries fills accumulators for footer and group totals;
 * rebuildRows walks the tree into m_rows. Per-field rank dictionaries in m_keys are built lazily
 * and feed filtering, sorting, grouping and text totals. Expansion is kept as a default plus a set
 * of toggled group paths, so recomputations that keep the grouping keep it.
 */
#include "platform/model/GridEngine.h"

#include "platform/data/ExactSum.h"
#include "platform/data/GridValueText.h"
#include "platform/data/MemTable.h"
#include "platform/model/GridFilterEvaluator.h"
#include "platform/text/NumberMask.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace corvel {

// Running figures of one total for one slot: the footer or one group. Double columns use
// sum/min/max, integer columns the exact fields, and other columns count and rank extremes. The
// start values are the identities of min and max, so merging an empty accumulator changes nothing.
struct GridEngine::Accumulator {
    double sum = 0;
    qint64 count = 0;
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    // Integer columns keep exact figures instead (a double loses digits past 2^53).
    ExactSum exactSum;
    qint64 exactMin = std::numeric_limits<qint64>::max();
    qint64 exactMax = std::numeric_limits<qint64>::min();
    int32_t minRank = std::numeric_limits<int32_t>::max();
    int32_t maxRank = 0;

    void merge(const Accumulator& o)
    {
        sum += o.sum;
        count += o.count;
        min = std::min(min, o.min);
        max = std::max(max, o.max);
        exactSum.merge(o.exactSum);
        exactMin = std::min(exactMin, o.exactMin);
        exactMax = std::max(exactMax, o.exactMax);
        minRank = std::min(minRank, o.minRank);
        maxRank = std::max(maxRank, o.maxRank);
    }
};

// Resolved form of one GridSummary, kept at the same index it has in m_state.summaries.
struct GridEngine::SummaryPlan {
    int column = -1; // -1: a total without column, computed nowhere
    int field = -1; // -1: unbound column, counts rows
    bool numeric = false;
    bool integral = false; // an integer column: exact figures
};

namespace {

bool isNumericKind(FieldKind kind)
{
    return kind == FieldKind::Int32 || kind == FieldKind::Int64 || kind == FieldKind::Double;
}

// Stable counting sort of `order` by the rank of each row (descending keeps NULLs last).
void countingSort(
    std::vector<int32_t>& order, std::vector<int32_t>& scratch, const GridColumnKeys& keys, bool descending)
{
    const int32_t k = keys.distinctCount();
    const int32_t* rank = keys.ranks().data();
    std::vector<int32_t> counts(std::size_t(k) + 2, 0);
    auto keyOf = [&](int32_t row) {
        const int32_t r = rank[row];
        // Rank 0 sorts first ascending; descending maps rank r to k - r and rank 0 to k, after
        // every other key. With k = 3, ranks 1, 2, 3 become 2, 1, 0 and rank 0 becomes 3.
        return descending ? (r == 0 ? k : k - r) : r;
    };
    for (int32_t row : order)
        ++counts[std::size_t(keyOf(row)) + 1];
    for (std::size_t i = 1; i < counts.size(); ++i)
        counts[i] += counts[i - 1];
    scratch.resize(order.size());
    // Rows keep their incoming order within a key, which makes each pass keep earlier passes as
    // tie-breakers.
    for (int32_t row : order)
        scratch[std::size_t(counts[std::size_t(keyOf(row))]++)] = row;
    order.swap(scratch);
}

QStringList groupingNames(const GridState& s)
{
    QStringList names;
    for (int i : s.groupedColumns())
        names << s.columns[i].name;
    return names;
}

// True when both states hold the same column names, each bound to the same field name and caption;
// column order and other properties do not count.
bool sameBindings(const GridState& a, const GridState& b)
{
    if (a.columns.size() != b.columns.size())
        return false;
    for (int i = 0; i < a.columns.size(); ++i) {
        // Order may differ: compare by name.
        const int j = b.columnIndex(a.columns[i].name);
        if (j < 0 || b.columns[j].fieldName != a.columns[i].fieldName
            || b.columns[j].caption != a.columns[i].caption)
            return false;
    }
    return true;
}

} // namespace

GridEngine::GridEngine() = default;
GridEngine::~GridEngine() = default;

// Field 0 is skipped. Each later field i gets a column named Campo<i>; Blob fields get an empty
// field name, which fieldOf reads as unbound.
QVector<GridColumn> GridEngine::columnsFor(const MemTable& table)
{
    QVector<GridColumn> columns;
    for (int i = 1; i < table.fieldCount(); ++i) {
        const FieldDef& def = table.fieldDef(i);
        GridColumn c;
        c.name = QStringLiteral("Campo%1").arg(i);
        c.fieldName = def.kind == FieldKind::Blob ? QString() : def.name;
        c.caption = def.displayLabel();
        c.visible = def.visible;
        columns.append(c);
    }
    return columns;
}

void GridEngine::setTable(const MemTable* table, GridState state)
{
    m_table = table;
    // An empty column list takes the table's default columns; a given list is kept as it is.
    if (state.columns.isEmpty() && table)
        state.columns = columnsFor(*table);
    m_state = std::move(state);
    m_expandDefault = false;
    m_toggledPaths.clear();
    refresh();
}

void GridEngine::refresh()
{
    // Dropping the dictionaries makes every later keys() call rebuild from the table's current
    // contents.
    m_keys.clear();
    recomputeAll();
}

void GridEngine::setState(const GridState& state)
{
    // Any change to which rows appear, their order, the grouping, or what columns bind to runs the
    // full pipeline.
    const bool dataChanged = state.filter != m_state.filter || state.sort != m_state.sort
        || groupingNames(state) != groupingNames(m_state) || !sameBindings(state, m_state);
    const bool groupingChanged = groupingNames(state) != groupingNames(m_state);
    const bool totalsChanged = state.summaries != m_state.summaries
        || state.footerVisible != m_state.footerVisible
        || state.groupFootersVisible != m_state.groupFootersVisible;
    const bool columnsChanged = state.columns != m_state.columns;
    m_state = state;
    // Group paths are ranks along the grouping fields, so under another grouping they would match
    // the wrong groups.
    if (groupingChanged) {
        m_expandDefault = false;
        m_toggledPaths.clear();
    }
    if (dataChanged) {
        recomputeAll();
    } else if (totalsChanged) {
        recomputeSummaries();
        rebuildRows();
    } else if (columnsChanged) {
        // Moves, widths, visibility: the totals stand, only their column positions move.
        for (std::size_t p = 0; p < m_plans.size(); ++p) {
            const QString& column = m_state.summaries[int(p)].column;
            // Plans match summaries by index; in this branch the summaries are unchanged, so only
            // the column positions need resolving again.
            m_plans[p].column = column.isEmpty() ? -1 : m_state.columnIndex(column);
        }
    }
}

const GridColumnKeys& GridEngine::keys(int field) const
{
    // A dictionary already built is only looked up, so readers on several threads may share
    // an engine whose dictionaries were built first.
    if (const auto it = m_keys.find(field); it != m_keys.end() && it->second)
        return *it->second;
    // A first request for a field inserts into m_keys and builds its dictionary, so this part
    // changes the map.
    auto& slot = m_keys[field];
    if (!slot)
        slot = std::make_unique<GridColumnKeys>(GridColumnKeys::build(*m_table, field));
    return *slot;
}

// Maps a column to its table field: -1 for an index out of range, an empty field name, or a name
// the table does not resolve to an index above 0.
int GridEngine::fieldOf(int column) const
{
    if (!m_table || column < 0 || column >= m_state.columns.size())
        return -1;
    const QString& name = m_state.columns[column].fieldName;
    if (name.isEmpty())
        return -1;
    const int field = m_table->fieldIndex(name);
    return field > 0 ? field : -1;
}

QVector<int> GridEngine::shownColumns() const
{
    QVector<int> shown;
    for (int i = 0; i < m_state.columns.size(); ++i)
        if (m_state.columns[i].visible && m_state.columns[i].groupIndex < 0)
            shown.append(i);
    return shown;
}

// Levels count only grouped columns bound to a field, as recomputeOrder does when it fills
// m_groupFields, so level l names the same column in both.
int GridEngine::groupColumn(int level) const
{
    const QVector<int> grouped = m_state.groupedColumns();
    int seen = 0;
    for (int i : grouped) {
        if (fieldOf(i) < 0)
            continue;
        if (seen++ == level)
            return i;
    }
    return -1;
}

void GridEngine::recomputeAll()
{
    recomputeOrder();
    buildGroups();
    recomputeSummaries();
    rebuildRows();
}

void GridEngine::recomputeOrder()
{
    m_order.clear();
    m_groupFields.clear();
    if (!m_table)
        return;
    // The filter evaluator gets its dictionaries through keys(), so they are built only for fields
    // it uses.
    m_order = GridFilterEvaluator::apply(
        m_state.filter, *m_table, [this](int field) -> const GridColumnKeys& { return keys(field); });

    auto descendingOf = [this](const QString& name) -> std::optional<bool> {
        for (const auto& s : m_state.sort)
            if (s.column == name)
                return s.descending;
        return std::nullopt;
    };

    // Sort keys of the columns that do not group, least significant pass first.
    std::vector<std::pair<int, bool>> groupKeys;
    for (int i : m_state.groupedColumns()) {
        const int field = fieldOf(i);
        if (field < 0)
            continue;
        m_groupFields.push_back(field);
        // A grouping column takes the direction of its own sort entry, or ascending when it has
        // none.
        groupKeys.emplace_back(field, descendingOf(m_state.columns[i].name).value_or(false));
    }
    std::vector<std::pair<int, bool>> sortKeys;
    for (const auto& s : m_state.sort) {
        const int column = m_state.columnIndex(s.column);
        const int field = fieldOf(column);
        // Grouped columns are skipped: their order comes from the grouping pass, which runs last
        // and so outranks every sort key.
        if (field < 0 || m_state.columns[column].groupIndex >= 0)
            continue;
        sortKeys.emplace_back(field, s.descending);
    }
    std::vector<int32_t> scratch;
    // Passes run from the last sort entry to the first; with a stable sort the first entry ends up
    // deciding and later ones break ties.
    for (auto it = sortKeys.rbegin(); it != sortKeys.rend(); ++it)
        countingSort(m_order, scratch, keys(it->first), it->second);
    // Grouping comes after every sort pass, so rows of a group are contiguous and keep the sort
    // order inside it.
    sortByGroupCode(groupKeys, scratch);
}

void GridEngine::sortByGroupCode(
    const std::vector<std::pair<int, bool>>& groupKeys, std::vector<int32_t>& scratch)
{
    // An empty m_orderCode tells buildGroups to compare ranks instead of codes.
    m_orderCode.clear();
    m_levelDivisor.clear();
    if (groupKeys.empty())
        return;
    // All grouping levels as one mixed-radix code per row, so a single stable counting sort
    // orders the groups and the group walk compares codes read in order.
    qint64 range = 1;
    for (const auto& [field, descending] : groupKeys) {
        range *= qint64(keys(field).distinctCount()) + 1;
        // Past this bound the counts array would outgrow the rows, so the levels are sorted pass
        // by pass from the deepest up, and m_orderCode stays empty. With 1,000 rows the range may
        // reach 6,096.
        if (range > qint64(m_order.size()) * 2 + 4096) {
            for (auto it = groupKeys.rbegin(); it != groupKeys.rend(); ++it)
                countingSort(m_order, scratch, keys(it->first), it->second);
            return;
        }
    }
    const std::size_t levels = groupKeys.size();
    m_levelDivisor.assign(levels, 1);
    // Each divisor is the product of the radices of the deeper levels. With two levels of 3 and 5
    // distinct values (radices 4 and 6), the divisors are 6 and 1, and ranks (2, 4) give code 2·6
    // + 4 = 16.
    for (std::size_t l = levels - 1; l > 0; --l)
        m_levelDivisor[l - 1] = m_levelDivisor[l] * (keys(groupKeys[l].first).distinctCount() + 1);

    std::vector<int32_t> code(m_order.size(), 0);
    for (std::size_t l = 0; l < levels; ++l) {
        const GridColumnKeys& k = keys(groupKeys[l].first);
        const int32_t* rank = k.ranks().data();
        const int32_t top = k.distinctCount();
        const bool descending = groupKeys[l].second;
        // Codes stay below the range checked above, which is bounded by 2·rows + 4096, so they fit
        // in int32.
        const int32_t mult = int32_t(m_levelDivisor[l]);
        for (std::size_t i = 0; i < m_order.size(); ++i) {
            const int32_t r = rank[m_order[i]];
            // Same mapping as countingSort: descending puts rank 0 after every other value.
            code[i] += (descending ? (r == 0 ? top : top - r) : r) * mult;
        }
    }
    // Codes run from 0 to range - 1; the extra slot holds the one-place shift used for the prefix
    // sum.
    std::vector<int32_t> counts(std::size_t(range) + 1, 0);
    for (int32_t c : code)
        ++counts[std::size_t(c) + 1];
    for (std::size_t i = 1; i < counts.size(); ++i)
        counts[i] += counts[i - 1];
    scratch.resize(m_order.size());
    m_orderCode.resize(m_order.size());
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        const int32_t at = counts[std::size_t(code[i])]++;
        scratch[std::size_t(at)] = m_order[i];
        // Each code moves with its row, so m_orderCode stays aligned with m_order for buildGroups.
        m_orderCode[std::size_t(at)] = code[i];
    }
    m_order.swap(scratch);
}

void GridEngine::buildGroups()
{
    m_groups.clear();
    m_topGroups.clear();
    // m_rowSlot maps each table row to its leaf group; -1 marks rows the filter dropped.
    m_rowSlot.assign(m_table ? std::size_t(m_table->rowCount()) : 0, -1);
    const int levels = int(m_groupFields.size());
    // Without groups each kept row gets slot 0, so the slots only tell kept rows from filtered
    // ones.
    if (levels == 0 || m_order.empty()) {
        for (int32_t row : m_order)
            m_rowSlot[std::size_t(row)] = 0;
        return;
    }
    std::vector<const int32_t*> ranks;
    for (int field : m_groupFields)
        ranks.push_back(keys(field).ranks().data());

    const bool byCode = !m_orderCode.empty();
    std::vector<int> open(std::size_t(levels), -1);
    std::vector<int> lastChild(std::size_t(levels), -1);
    int lastTop = -1;
    const int n = int(m_order.size());
    // from is the shallowest level whose value differs from the previous row's. Every open group
    // from there down closes, and a new one opens at each of those levels.
    for (int pos = 0; pos < n; ++pos) {
        const int32_t row = m_order[std::size_t(pos)];
        int from = 0;
        if (pos > 0 && byCode) {
            const int32_t code = m_orderCode[std::size_t(pos)];
            const int32_t prevCode = m_orderCode[std::size_t(pos - 1)];
            from = levels;
            // Dividing by a level's divisor keeps that level and those above it. With divisors 6
            // and 1, codes 16 and 17 both give 2 at level 0 and differ at level 1, so from = 1.
            if (code != prevCode)
                for (int l = 0; l < levels; ++l)
                    if (code / m_levelDivisor[std::size_t(l)] != prevCode / m_levelDivisor[std::size_t(l)]) {
                        from = l;
                        break;
                    }
        } else if (pos > 0) {
            const int32_t prev = m_order[std::size_t(pos - 1)];
            from = levels;
            for (int l = 0; l < levels; ++l)
                if (ranks[std::size_t(l)][row] != ranks[std::size_t(l)][prev]) {
                    from = l;
                    break;
                }
        }
        for (int l = from; l < levels; ++l) {
            if (open[std::size_t(l)] >= 0)
                m_groups[std::size_t(open[std::size_t(l)])].end = pos;
            Group g;
            g.level = l;
            g.begin = pos;
            // open[l - 1] is already current: levels run from shallow to deep, so the parent was
            // opened earlier in this loop or is still open.
            g.parent = l > 0 ? open[std::size_t(l - 1)] : -1;
            const int index = int(m_groups.size());
            m_groups.push_back(g);
            if (l == 0) {
                if (lastTop >= 0)
                    m_groups[std::size_t(lastTop)].nextSibling = index;
                lastTop = index;
                m_topGroups.push_back(index);
            } else {
                Group& parent = m_groups[std::size_t(g.parent)];
                if (parent.firstChild < 0)
                    parent.firstChild = index;
                else
                    m_groups[std::size_t(lastChild[std::size_t(l)])].nextSibling = index;
            }
            lastChild[std::size_t(l)] = index;
            open[std::size_t(l)] = index;
        }
    }
    // Groups still open after the last row end at n.
    for (int l = 0; l < levels; ++l)
        if (open[std::size_t(l)] >= 0)
            m_groups[std::size_t(open[std::size_t(l)])].end = n;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        Group& group = m_groups[g];
        // A group is expanded when the default and its being toggled differ: a collapsed default
        // with a toggled path gives an expanded group.
        group.expanded = m_expandDefault != (m_toggledPaths.count(groupPath(int(g))) > 0);
        // Only leaf groups own rows, so each kept row is mapped to its deepest group.
        if (group.firstChild < 0)
            for (int pos = group.begin; pos < group.end; ++pos)
                m_rowSlot[std::size_t(m_order[std::size_t(pos)])] = int32_t(g);
    }
}

// Identifies a group by the ranks of its first row at each level down to its own. The same values
// give the same path after a recompute, whatever the group indices become.
std::vector<int32_t> GridEngine::groupPath(int g) const
{
    const Group& group = m_groups[std::size_t(g)];
    const int32_t row = m_order[std::size_t(group.begin)];
    std::vector<int32_t> path;
    for (int l = 0; l <= group.level; ++l)
        path.push_back(keys(m_groupFields[std::size_t(l)]).rankAt(row));
    return path;
}

void GridEngine::recomputeSummaries()
{
    // Plans are rebuilt in summary order; group accumulators are laid out group by group, at g *
    // planCount + p.
    m_plans.clear();
    for (const auto& s : m_state.summaries) {
        SummaryPlan plan;
        plan.column = s.column.isEmpty() ? -1 : m_state.columnIndex(s.column);
        plan.field = fieldOf(plan.column);
        plan.numeric = plan.field > 0 && isNumericKind(m_table->fieldDef(plan.field).kind);
        plan.integral = plan.numeric && m_table->fieldDef(plan.field).kind != FieldKind::Double;
        m_plans.push_back(plan);
    }
    const std::size_t planCount = m_plans.size();
    m_footerAcc.assign(planCount, Accumulator {});
    m_groupAcc.assign(m_groups.size() * planCount, Accumulator {});
    if (!m_table || planCount == 0)
        return;

    // One pass in physical row order per field and placement, whatever the totals asked of it:
    // rows are read in storage order and land in their slot (the footer, or their leaf group).
    std::vector<Accumulator> buckets;
    std::vector<bool> done(planCount, false);
    // Summaries on the same field and placement share one scan. The first one fills the buckets,
    // which are copied to it and to every matching later plan, and those are marked done.
    for (std::size_t p = 0; p < planCount; ++p) {
        if (done[p] || m_plans[p].column < 0)
            continue;
        const SummaryPlacement placement = m_state.summaries[int(p)].placement;
        const bool footer = placement == SummaryPlacement::Footer;
        // Group totals with no groups have nothing to fill and stay empty.
        if (!footer && m_groups.empty())
            continue;
        buckets.assign(footer ? 1 : m_groups.size(), Accumulator {});
        accumulateField(m_plans[p], footer, buckets);
        for (std::size_t q = p; q < planCount; ++q) {
            if (m_plans[q].field != m_plans[p].field || m_plans[q].column < 0
                || m_state.summaries[int(q)].placement != placement)
                continue;
            done[q] = true;
            if (footer)
                m_footerAcc[q] = buckets[0];
            else
                for (std::size_t g = 0; g < m_groups.size(); ++g)
                    m_groupAcc[g * planCount + q] = buckets[g];
        }
        // Leaf buckets roll up into their parents. Walking indices backward works because every
        // group is pushed after its parent, so a group has all its children merged before it
        // merges upward.
        if (!footer)
            for (std::size_t g = m_groups.size(); g-- > 0;)
                if (m_groups[g].parent >= 0)
                    for (std::size_t q = p; q < planCount; ++q)
                        if (done[q] && m_plans[q].field == m_plans[p].field
                            && m_state.summaries[int(q)].placement == placement)
                            m_groupAcc[std::size_t(m_groups[g].parent) * planCount + q].merge(
                                m_groupAcc[g * planCount + q]);
    }
}

void GridEngine::accumulateField(
    const SummaryPlan& plan, bool footer, std::vector<Accumulator>& buckets) const
{
    // Rows are scanned in storage order, not in m_order; the slot map both drops filtered rows
    // (negative slots) and picks each row's bucket.
    const int rows = int(m_rowSlot.size());
    const int32_t* slotOf = m_rowSlot.data();
    auto slot = [&](int row) { return footer ? 0 : slotOf[row]; };
    // An unbound column counts every kept row.
    if (plan.field < 0) {
        for (int row = 0; row < rows; ++row)
            if (slotOf[row] >= 0)
                ++buckets[std::size_t(slot(row))].count;
        return;
    }
    const int field = plan.field;
    if (plan.integral) {
        for (int row = 0; row < rows; ++row) {
            if (slotOf[row] < 0 || m_table->isNull(row, field))
                continue;
            const qint64 v = m_table->int64At(row, field);
            Accumulator& acc = buckets[std::size_t(slot(row))];
            acc.exactSum.add(v);
            ++acc.count;
            acc.exactMin = std::min(acc.exactMin, v);
            acc.exactMax = std::max(acc.exactMax, v);
        }
        return;
    }
    if (plan.numeric) {
        for (int row = 0; row < rows; ++row) {
            if (slotOf[row] < 0 || m_table->isNull(row, field))
                continue;
            const double v = m_table->doubleAt(row, field);
            Accumulator& acc = buckets[std::size_t(slot(row))];
            acc.sum += v;
            ++acc.count;
            acc.min = std::min(acc.min, v);
            acc.max = std::max(acc.max, v);
        }
        return;
    }
    // Other kinds keep only the count and the extreme ranks. Rank 0 is skipped, as NULLs are in
    // the numeric branches.
    const int32_t* rank = keys(field).ranks().data();
    for (int row = 0; row < rows; ++row) {
        const int32_t r = rank[row];
        if (slotOf[row] < 0 || r == 0)
            continue;
        Accumulator& acc = buckets[std::size_t(slot(row))];
        ++acc.count;
        acc.minRank = std::min(acc.minRank, r);
        acc.maxRank = std::max(acc.maxRank, r);
    }
}

const GridEngine::Accumulator* GridEngine::accumulatorOf(
    const GridSummary& summary, int group, const SummaryPlan*& plan) const
{
    // The summary is found by value, so two equal summaries share the first one's slot.
    const int p = int(m_state.summaries.indexOf(summary));
    if (p < 0 || p >= int(m_plans.size()) || m_plans[std::size_t(p)].column < 0)
        return nullptr;
    plan = &m_plans[std::size_t(p)];
    // group < 0 selects the footer.
    return group < 0 ? &m_footerAcc[std::size_t(p)]
                     : &m_groupAcc[std::size_t(group) * m_plans.size() + std::size_t(p)];
}

QString GridEngine::summaryText(const GridSummary& summary, int group, const ValueLocale& locale) const
{
    const SummaryPlan* plan = nullptr;
    const Accumulator* acc = accumulatorOf(summary, group, plan);
    if (!acc)
        return QString();
    const QString& format = summary.format;
    switch (summary.kind) {
    case SummaryKind::None:
        return QString();
    case SummaryKind::Count:
        // Counts use the number formatter with the summary's own format.
        return locale.number(double(acc->count), format);
    case SummaryKind::Sum:
        if (plan->integral) {
            const std::optional<qint64> sum = acc->exactSum.value();
            // When the ExactSum has no value, its overflowText is shown instead of a number.
            return sum ? locale.integer(*sum, format) : ExactSum::overflowText();
        }
        // Text columns give no sum.
        return plan->numeric ? locale.number(acc->sum, format) : QString();
    case SummaryKind::Average: {
        const std::optional<double> average = summaryValue(summary, group);
        return average ? locale.number(*average, format) : QString();
    }
    case SummaryKind::Min:
    case SummaryKind::Max: {
        // Unbound columns have no min or max, and a slot with no counted values shows nothing.
        if (acc->count == 0 || plan->field < 0)
            return QString();
        const bool min = summary.kind == SummaryKind::Min;
        if (plan->integral)
            return locale.integer(min ? acc->exactMin : acc->exactMax, format);
        if (plan->numeric)
            return locale.number(min ? acc->min : acc->max, format);
        // For text and other non-numeric columns the extremes are ranks, turned back into the
        // value's display text.
        return keys(plan->field).displayOf(min ? acc->minRank : acc->maxRank, locale);
    }
    }
    return QString();
}

std::optional<double> GridEngine::summaryValue(const GridSummary& summary, int group) const
{
    const SummaryPlan* plan = nullptr;
    const Accumulator* acc = accumulatorOf(summary, group, plan);
    if (!acc)
        return std::nullopt;
    // Integer sums, mins and maxes come from the exact figures first. A sum whose ExactSum holds
    // no value falls through to the switch, where an integer sum gives nullopt.
    if (const std::optional<qint64> exact = summaryInteger(summary, group))
        return double(*exact);
    switch (summary.kind) {
    case SummaryKind::None:
        return std::nullopt;
    case SummaryKind::Count:
        return double(acc->count);
    case SummaryKind::Sum:
        return plan->numeric && !plan->integral ? std::optional<double>(acc->sum) : std::nullopt;
    case SummaryKind::Average:
        if (!plan->numeric || acc->count == 0)
            return std::nullopt;
        // Integer averages divide ExactSum's approximate double: a sum of 10 over 4 rows gives
        // 2.5.
        return (plan->integral ? acc->exactSum.approximate() : acc->sum) / double(acc->count);
    case SummaryKind::Min:
    case SummaryKind::Max:
        if (!plan->numeric || acc->count == 0)
            return std::nullopt;
        // Integer columns with counted rows have already returned above, so these doubles come
        // from Double columns.
        return summary.kind == SummaryKind::Min ? acc->min : acc->max;
    }
    return std::nullopt;
}

std::optional<qint64> GridEngine::summaryInteger(const GridSummary& summary, int group) const
{
    const SummaryPlan* plan = nullptr;
    const Accumulator* acc = accumulatorOf(summary, group, plan);
    if (!acc || !plan->integral || acc->count == 0)
        return std::nullopt;
    switch (summary.kind) {
    case SummaryKind::Sum:
        return acc->exactSum.value();
    case SummaryKind::Min:
        return acc->exactMin;
    case SummaryKind::Max:
        return acc->exactMax;
    default:
        return std::nullopt;
    }
}

// Without groups each kept position becomes a data row whose ref is a position in m_order, not a
// table row.
void GridEngine::rebuildRows()
{
    m_rows.clear();
    if (m_groups.empty()) {
        m_rows.reserve(m_order.size());
        for (std::size_t pos = 0; pos < m_order.size(); ++pos)
            m_rows.push_back({ RowKind::Data, 0, int32_t(pos) });
        return;
    }
    for (int g : m_topGroups)
        appendGroupRows(m_rows, g, false);
}

// Appends the group row, then, when the group is open, either its child groups recursively or its
// data rows one level deeper. forceExpanded opens the whole subtree whatever each group's state.
void GridEngine::appendGroupRows(std::vector<Row>& rows, int g, bool forceExpanded) const
{
    const Group& group = m_groups[std::size_t(g)];
    rows.push_back({ RowKind::Group, uint8_t(group.level), int32_t(g) });
    if (group.expanded || forceExpanded) {
        if (group.firstChild >= 0) {
            for (int c = group.firstChild; c >= 0; c = m_groups[std::size_t(c)].nextSibling)
                appendGroupRows(rows, c, forceExpanded);
        } else {
            for (int pos = group.begin; pos < group.end; ++pos)
                rows.push_back({ RowKind::Data, uint8_t(group.level + 1), int32_t(pos) });
        }
    }
    // The footer row follows a group even when it is collapsed, whenever group footers are on and
    // any group total exists.
    if (m_state.groupFootersVisible && !m_state.summariesAt(SummaryPlacement::Group).isEmpty())
        rows.push_back({ RowKind::GroupFooter, uint8_t(group.level), int32_t(g) });
}

// Only data rows map to a table row, through the m_order position held in ref.
int GridEngine::tableRow(int flat) const
{
    if (flat < 0 || flat >= rowCount())
        return -1;
    const Row r = m_rows[std::size_t(flat)];
    return r.kind == RowKind::Data ? m_order[std::size_t(r.ref)] : -1;
}

// Linear search of the flat rows; -1 when the row is filtered out or inside a collapsed group.
int GridEngine::flatRowOfTableRow(int row) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].kind == RowKind::Data && m_order[std::size_t(m_rows[i].ref)] == row)
            return int(i);
    return -1;
}

QString GridEngine::cellText(int flat, int column) const
{
    const int row = tableRow(flat);
    const int field = fieldOf(column);
    if (row < 0 || field < 0)
        return QString();
    return GridValueText::cell(*m_table, row, field, ValueLocale::user());
}

// The value is read from the group's first row, since every row of the group has that rank at its
// level.
QString GridEngine::groupValueText(int g, const ValueLocale& locale) const
{
    const Group& group = m_groups[std::size_t(g)];
    const GridColumnKeys& k = keys(m_groupFields[std::size_t(group.level)]);
    return k.displayOf(k.rankAt(m_order[std::size_t(group.begin)]), locale);
}

QString GridEngine::groupText(int flat) const
{
    const Row r = m_rows[std::size_t(flat)];
    if (r.kind != RowKind::Group)
        return QString();
    return groupRowText(r.ref, ValueLocale::user());
}

// The caption is that of the grouped column at the group's level, counted as groupColumn counts
// levels.
QString GridEngine::groupRowText(int g, const ValueLocale& locale) const
{
    const int column = groupColumn(m_groups[std::size_t(g)].level);
    QString text = m_state.columns[column].caption + QStringLiteral(": ") + groupValueText(g, locale);
    // Group totals of columns the rows do not show (hidden or grouping) go on the group row.
    QStringList hidden;
    const QVector<int> shown = shownColumns();
    for (const auto& s : m_state.summaries) {
        const int c = m_state.columnIndex(s.column);
        if (s.placement != SummaryPlacement::Group || c < 0 || shown.contains(c)
            || s.kind == SummaryKind::None)
            continue;
        // These totals use the given locale, like the group value before them.
        hidden << m_state.columns[c].caption + QStringLiteral(": ") + summaryText(s, g, locale);
    }
    if (!hidden.isEmpty())
        text += QStringLiteral(" (") + hidden.join(QStringLiteral("; ")) + u')';
    return text;
}

// One text per footer total on the column, in summary order; several totals on one column stack.
QStringList GridEngine::footerTexts(int column) const
{
    QStringList texts;
    if (column < 0 || column >= m_state.columns.size())
        return texts;
    for (const auto& s : m_state.summaries)
        if (s.placement == SummaryPlacement::Footer && s.column == m_state.columns[column].name)
            texts << summaryText(s, -1);
    return texts;
}

QStringList GridEngine::groupFooterTexts(int flat, int column) const
{
    QStringList texts;
    const Row r = m_rows[std::size_t(flat)];
    // Group and group-footer rows both pass, since ref is a group index for either.
    if (r.kind == RowKind::Data || column < 0 || column >= m_state.columns.size())
        return texts;
    for (const auto& s : m_state.summaries)
        if (s.placement == SummaryPlacement::Group && s.column == m_state.columns[column].name)
            texts << summaryText(s, r.ref);
    return texts;
}

// A change is stored as a toggle only when it departs from the default, so the path set holds only
// the exceptions.
void GridEngine::setExpanded(int g, bool expanded)
{
    if (g < 0 || g >= groupCount() || m_groups[std::size_t(g)].expanded == expanded)
        return;
    m_groups[std::size_t(g)].expanded = expanded;
    const auto path = groupPath(g);
    if (expanded != m_expandDefault)
        m_toggledPaths.insert(path);
    else
        m_toggledPaths.erase(path);
    rebuildRows();
}

// Counts the flat rows a group adds below its own row: for a leaf, its data rows. For nested
// groups, each child adds its own row, its footer when footers show, and its rows when that child
// is expanded.
int GridEngine::rowsUnderGroup(int g) const
{
    const Group& group = m_groups[std::size_t(g)];
    if (group.firstChild < 0)
        return group.end - group.begin;
    const int footer
        = m_state.groupFootersVisible && !m_state.summariesAt(SummaryPlacement::Group).isEmpty() ? 1 : 0;
    int count = 0;
    for (int c = group.firstChild; c >= 0; c = m_groups[std::size_t(c)].nextSibling)
        count += 1 + footer + (m_groups[std::size_t(c)].expanded ? rowsUnderGroup(c) : 0);
    return count;
}

// Data and footer rows do nothing.
void GridEngine::toggleFlatRow(int flat)
{
    if (flat < 0 || flat >= rowCount())
        return;
    const Row r = m_rows[std::size_t(flat)];
    if (r.kind == RowKind::Group)
        setExpanded(r.ref, !m_groups[std::size_t(r.ref)].expanded);
}

// A new default with no toggles left, so later buildGroups runs keep every group in this state.
void GridEngine::expandAll(bool expanded)
{
    m_expandDefault = expanded;
    m_toggledPaths.clear();
    for (auto& g : m_groups)
        g.expanded = expanded;
    rebuildRows();
}

} // namespace corvel
