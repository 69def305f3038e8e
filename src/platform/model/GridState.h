#pragma once

#include "platform/model/GridFilter.h"

#include <QString>
#include <QVector>

namespace corvel {

enum class SummaryKind { None, Sum, Min, Max, Count, Average };
enum class SummaryPlacement { Footer, Group };

struct GridColumn {
    QString name; // component name, unique in the grid ("Campo3")
    QString fieldName; // bound field; empty for an unbound column
    QString caption;
    int width = 100; // pixels
    bool visible = true;
    int groupIndex = -1; // position among the grouping columns; -1 when not grouping

    bool operator==(const GridColumn&) const = default;
};

struct GridSortKey {
    QString column; // GridColumn::name
    bool descending = false;

    bool operator==(const GridSortKey&) const = default;
};

// A total: in the footer or in every group footer; `column` is the GridColumn::name it
// totals and is shown under (empty: a total without column, kept but shown nowhere).
struct GridSummary {
    SummaryPlacement placement = SummaryPlacement::Footer;
    SummaryKind kind = SummaryKind::None;
    QString format; // NumberMask text, e.g. "#,0.00"
    QString column;

    bool operator==(const GridSummary&) const = default;
};

// Everything a user arranges in a grid: the layout code reads and writes this value,
// the engine and the widget show it. `columns` are in display order.
struct GridState {
    QVector<GridColumn> columns;
    QVector<GridSortKey> sort;
    QVector<GridSummary> summaries; // footer and group totals, each kind in its own order
    GridFilter filter;
    bool footerVisible = false;
    bool groupFootersVisible = false;

    bool operator==(const GridState&) const = default;

    int columnIndex(const QString& name) const; // by GridColumn::name, -1 when none
    int columnByField(const QString& fieldName) const; // first column bound to the field (exact)
    int columnByCaption(const QString& caption) const; // first column with the caption (exact)

    // Grouping columns (indices into `columns`) in grouping order.
    QVector<int> groupedColumns() const;
    // Makes `names` (GridColumn::name) the grouping, in that order.
    void setGrouping(const QStringList& names);
    // Adds a column to the grouping at `level` (-1: last), or moves it there.
    void groupBy(const QString& name, int level = -1);
    void ungroup(const QString& name);
    // Renumbers group indices to 0, 1, 2 ... keeping their order.
    void normalizeGrouping();

    void moveColumn(int from, int to);

    QVector<GridSummary> summariesAt(SummaryPlacement placement) const;
    // Footer/group footers are shown when the placement holds a total.
    void setSummaries(const QVector<GridSummary>& summaries);

    // Loads a stored filter text; text that cannot be loaded leaves the filter as it was.
    bool setFilterText(const QString& text);
    QString filterText() const { return filter.isEmpty() ? QString() : filter.toText(); }
};

} // namespace corvel
