#pragma once

#include <QStringList>
#include <QVector>
#include <utility>
#include <vector>

namespace corvel {

class PivotEngine;

// What the chart under a pivot grid shows for a set of selected cells: one category per
// selected grid column (or row) and one series per selected grid row (or column). A value
// that is not selected or has no summary is NaN.
struct PivotChartData {
    struct Series {
        QString name;
        QVector<double> values; // one per category
    };
    QStringList categories;
    QVector<Series> series;
    QString valueFormat; // display format of the first selected cell's data field

    // `cells` are (grid row, grid column) pairs.
    static PivotChartData fromCells(const PivotEngine& engine, const std::vector<std::pair<int, int>>& cells,
        bool categoriesFromColumns = true);
    // A grid row's or column's header as one text: its values from the outermost field
    // joined with " - ", and the data field's caption when there are several.
    static QString rowLabel(const PivotEngine& engine, int row);
    static QString columnLabel(const PivotEngine& engine, int column);
};

} // namespace corvel
