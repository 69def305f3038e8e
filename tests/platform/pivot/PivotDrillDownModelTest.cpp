/*
 * Checks PivotDrillDownModel, a table model over the source rows behind one pivot cell. It has one
 * column for each layout field, including a field bound to no table column, and uses the field's
 * caption as the header when one is set.
 */
#include "PivotFixture.h"

#include "platform/pivot/PivotDrillDownModel.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

TEST(PivotDrillDownModel, OneColumnPerPivotFieldOverTheCellRows)
{
    auto table = pivotSales();
    PivotLayout l = salesLayout();
    l.fields[0].caption = QStringLiteral("Importe");
    l.fields.append(pivotField(QStringLiteral("NoExiste"), PivotArea::Filter, 1));
    PivotEngine e;
    e.setTable(table.get(), l);
    // Column 2 is the grand-total column, so this takes the three Sur rows of the table, starting
    // at row 3.
    PivotDrillDownModel model(table.get(), l, e.drillDownRows(rowOf(e, "Total Sur"), 2));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    ASSERT_EQ(model.rowCount(), 3);
    // The six columns are the five sales fields plus the unbound NoExiste.
    ASSERT_EQ(model.columnCount(), 6);
    QStringList headers;
    for (int c = 0; c < model.columnCount(); ++c)
        headers.append(model.headerData(c, Qt::Horizontal).toString());
    EXPECT_EQ(headers, QStringList({ "Importe", "Vendedor", "Anio", "Region", "Fecha", "NoExiste" }));
    EXPECT_FALSE(model.isColumnVisible(4));
    EXPECT_TRUE(model.isColumnVisible(0));
    EXPECT_EQ(model.tableRow(0), 3);
    EXPECT_EQ(model.index(0, 1).data().toString(), "Ana");
    EXPECT_EQ(model.index(1, 0).data().toString(), ""); // the NULL amount
    EXPECT_EQ(model.index(2, 4).data().toString(), "30/06/2024");
    // The unbound field's column has no data at all, not even an empty string.
    EXPECT_FALSE(model.index(0, 5).data().isValid());
}

} // namespace
