/*
 * Checks that a chart's value axis labels its ticks with the data field's display format and the
 * separators of the locale in force. valueLabels puts a UserLocale in place and builds a grid on
 * scaled sales figures. It then selects every cell so the chart plots them all, and returns the
 * labels of the chart's category axis. Each case joins those labels with a bar for comparison.
 */
#include "../../pivot/PivotFixture.h"

#include "platform/widgets/PivotChart.h"
#include "platform/widgets/PivotGrid.h"
#include "support/UserLocale.h"

#include <QCategoryAxis>
#include <QChart>
#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

// Amounts past a billion, so the axis' labels group their digits.
std::unique_ptr<MemTable> bigSales()
{
    auto t = pivotSales();
    for (int r = 0; r < t->rowCount(); ++r)
        if (!t->isNull(r, 4))
            t->setDouble(r, 4, t->doubleAt(r, 4) * 50000000.5);
    return t;
}

QStringList valueLabels(const QLocale& locale, const QString& format)
{
    // Made first so that the grid and the chart below are built while this locale is in place.
    UserLocale user(locale);
    auto table = bigSales();
    PivotGrid grid;
    PivotLayout layout = salesLayout();
    layout.fields[0].displayFormat = format;
    grid.setTable(table.get(), layout);
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < grid.engine().rowCount(); ++r)
        for (int c = 0; c < grid.engine().columnCount(); ++c)
            cells.push_back({ r, c });
    grid.setSelectedCells(cells);
    PivotChart chart;
    chart.setGrid(&grid);
    chart.setDiagram(PivotChart::Diagram::Column);
    // The value axis is the chart's QCategoryAxis; with none found, an empty list is returned.
    for (QAbstractAxis* axis : chart.chart()->axes())
        if (auto* values = qobject_cast<QCategoryAxis*>(axis))
            return values->categoriesLabels();
    return {};
}

// The chart's value axis reads as the grid: the field's format in the user's separators.
TEST(PivotChartUserLocale, ValueAxisFollowsTheUsersLocale)
{
    // With #,0, chile() groups thousands with dots and c() groups them with commas. An empty
    // format prints no grouping, and 0.0 under chile() uses a comma as the decimal mark.
    struct Case {
        QLocale locale;
        QString format;
        const char* expected;
    } const cases[] = {
        { chile(), QStringLiteral("#,0"), "0|1.000.000.000|2.000.000.000|3.000.000.000" },
        { QLocale::c(), QStringLiteral("#,0"), "0|1,000,000,000|2,000,000,000|3,000,000,000" },
        { chile(), QString(), "0|1000000000|2000000000|3000000000" },
        { chile(), QStringLiteral("0.0"), "0,0|1000000000,0|2000000000,0|3000000000,0" },
    };
    for (const Case& c : cases) {
        // Names the locale and format of the case that fails.
        SCOPED_TRACE(c.locale.name().toStdString() + " " + c.format.toStdString());
        EXPECT_EQ(valueLabels(c.locale, c.format).join(u'|').toStdString(), c.expected);
    }
}

} // namespace
