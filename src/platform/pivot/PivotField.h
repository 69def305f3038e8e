#pragma once

#include <QString>
#include <QStringList>

namespace corvel {

// The order of each enum is the order of the words the cube layouts store for it.
enum class PivotArea { Column, Row, Filter, Data };
enum class PivotSortOrder { None, Ascending, Descending };
enum class PivotTotalsVisibility { Automatic, Custom, None };
enum class PivotSummaryType {
    Count,
    Sum,
    Min,
    Max,
    Average,
    StdDev,
    StdDevP,
    Var,
    VarP,
    Custom, // no calculation is attached to it: its cells stay empty
};

// One pivot field: a result field placed in an area. Several pivot fields may be bound to
// the same result field.
struct PivotField {
    QString fieldName; // bound result field (matched ignoring case)
    QString name;
    QString caption; // empty: the bound field's name
    PivotArea area = PivotArea::Filter;
    int areaIndex = 0; // position within the area; ties keep the field order
    bool visible = false;
    PivotTotalsVisibility totalsVisibility = PivotTotalsVisibility::Automatic;
    PivotSummaryType summaryType = PivotSummaryType::Sum;
    // Header values always group by value; None shows them ascending like Ascending.
    PivotSortOrder sortOrder = PivotSortOrder::None;
    QString displayFormat; // number mask of the cells (data) or of the header values
    // Value filter, by the value's canonical text ("" for NULL): listed values hidden, or,
    // when filterShowsOnly, the only ones shown. Applies while the field is visible.
    QStringList filterValues;
    bool filterShowsOnly = false;
    // Whether the field's header values show their children (values of the next field of
    // the area); single values differ through PivotLayout's toggled paths.
    bool expanded = true;

    QString displayCaption() const { return caption.isEmpty() ? fieldName : caption; }
    bool hasFilter() const { return filterShowsOnly || !filterValues.isEmpty(); }
    bool operator==(const PivotField&) const = default;
};

} // namespace corvel
