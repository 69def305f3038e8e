/*
 * Checks that a grid export sheet reproduces the engine's grouped view row by row: column captions
 * and widths, each row's kind and nesting level, each cell's type and shown text, and the masks
 * carried by summary cells. describe flattens a sheet into one string per row, so a whole layout
 * compares as a single text. The GroupedSales fixture supplies a grid grouped by city, with group
 * and footer sums and a footer count. Tests change the fixture's state with setState before
 * building a sheet from it.
 */
#include "GridFixture.h"

#include "platform/export/GridExportSheet.h"

#include <gtest/gtest.h>

namespace corvel {
namespace {

// "kind level | cell | cell ...", each cell as type:text.
QStringList describe(const ExportSheet& sheet)
{
    // Both arrays are indexed by the enum's integer value, so their order has to follow the
    // declaration order of the row and cell kinds.
    static const char* kinds[] = { "Data", "Group", "GroupFooter", "Footer" };
    static const char* types[] = { "", "int", "num", "bool", "text", "date", "time", "datetime" };
    QStringList out;
    sheet.forEachRow([&](const ExportRow& row) {
        QStringList parts {
            QStringLiteral("%1 %2").arg(QString::fromLatin1(kinds[int(row.kind)])).arg(row.level)
        };
        for (const ExportCell& c : row.cells) {
            QString cell = QString::fromLatin1(types[int(c.kind)]);
            // Empty cells get no type and no ":", so a blank cell shows as nothing between two
            // separators, as in "Data 1 |  | int:2".
            if (c.kind != ExportCell::Kind::Empty)
                cell += u':' + c.displayText();
            // Only cells that carry a format get the bracket; in the expected rows that is just
            // the summary cells with the "#,0.00" mask.
            if (!c.format.isEmpty())
                cell += QStringLiteral(" [") + c.format + u']';
            parts << cell;
        }
        out << parts.join(QStringLiteral(" | "));
    });
    return out;
}

// The grouped city column is not exported, so the fixture's columns[1], widened to 145, comes
// first here and the others keep 100.
TEST(GridExportSheet, ShowsTheGroupedViewWithTypedCellsAndTotals)
{
    test::GroupedSales sales;
    GridExportSheet sheet(sales.engine);
    QStringList captions;
    for (const ExportColumn& c : sheet.columns())
        captions << QStringLiteral("%1/%2").arg(c.caption).arg(c.width);
    EXPECT_EQ(captions,
        QStringList({ QStringLiteral("Monto/145"), QStringLiteral("Cantidad/100"),
            QStringLiteral("Fecha de venta/100"), QStringLiteral("Año; nota/100") }));

    // Group footers sum their city's amounts, with the blank amount left out: 1234.5 + -5.5 = 1229
    // and 10.25 + 99.75 = 110. The footer holds 1229 + 110 = 1339 and a count of 5 quantities.
    // Texts keep their spaces, quotes and line breaks as they are.
    const QStringList expected {
        QStringLiteral("Group 0 | text:Ciudad: Molina"),
        QStringLiteral("Data 1 | num:1234.5 | int:3 | date:2024-03-01 | text:uno"),
        QStringLiteral("Data 1 |  | int:2 | date:1899-12-31 | "),
        QStringLiteral("Data 1 | num:-5.5 | int:0 |  | text:  espacios  "),
        QStringLiteral("GroupFooter 1 | num:1,229.00 [#,0.00] |  |  | "),
        QStringLiteral("Group 0 | text:Ciudad: Mulchen"),
        QStringLiteral("Data 1 | num:10.25 | int:1 | date:2024-03-02 | text:dos; con \"comillas\""),
        QStringLiteral("Data 1 | num:99.75 | int:4 | date:2024-12-31 | text:línea\nnueva"),
        QStringLiteral("GroupFooter 1 | num:110.00 [#,0.00] |  |  | "),
        QStringLiteral("Footer 0 | num:1,339.00 [#,0.00] | num:5 |  | "),
    };
    const QStringList rows = describe(sheet);
    EXPECT_EQ(rows.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    // rowCount has to agree with the number of rows forEachRow yields.
    EXPECT_EQ(sheet.rowCount(), expected.size());
}

TEST(GridExportSheet, CollapsedGroupsStayCollapsedUnlessExpandingAll)
{
    test::GroupedSales sales;
    sales.engine.expandAll(false);
    // With every group collapsed, only the two group rows, their two footers and the grand footer
    // remain. Passing true exports all ten rows of the expanded view.
    EXPECT_EQ(describe(GridExportSheet(sales.engine, false)).size(), 2 + 2 + 1)
        << "group rows, group footers, footer";
    EXPECT_EQ(describe(GridExportSheet(sales.engine, true)).size(), 10);
}

TEST(GridExportSheet, UngroupedViewFollowsTheFilterAndSort)
{
    test::GroupedSales sales;
    GridState state = sales.engine.state();
    // With the grouping removed, the city becomes an ordinary first column and there are no group
    // rows or group footers: 5 data rows plus the footer make 6.
    state.setGrouping({});
    state.sort = { { QStringLiteral("Campo2"), true } };
    ASSERT_TRUE(state.setFilterText(QString())); // no filter text loads as "no filter"
    sales.engine.setState(state);
    const QStringList rows = describe(GridExportSheet(sales.engine));
    ASSERT_EQ(rows.size(), 6);
    // Under this sort, the 1234.5 amount leads.
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Data 0 | text:Molina | num:1234.5")))
        << rows[0].toStdString();
    EXPECT_TRUE(rows[5].startsWith(QStringLiteral("Footer 0 |  | num:1,339.00"))) << rows[5].toStdString();
}

TEST(GridExportSheet, NestedGroupsNestTheirLevels)
{
    test::GroupedSales sales;
    GridState state = sales.engine.state();
    // A second grouping adds a level. Each city's date groups sit at level 1, their data at level
    // 2, and each footer sits at the level of the rows it closes.
    state.groupBy(QStringLiteral("Campo4")); // then by date
    sales.engine.setState(state);
    QStringList shape;
    for (const QString& row : describe(GridExportSheet(sales.engine)))
        shape << row.section(u' ', 0, 1);
    const QStringList expected { QStringLiteral("Group 0"), // Molina
        QStringLiteral("Group 1"), QStringLiteral("Data 2"), QStringLiteral("GroupFooter 2"), // no date
        QStringLiteral("Group 1"), QStringLiteral("Data 2"), QStringLiteral("GroupFooter 2"), // 1899-12-31
        QStringLiteral("Group 1"), QStringLiteral("Data 2"), QStringLiteral("GroupFooter 2"), // 2024-03-01
        QStringLiteral("GroupFooter 1"), QStringLiteral("Group 0"), // Mulchen
        QStringLiteral("Group 1"), QStringLiteral("Data 2"), QStringLiteral("GroupFooter 2"),
        QStringLiteral("Group 1"), QStringLiteral("Data 2"), QStringLiteral("GroupFooter 2"),
        QStringLiteral("GroupFooter 1"), QStringLiteral("Footer 0") };
    EXPECT_EQ(shape.join(u','), expected.join(u','));
}

} // namespace
} // namespace corvel
