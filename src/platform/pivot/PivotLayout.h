#pragma once

#include "platform/pivot/PivotField.h"

#include <QList>
#include <QStringList>
#include <QVector>
#include <set>

namespace corvel {

// Which header axis a value path or a line belongs to.
enum class PivotAxis { Rows, Columns };

// The whole arrangement of a pivot grid, as a value: what the cube viewer stores and
// restores, and what the engine computes from.
struct PivotLayout {
    QVector<PivotField> fields;
    bool rowGrandTotals = true; // a grand-total line under the row values
    bool columnGrandTotals = true; // a grand-total column right of the column values
    // Header values whose expanded state differs from their field's `expanded`, each as the
    // canonical texts of its values from the outermost field of the axis.
    std::set<QStringList> toggledRows;
    std::set<QStringList> toggledColumns;

    // Visible fields of an area ordered by area index, then field order.
    QVector<int> fieldsInArea(PivotArea area, bool visibleOnly = true) const;
    QVector<int> fieldsBoundTo(const QString& fieldName) const;
    // Places a field at `position` among the visible fields of `area` (clamped), shows it and
    // renumbers the area indexes of both areas from 0.
    void moveField(int field, PivotArea area, int position);
    // Swaps the row and column areas; filter and data fields stay.
    void swapRowsAndColumns();
    void collapseAll();
    void expandAll();
    // Expanded state of the header value at `path` of an axis (path from the outermost field).
    bool isExpanded(PivotAxis axis, const QStringList& path) const;
    void setExpanded(PivotAxis axis, const QStringList& path, bool expanded);

    bool operator==(const PivotLayout&) const = default;

private:
    std::set<QStringList>& toggled(PivotAxis axis)
    {
        return axis == PivotAxis::Rows ? toggledRows : toggledColumns;
    }
    void renumber(PivotArea area);
};

} // namespace corvel
