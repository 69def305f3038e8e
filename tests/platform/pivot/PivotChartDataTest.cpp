/*
 * Checks PivotChartData, which turns chosen cells of a PivotEngine into chart categories and
 * series, and its columnLabel. The engine is built over the sales fixture. fromCells groups the
 * cells by column by default, or by row when passed false; a slot that is not chosen stays NaN.
 * When there is more than one data field, columnLabel adds the data field's name to the column
 * text.
 */
#include "PivotFixture.h"

#include "platform/pivot/PivotChartData.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

TEST(PivotChartData, SelectedCellsBecomeCategoriesAndSeries)
{
    auto table = pivotSales();
    PivotEngine e;
    e.setTable(table.get(), salesLayout());
    const int northAna = rowOf(e, "Ana", 1);
    const int southTotal = rowOf(e, "Total Sur");
    // Columns 2023 and 2024 of Norte/Ana, and 2024 only of the Sur total.
    const std::vector<std::pair<int, int>> cells = { { northAna, 0 }, { northAna, 1 }, { southTotal, 1 } };

    // By columns, each distinct chosen column becomes a category and each chosen row becomes a
    // series. A series is named from its row path, with the levels joined by " - ".
    const PivotChartData byColumns = PivotChartData::fromCells(e, cells);
    EXPECT_EQ(byColumns.categories, QStringList({ "2023", "2024" }));
    ASSERT_EQ(byColumns.series.size(), 2);
    EXPECT_EQ(byColumns.series[0].name, "Norte - Ana");
    EXPECT_EQ(byColumns.series[0].values, QVector<double>({ 10, 20 }));
    EXPECT_EQ(byColumns.series[1].name, "Total Sur");
    EXPECT_TRUE(std::isnan(byColumns.series[1].values[0])); // not selected
    EXPECT_EQ(byColumns.series[1].values[1], 10);

    // With false the roles swap: rows become categories and columns become series. Series 1 is
    // 2024, holding Ana's 20 and the Sur total's 10.
    const PivotChartData byRows = PivotChartData::fromCells(e, cells, false);
    EXPECT_EQ(byRows.categories, QStringList({ "Norte - Ana", "Total Sur" }));
    ASSERT_EQ(byRows.series.size(), 2);
    EXPECT_EQ(byRows.series[1].name, "2024");
    EXPECT_EQ(byRows.series[1].values, QVector<double>({ 20, 10 }));

    // A cell on a row the engine doesn't have gives no categories.
    EXPECT_TRUE(PivotChartData::fromCells(e, { { 99, 0 } }).categories.isEmpty());
}

TEST(PivotChartData, ColumnLabelsNameTheDataFieldWhenThereAreSeveral)
{
    auto table = pivotSales();
    PivotLayout l = salesLayout();
    PivotField count = pivotField(QStringLiteral("Monto"), PivotArea::Data, 1, PivotSummaryType::Count);
    count.caption = QStringLiteral("Ventas");
    l.fields.append(count);
    PivotEngine e;
    e.setTable(table.get(), l);
    // With two data fields, each column line splits into Monto then Ventas. So column 1 is 2023
    // with Ventas, and column 4 is the grand total with Monto.
    EXPECT_EQ(PivotChartData::columnLabel(e, 1), "2023 - Ventas");
    EXPECT_EQ(PivotChartData::columnLabel(e, 4), "Total general - Monto");
}

} // namespace
