/*
 * Tests the pivot layout's own bookkeeping on the shared sales layout: which fields each area
 * lists and in what order, how moving a field renumbers its area, how swapping rows and columns
 * carries the toggled nodes along, and how expanded state answers by default and after collapse or
 * expand all. Each test starts from a fresh salesLayout(), so changes in one test never reach
 * another. One test also feeds the swapped layout to a PivotEngine to show that the row headers
 * follow the swap.
 */
#include "PivotFixture.h"

#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

// Names of the fields that fieldsInArea reports for an area, in the order it returns their
// indices, so each expectation reads as a list of field names.
QStringList namesIn(const PivotLayout& l, PivotArea area)
{
    QStringList out;
    for (int i : l.fieldsInArea(area))
        out.append(l.fields[i].fieldName);
    return out;
}

TEST(PivotLayout, AreaOrderFollowsAreaIndexThenFieldOrder)
{
    PivotLayout l = salesLayout();
    // Region has areaIndex 0 and Vendedor has 1, so Region comes first although Vendedor sits
    // earlier in fields.
    EXPECT_EQ(namesIn(l, PivotArea::Row), QStringList({ "Region", "Vendedor" }));
    EXPECT_TRUE(namesIn(l, PivotArea::Filter).isEmpty()); // Fecha is hidden
    // With both row fields now at areaIndex 0, the tie falls to field order: Vendedor (index 1)
    // precedes Region (index 3).
    l.fields[1].areaIndex = 0;
    EXPECT_EQ(namesIn(l, PivotArea::Row), QStringList({ "Vendedor", "Region" }));
    // The lookup by name ignores case: "monto" finds field 0, "Monto".
    EXPECT_EQ(l.fieldsBoundTo(QStringLiteral("monto")), QVector<int>({ 0 }));
}

TEST(PivotLayout, MoveFieldBetweenAreas)
{
    struct Case {
        const char* name;
        int field;
        PivotArea area;
        int position;
        QStringList rows;
        QStringList columns;
    };
    // Each case moves one field of salesLayout to an area and a position, then gives the expected
    // row and column names. Position 9 is past the end of the rows, so Anio lands last. The last
    // case brings the hidden Fecha out of the filter area.
    const Case cases[] = {
        { "row to the front of the columns", 1, PivotArea::Column, 0, { "Region" }, { "Vendedor", "Anio" } },
        { "column to the end of the rows", 2, PivotArea::Row, 9, { "Region", "Vendedor", "Anio" }, {} },
        { "reorder inside the rows", 1, PivotArea::Row, 0, { "Vendedor", "Region" }, { "Anio" } },
        { "hidden field shown in the rows", 4, PivotArea::Row, 1, { "Region", "Fecha", "Vendedor" },
            { "Anio" } },
    };
    for (const Case& c : cases) {
        PivotLayout l = salesLayout();
        // A toggled row node is planted so that every case can check that the move clears it.
        l.toggledRows.insert({ "Norte" });
        l.moveField(c.field, c.area, c.position);
        EXPECT_EQ(namesIn(l, PivotArea::Row), c.rows) << c.name;
        EXPECT_EQ(namesIn(l, PivotArea::Column), c.columns) << c.name;
        EXPECT_TRUE(l.toggledRows.empty()) << c.name; // the row values now mean other things
        // After each move, the fields of each area are renumbered 0, 1, 2... in their listed
        // order, leaving no gaps or duplicates.
        for (PivotArea area : { PivotArea::Row, PivotArea::Column }) {
            const QVector<int> in = l.fieldsInArea(area);
            for (int k = 0; k < in.size(); ++k)
                EXPECT_EQ(l.fields[in[k]].areaIndex, k) << c.name;
        }
    }
}

TEST(PivotLayout, SwapRowsAndColumnsKeepsFilterAndData)
{
    PivotLayout l = salesLayout();
    l.toggledRows.insert({ "Norte" });
    l.swapRowsAndColumns();
    EXPECT_EQ(namesIn(l, PivotArea::Row), QStringList({ "Anio" }));
    EXPECT_EQ(namesIn(l, PivotArea::Column), QStringList({ "Region", "Vendedor" }));
    EXPECT_EQ(namesIn(l, PivotArea::Data), QStringList({ "Monto" }));
    EXPECT_EQ(l.fields[4].area, PivotArea::Filter);
    // The toggled node keyed by Region's value moves to toggledColumns, since Region now lies on
    // the columns.
    EXPECT_EQ(l.toggledColumns, std::set<QStringList>({ QStringList { "Norte" } }));

    auto table = pivotSales();
    PivotEngine e;
    e.setTable(table.get(), l);
    // The engine built from the swapped layout puts the years on the row headers, followed by the
    // grand total row.
    EXPECT_EQ(rowTexts(e), QStringList({ "2023", "2024", "Total general" }));
}

TEST(PivotLayout, ExpandedStateByFieldAndByValue)
{
    PivotLayout l = salesLayout();
    // With nothing toggled, a row node reads as expanded. Setting Norte to false records only
    // Norte, so Sur stays expanded.
    EXPECT_TRUE(l.isExpanded(PivotAxis::Rows, { "Norte" }));
    l.setExpanded(PivotAxis::Rows, { "Norte" }, false);
    EXPECT_FALSE(l.isExpanded(PivotAxis::Rows, { "Norte" }));
    EXPECT_TRUE(l.isExpanded(PivotAxis::Rows, { "Sur" }));
    // collapseAll empties the toggled set and flips the default, so the untoggled Sur now reads as
    // collapsed. Toggling a node from then on marks it expanded.
    l.collapseAll();
    EXPECT_TRUE(l.toggledRows.empty());
    EXPECT_FALSE(l.isExpanded(PivotAxis::Rows, { "Sur" }));
    l.setExpanded(PivotAxis::Rows, { "Sur" }, true);
    EXPECT_TRUE(l.isExpanded(PivotAxis::Rows, { "Sur" }));
    l.expandAll();
    EXPECT_TRUE(l.isExpanded(PivotAxis::Rows, { "Norte" }));
    // The empty path reads as not expanded, even after expandAll.
    EXPECT_FALSE(l.isExpanded(PivotAxis::Rows, {}));
}

} // namespace
