/*
 * Answers queries about where pivot fields sit, and edits that arrangement in place. fieldsInArea
 * orders field indexes by areaIndex, and moveField and renumber rewrite areaIndex so each area
 * counts from 0 with visible fields first. A header value's expanded state is its field's
 * `expanded` flag, flipped when its path is in the axis's toggled set. setExpanded keeps that set
 * minimal, and moves, swaps and collapse/expand-all clear or carry the sets so stored paths stay
 * tied to the field order they were recorded under.
 */
#include "platform/pivot/PivotLayout.h"

#include <algorithm>

namespace corvel {

QVector<int> PivotLayout::fieldsInArea(PivotArea area, bool visibleOnly) const
{
    QVector<int> out;
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].area == area && (fields[i].visible || !visibleOnly))
            out.append(i);
    // stable_sort keeps ties in field order: two fields both at areaIndex 0 come out in their
    // order in `fields`.
    std::stable_sort(
        out.begin(), out.end(), [&](int a, int b) { return fields[a].areaIndex < fields[b].areaIndex; });
    return out;
}

QVector<int> PivotLayout::fieldsBoundTo(const QString& fieldName) const
{
    QVector<int> out;
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            out.append(i);
    return out;
}

void PivotLayout::renumber(PivotArea area)
{
    // Hidden fields follow the visible ones so a field shown again lands at the end.
    QVector<int> order = fieldsInArea(area, true);
    for (int i : fieldsInArea(area, false))
        if (!fields[i].visible)
            order.append(i);
    for (int k = 0; k < order.size(); ++k)
        fields[order[k]].areaIndex = k;
}

void PivotLayout::moveField(int field, PivotArea area, int position)
{
    if (field < 0 || field >= fields.size())
        return;
    const PivotArea from = fields[field].area;
    // Only visible fields count for `position`, and removing the field first lets it move within
    // its own area: visible A,B,C with A moved to 2 gives B,C,A.
    QVector<int> order = fieldsInArea(area, true);
    order.removeAll(field);
    position = std::clamp(position, 0, int(order.size()));
    order.insert(position, field);
    fields[field].area = area;
    fields[field].visible = true;
    for (int k = 0; k < order.size(); ++k)
        fields[order[k]].areaIndex = k;
    // This pass appends the area's hidden fields after the visible ones, so their indexes no
    // longer collide with the ones just set.
    renumber(area);
    if (from != area)
        renumber(from);
    // Paths of an axis whose fields changed name other values now.
    if (from == PivotArea::Row || area == PivotArea::Row)
        toggledRows.clear();
    if (from == PivotArea::Column || area == PivotArea::Column)
        toggledColumns.clear();
}

void PivotLayout::swapRowsAndColumns()
{
    for (PivotField& f : fields) {
        if (f.area == PivotArea::Row)
            f.area = PivotArea::Column;
        else if (f.area == PivotArea::Column)
            f.area = PivotArea::Row;
    }
    std::swap(toggledRows, toggledColumns);
}

void PivotLayout::collapseAll()
{
    for (PivotField& f : fields)
        f.expanded = false;
    toggledRows.clear();
    toggledColumns.clear();
}

void PivotLayout::expandAll()
{
    for (PivotField& f : fields)
        f.expanded = true;
    toggledRows.clear();
    toggledColumns.clear();
}

bool PivotLayout::isExpanded(PivotAxis axis, const QStringList& path) const
{
    const QVector<int> axisFields
        = fieldsInArea(axis == PivotAxis::Rows ? PivotArea::Row : PivotArea::Column);
    // An empty path, or one deeper than the axis has visible fields, names no header value and
    // reads as collapsed.
    if (path.isEmpty() || path.size() > axisFields.size())
        return false;
    // The path's depth picks the field: on rows Year, Quarter, Month the path ["2024","Q1"] uses
    // Quarter's flag.
    const bool byField = fields[axisFields[path.size() - 1]].expanded;
    const auto& set = axis == PivotAxis::Rows ? toggledRows : toggledColumns;
    // The set holds exceptions: if Quarter is expanded, ["2024","Q1"] reads as expanded unless
    // toggledRows contains it.
    return byField != (set.count(path) > 0);
}

void PivotLayout::setExpanded(PivotAxis axis, const QStringList& path, bool expanded)
{
    if (isExpanded(axis, path) == expanded)
        return;
    auto& set = toggled(axis);
    // This is reached only when the state must flip, so the path leaves the set if it was an
    // exception and joins it otherwise.
    if (!set.erase(path))
        set.insert(path);
}

} // namespace corvel
