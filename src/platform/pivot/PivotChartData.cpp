/*
 * Builds chart categories and series from selected pivot cells, labelling each one by its row or
 * column line in the engine. Labels join the node texts from the root down. A column label also
 * names its data field when there is more than one.
 */
#include "platform/pivot/PivotChartData.h"

#include "platform/pivot/PivotEngine.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace corvel {

namespace {

QString lineLabel(const PivotEngine& engine, PivotAxis axis, int line)
{
    const PivotAxisTree& tree = engine.tree(axis);
    const PivotAxisTree::Line& l = tree.line(line);
    if (l.kind == PivotAxisTree::LineKind::GrandTotal)
        return PivotEngine::grandTotalText();
    QStringList parts;
    // Walking parents from the line's node and prepending gives root-first order, for example
    // "East - Q1".
    for (int n = l.node; n >= 0; n = tree.node(n).parent)
        parts.prepend(engine.nodeText(axis, n));
    const QString path = parts.join(QStringLiteral(" - "));
    return l.kind == PivotAxisTree::LineKind::Total ? PivotEngine::totalText(path) : path;
}

} // namespace

QString PivotChartData::rowLabel(const PivotEngine& engine, int row)
{
    return lineLabel(engine, PivotAxis::Rows, row);
}

QString PivotChartData::columnLabel(const PivotEngine& engine, int column)
{
    QString label = lineLabel(engine, PivotAxis::Columns, engine.columnLine(column));
    if (engine.dataFields().size() > 1) {
        const int d = engine.dataFieldOfColumn(column);
        label += QStringLiteral(" - ") + engine.layout().fields[engine.dataFields()[d]].displayCaption();
    }
    return label;
}

PivotChartData PivotChartData::fromCells(
    const PivotEngine& engine, const std::vector<std::pair<int, int>>& cells, bool categoriesFromColumns)
{
    std::set<int> rows;
    std::set<int> columns;
    std::set<std::pair<int, int>> selected;
    for (const auto& [r, c] : cells) {
        // Cells outside the table are dropped, and the sets sort and de-duplicate the rest.
        if (r < 0 || r >= engine.rowCount() || c < 0 || c >= engine.columnCount())
            continue;
        rows.insert(r);
        columns.insert(c);
        selected.insert({ r, c });
    }
    const std::set<int>& categoryLines = categoriesFromColumns ? columns : rows;
    const std::set<int>& seriesLines = categoriesFromColumns ? rows : columns;
    PivotChartData out;
    if (!selected.empty()) {
        // The number format comes from the data field of the first selected cell in (row, column)
        // order.
        const int d = engine.dataFieldOfColumn(selected.begin()->second);
        if (d >= 0)
            out.valueFormat = engine.layout().fields[engine.dataFields()[d]].displayFormat;
    }
    for (int k : categoryLines)
        out.categories.append(categoriesFromColumns ? columnLabel(engine, k) : rowLabel(engine, k));
    // Each series gets one value per category, which covers the whole grid of selected rows by
    // selected columns.
    for (int s : seriesLines) {
        Series series;
        series.name = categoriesFromColumns ? rowLabel(engine, s) : columnLabel(engine, s);
        for (int k : categoryLines) {
            const int r = categoriesFromColumns ? s : k;
            const int c = categoriesFromColumns ? k : s;
            // Unselected cells in that grid, and values that are null or not numbers, become NaN.
            const QVariant v = selected.count({ r, c }) ? engine.cellValue(r, c) : QVariant();
            bool ok = false;
            const double d = v.toDouble(&ok);
            series.values.append(ok && !v.isNull() ? d : std::numeric_limits<double>::quiet_NaN());
        }
        out.series.append(series);
    }
    return out;
}

} // namespace corvel
