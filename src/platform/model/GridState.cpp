/*
 * Holds the lookups and edits on a grid's state. Grouping lives in each column's groupIndex:
 * groupedColumns sorts by it, and setGrouping, groupBy and ungroup rebuild or renumber it so the
 * levels run 0, 1, 2 with no gaps. setSummaries also sets both footer flags, and setFilterText
 * loads a stored filter text into `filter`.
 */
#include "platform/model/GridState.h"

#include <algorithm>

namespace corvel {

int GridState::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name == name)
            return i;
    return -1;
}

int GridState::columnByField(const QString& fieldName) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (!columns[i].fieldName.isEmpty() && columns[i].fieldName == fieldName)
            return i;
    return -1;
}

int GridState::columnByCaption(const QString& caption) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].caption == caption)
            return i;
    return -1;
}

QVector<int> GridState::groupedColumns() const
{
    QVector<int> grouped;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].groupIndex >= 0)
            grouped.append(i);
    // The stable sort keeps display order among equal group indices.
    std::stable_sort(grouped.begin(), grouped.end(),
        [&](int a, int b) { return columns[a].groupIndex < columns[b].groupIndex; });
    return grouped;
}

void GridState::normalizeGrouping()
{
    const QVector<int> grouped = groupedColumns();
    // Group indices 2, 5 and 9 become 0, 1 and 2.
    for (int level = 0; level < grouped.size(); ++level)
        columns[grouped[level]].groupIndex = level;
}

void GridState::setGrouping(const QStringList& names)
{
    // Every column leaves the grouping first, so only the listed names end up grouped.
    for (auto& c : columns)
        c.groupIndex = -1;
    int level = 0;
    for (const auto& name : names) {
        const int i = columnIndex(name);
        // Unknown and repeated names are skipped without using up a level, so ["A", "X", "A", "B"]
        // with no column X gives A level 0 and B level 1.
        if (i >= 0 && columns[i].groupIndex < 0)
            columns[i].groupIndex = level++;
    }
}

void GridState::groupBy(const QString& name, int level)
{
    const int target = columnIndex(name);
    if (target < 0)
        return;
    QStringList order;
    // The target is left out of the current order, so grouping an already grouped column moves it
    // instead of adding it twice.
    for (int i : groupedColumns())
        if (i != target)
            order << columns[i].name;
    // A level out of range puts the column last. With grouping A, B, calling groupBy("C", 1) gives
    // A, C, B.
    if (level < 0 || level > order.size())
        level = order.size();
    order.insert(level, name);
    setGrouping(order);
}

void GridState::ungroup(const QString& name)
{
    const int i = columnIndex(name);
    if (i < 0)
        return;
    columns[i].groupIndex = -1;
    // Renumbering closes the gap left by the removed level.
    normalizeGrouping();
}

void GridState::moveColumn(int from, int to)
{
    if (from < 0 || from >= columns.size() || to < 0 || to >= columns.size() || from == to)
        return;
    // QVector::move shifts the columns in between by one; out-of-range or equal indices leave the
    // order as it is.
    columns.move(from, to);
}

QVector<GridSummary> GridState::summariesAt(SummaryPlacement placement) const
{
    QVector<GridSummary> out;
    for (const auto& s : summaries)
        if (s.placement == placement)
            out.append(s);
    return out;
}

void GridState::setSummaries(const QVector<GridSummary>& list)
{
    summaries = list;
    // Both flags are overwritten, so a list without footer totals also hides the footer.
    footerVisible = std::any_of(list.begin(), list.end(),
        [](const GridSummary& s) { return s.placement == SummaryPlacement::Footer; });
    groupFootersVisible = std::any_of(list.begin(), list.end(),
        [](const GridSummary& s) { return s.placement == SummaryPlacement::Group; });
}

bool GridState::setFilterText(const QString& text)
{
    // Blank or whitespace-only text clears the filter and counts as loaded.
    if (text.trimmed().isEmpty()) {
        filter = GridFilter {};
        return true;
    }
    auto loaded = GridFilter::fromText(text);
    if (!loaded)
        return false;
    filter = *loaded;
    return true;
}

} // namespace corvel
