/*
 * Checks PivotEngine, which groups the rows of a MemTable by the row and column fields of a
 * PivotLayout into trees of lines. It fills each cell by summarising the data fields, and adds
 * subtotals and grand totals. The tests cover summary types and how they treat NULL; exact 64-bit
 * integer sums; display formats; filters; sorting; collapse state stored in the layout; and
 * drill-down to table rows. They also cover several data fields, sharing a keys cache between
 * engines, refresh, unbound fields and header spans. The fixture helpers read the results:
 * rowCells joins a row's cell texts with "|", and an empty slot means no value.
 */
#include "PivotFixture.h"

#include "platform/data/GridColumnKeysCache.h"
#include "support/IntegerGroups.h"

#include <QDate>
#include <gtest/gtest.h>
#include <limits>

using namespace corvel;
using namespace corvel::test;

namespace {

TEST(PivotEngine, RowTreeWithSubtotalsAndGrandTotals)
{
    auto table = pivotSales();
    PivotEngine e;
    // On the sales fixture, regions form the outer rows, sellers the inner rows, and years the
    // columns.
    e.setTable(table.get(), salesLayout());
    // NULL regions group first; each expanded region ends with its total line.
    EXPECT_EQ(rowTexts(e),
        QStringList(
            { "Ana", "Total ", "Ana", "Beto", "Total Norte", "Ana", "Carla", "Total Sur", "Total general" }));
    EXPECT_EQ(columnTexts(e), QStringList({ "2023", "2024", "Total general" }));
    // Each string reads 2023|2024|Total. For example, Total Norte is 15|20|35: Ana's 10|20 plus
    // Beto's 5 in 2023.
    const QStringList cells
        = { "1||1", "1||1", "10|20|30", "5||5", "15|20|35", "|7|7", "|3|3", "|10|10", "16|30|46" };
    for (int r = 0; r < e.rowCount(); ++r)
        EXPECT_EQ(rowCells(e, r), cells[r]) << "row " << r;
}

TEST(PivotEngine, SummaryTypesIgnoreNulls)
{
    // south is the Total Sur row and grand is the Total general row, each across the three
    // columns.
    struct Case {
        PivotSummaryType type;
        QString south; // Total Sur across the columns
        QString grand;
    };
    // Sur 2023 holds one row whose amount is NULL: it counts 0 and has no other summary.
    const Case cases[] = {
        { PivotSummaryType::Sum, "|10|10", "16|30|46" },
        { PivotSummaryType::Count, "0|2|2", "3|3|6" },
        { PivotSummaryType::Min, "|3|3", "1|3|1" },
        { PivotSummaryType::Max, "|7|7", "10|20|20" },
        { PivotSummaryType::Average, "|5|5", "5.33333333333333|10|7.66666666666667" },
        { PivotSummaryType::Custom, "||", "||" },
    };
    auto table = pivotSales();
    for (const Case& c : cases) {
        PivotLayout l = salesLayout();
        // Only the summary of field 0, the Monto data field, changes between cases.
        l.fields[0].summaryType = c.type;
        PivotEngine e;
        e.setTable(table.get(), l);
        // In the Average case, the 2023 grand total is 16 over three non-NULL amounts, 5.333…. The
        // overall total is 46/6, 7.666….
        EXPECT_EQ(rowCells(e, rowOf(e, "Total Sur")), c.south) << int(c.type);
        EXPECT_EQ(rowCells(e, rowOf(e, "Total general")), c.grand) << int(c.type);
    }
}

TEST(PivotEngine, SpreadSummaries)
{
    auto t = std::make_unique<MemTable>();
    t->addField(QStringLiteral("V"), FieldKind::Int32);
    t->open();
    for (int v : { 2, 4, 4, 4, 5, 5, 7, 9 })
        t->setValue(t->appendRow(), 1, v);
    struct Case {
        PivotSummaryType type;
        double expected;
    };
    const Case cases[] = {
        { PivotSummaryType::StdDevP, 2.0 },
        { PivotSummaryType::VarP, 4.0 },
        { PivotSummaryType::Var, 32.0 / 7.0 },
        { PivotSummaryType::StdDev, std::sqrt(32.0 / 7.0) },
    };
    for (const Case& c : cases) {
        PivotLayout l;
        // With only a data field and no axis fields, the engine shows one row and one column: the
        // grand total.
        l.fields = { pivotField(QStringLiteral("V"), PivotArea::Data, 0, c.type) };
        PivotEngine e;
        e.setTable(t.get(), l);
        ASSERT_EQ(e.rowCount(), 1);
        ASSERT_EQ(e.columnCount(), 1);
        EXPECT_NEAR(e.cellValue(0, 0).toDouble(), c.expected, 1e-9) << int(c.type);
    }
    // A sample spread of a single value has no value.
    PivotLayout one;
    // With V also on rows, row 0 is the group for the value 2. Its sample deviation has a single
    // value behind it.
    one.fields = { pivotField(QStringLiteral("V"), PivotArea::Data, 0, PivotSummaryType::StdDev),
        pivotField(QStringLiteral("V"), PivotArea::Row, 0) };
    PivotEngine e;
    e.setTable(t.get(), one);
    EXPECT_TRUE(e.cellValue(0, 0).isNull()); // the value 2 appears once
}

TEST(PivotEngine, ValueKindsOfDataFields)
{
    auto table = pivotSales();
    struct Case {
        QString field;
        PivotSummaryType type;
        QVariant grand;
    };
    // Dates keep QDate for Min and Max, counts come back as qlonglong, and a sum of text has no
    // value. Anio adds four rows of 2023 and three of 2024, giving 14164.
    const Case cases[] = {
        { "Fecha", PivotSummaryType::Max, QDate(2024, 6, 30) },
        { "Fecha", PivotSummaryType::Min, QDate(2023, 1, 5) },
        { "Fecha", PivotSummaryType::Count, qlonglong(7) },
        { "Region", PivotSummaryType::Count, qlonglong(6) }, // texts count their non-NULL values
        { "Region", PivotSummaryType::Sum, QVariant() },
        { "Anio", PivotSummaryType::Sum, qlonglong(14164) }, // integers sum exactly
    };
    for (const Case& c : cases) {
        PivotLayout l;
        l.fields = { pivotField(c.field, PivotArea::Data, 0, c.type) };
        PivotEngine e;
        e.setTable(table.get(), l);
        EXPECT_EQ(e.cellValue(0, 0), c.grand) << qPrintable(c.field) << int(c.type);
    }
}

// Sums of integer fields are exact 64-bit sums, in the cells and in every total above them; a
// sum past the 64-bit range says so instead of wrapping.
TEST(PivotEngine, SumsOfIntegerFieldsAreExact)
{
    constexpr qint64 big = kPastDouble;
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    // Group a sums to big+2. Group b goes one past the qint64 maximum. Group c reaches top+1 and
    // then comes back down to top-big-11, so only its final sum has to fit.
    const auto table = integerGroups({
        { "a", big }, { "a", 1 }, { "a", 1 }, { "b", top }, { "b", 1 }, // the report's; one past the range
        { "c", top }, { "c", 1 }, { "c", -2 }, { "c", -big - 10 }, // past it on the way only
    });
    PivotLayout l;
    l.fields = { pivotField(QStringLiteral("Cantidad"), PivotArea::Data, 0),
        pivotField(QStringLiteral("Grupo"), PivotArea::Row, 0) };
    // "#,0" groups the thousands with commas in cellText; cellValue stays a qlonglong.
    l.fields[0].displayFormat = QStringLiteral("#,0");
    PivotEngine e;
    e.setTable(table.get(), l);
    ASSERT_EQ(rowTexts(e), QStringList({ "a", "b", "c", "Total general" }));
    EXPECT_EQ(e.cellValue(0, 0), QVariant(qlonglong(big + 2)));
    EXPECT_EQ(e.cellText(0, 0), QStringLiteral("9,007,199,254,740,995"));
    // Once a sum leaves the 64-bit range, its cell reads "Desbordamiento" instead of a wrapped
    // number. The grand total includes b, so it reads the same way.
    EXPECT_EQ(e.cellText(1, 0), QStringLiteral("Desbordamiento"));
    EXPECT_EQ(e.cellValue(2, 0), QVariant(qlonglong(top - big - 11)));
    EXPECT_EQ(e.cellText(2, 0), QStringLiteral("9,214,364,837,600,034,803"));
    EXPECT_EQ(e.cellText(3, 0), QStringLiteral("Desbordamiento"));

    // Without the past-the-range group the grand total is exact again.
    l.fields[1].filterValues = { QStringLiteral("b") };
    e.setLayout(l);
    EXPECT_EQ(e.cellValue(e.rowCount() - 1, 0), QVariant(qlonglong(top - 9)));
    l.fields[0].summaryType = PivotSummaryType::Average;
    l.fields[0].displayFormat.clear();
    e.setLayout(l);
    // After the filter, row 1 is group c, and its mean is the exact sum divided by its four
    // values.
    EXPECT_DOUBLE_EQ(e.cellValue(1, 0).toDouble(), double(top - big - 11) / 4); // the mean of c
}

TEST(PivotEngine, DisplayFormatsOfCellsAndHeaders)
{
    auto table = pivotSales();
    PivotLayout l = salesLayout();
    // Field 0, the amount, gets two decimals. Field 2, the year on the columns, gets thousands
    // grouping, so 2023 prints as 2,023.
    l.fields[0].displayFormat = QStringLiteral("#,0.00");
    l.fields[2].displayFormat = QStringLiteral("#,0");
    PivotEngine e;
    e.setTable(table.get(), l);
    EXPECT_EQ(columnTexts(e), QStringList({ "2,023", "2,024", "Total general" }));
    EXPECT_EQ(rowCells(e, rowOf(e, "Total general")), "16.00|30.00|46.00");
    // Counts print as integers without a format.
    l.fields[0].displayFormat.clear();
    l.fields[0].summaryType = PivotSummaryType::Count;
    e.setLayout(l);
    // A Count with its format cleared prints plain integers.
    EXPECT_EQ(rowCells(e, rowOf(e, "Total general")), "3|3|6");
}

TEST(PivotEngine, TotalsAndGrandTotalsSwitchedOff)
{
    auto table = pivotSales();
    PivotLayout l = salesLayout();
    // With the region subtotals and both grand totals off, only the seller lines remain.
    l.fields[3].totalsVisibility = PivotTotalsVisibility::None;
    l.rowGrandTotals = false;
    l.columnGrandTotals = false;
    PivotEngine e;
    e.setTable(table.get(), l);
    EXPECT_EQ(rowTexts(e), QStringList({ "Ana", "Ana", "Beto", "Ana", "Carla" }));
    EXPECT_EQ(columnTexts(e), QStringList({ "2023", "2024" }));
    // An axis without fields keeps its single grand-total line whatever the switch says.
    l.fields[2].visible = false;
    e.setLayout(l);
    EXPECT_EQ(columnTexts(e), QStringList({ "Total general" }));
    EXPECT_EQ(rowCells(e, 2), "5");
}

TEST(PivotEngine, CollapseAndExpandSingleValues)
{
    auto table = pivotSales();
    PivotLayout l = salesLayout();
    // collapseAll folds every row value. Each region then shows one line with its totals, and the
    // NULL region shows as "".
    l.collapseAll();
    PivotEngine e;
    e.setTable(table.get(), l);
    EXPECT_EQ(rowTexts(e), QStringList({ "", "Norte", "Sur", "Total general" }));
    EXPECT_EQ(rowCells(e, 1), "15|20|35");

    e.setNodeExpanded(PivotAxis::Rows, e.tree(PivotAxis::Rows).line(1).node, true);
    EXPECT_EQ(rowTexts(e), QStringList({ "", "Ana", "Beto", "Total Norte", "Sur", "Total general" }));
    // The state lives in the layout, so a new engine on the stored layout shows the same.
    EXPECT_EQ(e.layout().toggledRows, std::set<QStringList>({ QStringList { "Norte" } }));
    PivotEngine again;
    again.setTable(table.get(), e.layout());
    EXPECT_EQ(rowTexts(again), rowTexts(e));

    // Collapsing it again leaves no exception behind.
    e.setNodeExpanded(PivotAxis::Rows, e.tree(PivotAxis::Rows).line(rowOf(e, "Total Norte")).node, false);
    EXPECT_TRUE(e.layout().toggledRows.empty());
    EXPECT_EQ(rowTexts(e), QStringList({ "", "Norte", "Sur", "Total general" }));
}

TEST(PivotEngine, Filters)
{
    struct Case {
        const char* name;
        int field; // into salesLayout().fields
        QStringList values;
        bool showsOnly;
        bool visible;
        QString grand;
    };
    // Each grand total is the full 16|30|46 minus what the filter drops. Hiding Sur takes away
    // |10|10, and hiding the NULL region takes away 1||1. Hiding 2024 drops its column.
    const Case cases[] = {
        { "hide a row value", 3, { "Sur" }, false, true, "16|20|36" },
        { "show only a row value", 3, { "Norte" }, true, true, "15|20|35" },
        { "hide NULL", 3, { "" }, false, true, "15|30|45" },
        { "column value", 2, { "2024" }, false, true, "16|16" },
        { "filter area, numbers by canonical text", 1, { "Ana" }, true, true, "11|27|38" },
        { "date field in the filter area", 4, { "2023-01-05", "2024-02-10" }, true, true, "10|20|30" },
        { "hidden field does not filter", 4, { "2023-01-05" }, true, false, "16|30|46" },
        { "show only nothing", 3, {}, true, true, "" },
    };
    auto table = pivotSales();
    for (const Case& c : cases) {
        PivotLayout l = salesLayout();
        l.fields[c.field].filterValues = c.values;
        l.fields[c.field].filterShowsOnly = c.showsOnly;
        l.fields[c.field].visible = c.visible;
        // The seller field moves to the filter area, so it filters without being a row. Ana alone
        // gives 1+10 in 2023 and 20+7 in 2024, so 11|27|38.
        if (c.field == 1 && c.visible)
            l.moveField(1, PivotArea::Filter, 0);
        PivotEngine e;
        e.setTable(table.get(), l);
        EXPECT_EQ(rowCells(e, rowOf(e, "Total general")), c.grand) << c.name;
    }
}

TEST(PivotEngine, FilteredValuesLeaveTheHeaders)
{
    auto table = pivotSales();
    PivotLayout l = salesLayout();
    l.fields[1].filterValues = { "Ana" };
    PivotEngine e;
    e.setTable(table.get(), l);
    // Ana's lines leave the row headers. distinctValues still lists every value of the field, and
    // the NULL region is listed as "".
    EXPECT_EQ(rowTexts(e), QStringList({ "Beto", "Total Norte", "Carla", "Total Sur", "Total general" }));
    EXPECT_EQ(e.distinctValues(1), QStringList({ "Ana", "Beto", "Carla" }));
    EXPECT_EQ(e.distinctValues(3), QStringList({ "", "Norte", "Sur" }));
}

TEST(PivotEngine, SortingByValue)
{
    auto table = pivotSales();
    PivotLayout l = salesLayout();
    // Both the regions (field 3) and the years (field 2) are sorted in descending order.
    l.fields[3].sortOrder = PivotSortOrder::Descending;
    l.fields[2].sortOrder = PivotSortOrder::Descending;
    PivotEngine e;
    e.setTable(table.get(), l);
    // Descending puts NULL last; values inside a group keep their own order.
    EXPECT_EQ(rowTexts(e),
        QStringList(
            { "Ana", "Carla", "Total Sur", "Ana", "Beto", "Total Norte", "Ana", "Total ", "Total general" }));
    EXPECT_EQ(columnTexts(e), QStringList({ "2024", "2023", "Total general" }));
    // Row 0 is Sur's Ana. Now that the years are descending, her 7 comes first, in the 2024
    // column.
    EXPECT_EQ(rowCells(e, 0), "7||7");

    struct Case {
        FieldKind kind;
        QVariantList values;
        QStringList ascending;
    };
    // Each kind sorts by its own value, not its text: 9 comes before 100, and 31/12/2023 comes
    // before 02/01/2024. Descending is exactly the ascending list reversed.
    const Case cases[] = {
        { FieldKind::Int32, { 100, 9, 10 }, { "9", "10", "100" } },
        { FieldKind::Double, { 2.5, -1.0, 10.0 }, { "-1", "2.5", "10" } },
        { FieldKind::Date, { QDate(2024, 1, 2), QDate(2023, 12, 31), QDate(2024, 1, 10) },
            { "31/12/2023", "02/01/2024", "10/01/2024" } },
        { FieldKind::Text, { "beta", "Alfa", "alfa" }, { "Alfa", "alfa", "beta" } },
    };
    for (const Case& c : cases) {
        MemTable t;
        t.addField(QStringLiteral("K"), c.kind);
        t.open();
        for (const QVariant& v : c.values)
            t.setValue(t.appendRow(), 1, v);
        PivotLayout kl;
        kl.fields = { pivotField(QStringLiteral("K"), PivotArea::Row, 0) };
        kl.rowGrandTotals = false;
        PivotEngine ke;
        ke.setTable(&t, kl);
        EXPECT_EQ(rowTexts(ke), c.ascending);
        kl.fields[0].sortOrder = PivotSortOrder::Descending;
        ke.setLayout(kl);
        QStringList descending = c.ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(rowTexts(ke), descending);
    }
}

TEST(PivotEngine, DrillDownRows)
{
    auto table = pivotSales();
    PivotEngine e;
    e.setTable(table.get(), salesLayout());
    const int northAna = rowOf(e, "Ana", 1);
    struct Case {
        int row;
        int column;
        std::vector<int> rows;
    };
    // Each case gives the table rows behind one cell. Norte's Ana in 2024 is row 1. The Total
    // Norte row's total column holds rows 0 to 2. Row 0 is the NULL region, which is table row 6.
    // Rows or columns out of range give nothing.
    const Case cases[] = {
        { northAna, 1, { 1 } },
        { rowOf(e, "Total Norte"), 2, { 0, 1, 2 } },
        { rowOf(e, "Carla"), 0, { 4 } }, // its amount is NULL: the row still makes up the cell
        { rowOf(e, "Ana", 5), 0, {} },
        { rowOf(e, "Total general"), 2, { 0, 1, 2, 3, 4, 5, 6 } },
        { 0, 0, { 6 } }, // the NULL region
        { -1, 0, {} },
        { 0, 99, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(e.drillDownRows(c.row, c.column), c.rows) << c.row << "," << c.column;

    PivotLayout filtered = salesLayout();
    filtered.fields[1].filterValues = { "Beto" };
    e.setLayout(filtered);
    // With Beto filtered out, his table row 2 no longer makes up the grand total.
    EXPECT_EQ(e.drillDownRows(rowOf(e, "Total general"), 2), std::vector<int>({ 0, 1, 3, 4, 5, 6 }));
}

TEST(PivotEngine, SeveralDataFieldsAndSharedBinding)
{
    auto table = pivotSales();
    PivotLayout l = salesLayout();
    PivotField count = pivotField(QStringLiteral("Monto"), PivotArea::Data, 1, PivotSummaryType::Count);
    count.caption = QStringLiteral("Ventas");
    l.fields.append(count);
    PivotEngine e;
    e.setTable(table.get(), l);
    // Three column lines times two data fields gives six columns. The cells run line by line, with
    // the data fields inside each line, which is why 16|3 comes before 30|3.
    ASSERT_EQ(e.columnCount(), 6);
    EXPECT_EQ(rowCells(e, rowOf(e, "Total general")), "16|3|30|3|46|6");
    EXPECT_EQ(e.dataFieldOfColumn(3), 1);
    EXPECT_EQ(e.columnLine(3), 1);
    EXPECT_EQ(e.drillDownRows(rowOf(e, "Total Norte"), 3), std::vector<int>({ 1 }));
}

// Every aggregate of one measure, interleaved with another measure and with a date's maximum:
// each data field reads as it does alone.
TEST(PivotEngine, DataFieldsOverTheSameMeasureReadAsAlone)
{
    auto table = pivotSales();
    const PivotSummaryType types[] = { PivotSummaryType::Sum, PivotSummaryType::Count,
        PivotSummaryType::Average, PivotSummaryType::Min, PivotSummaryType::Max };
    PivotLayout together = salesLayout();
    // This drops salesLayout's own Monto data field, so that only the fields appended below are
    // measured.
    together.fields.removeFirst();
    int index = 0;
    for (PivotSummaryType type : types) {
        together.fields.append(pivotField(QStringLiteral("Monto"), PivotArea::Data, index++, type));
        together.fields.append(pivotField(QStringLiteral("Anio"), PivotArea::Data, index++, type));
    }
    together.fields.append(
        pivotField(QStringLiteral("Fecha"), PivotArea::Data, index++, PivotSummaryType::Max));
    PivotEngine all;
    all.setTable(table.get(), together);
    const int dataCount = int(all.dataFields().size());
    ASSERT_EQ(dataCount, 11);
    for (int d = 0; d < dataCount; ++d) {
        PivotLayout alone = salesLayout();
        alone.fields.removeFirst();
        PivotField f = together.fields[all.dataFields()[d]];
        f.areaIndex = 0;
        alone.fields.append(f);
        PivotEngine one;
        one.setTable(table.get(), alone);
        ASSERT_EQ(one.rowCount(), all.rowCount());
        for (int r = 0; r < all.rowCount(); ++r)
            for (int line = 0; line < one.columnCount(); ++line)
                EXPECT_EQ(all.cellValue(r, line * dataCount + d), one.cellValue(r, line))
                    << d << " " << r << " " << line;
    }
    EXPECT_EQ(
        all.cellValue(rowOf(all, "Total general"), all.columnCount() - 1), QVariant(QDate(2024, 6, 30)));
}

// Engines sharing the keys of a table code each field once; a refresh codes it again.
TEST(PivotEngine, EnginesShareTheKeysOfATable)
{
    auto table = pivotSales();
    auto cache = std::make_shared<GridColumnKeysCache>();
    PivotEngine first;
    // Both engines share one cache. The second engine gets back the same keys object for column 1
    // instead of coding the column again.
    first.setKeysCache(cache);
    first.setTable(table.get(), salesLayout());
    const auto region = cache->keys(*table, 1);
    PivotEngine second;
    second.setKeysCache(cache);
    second.setTable(table.get(), salesLayout());
    EXPECT_EQ(cache->keys(*table, 1), region) << "coded once";
    EXPECT_EQ(rowTexts(second), rowTexts(first));

    table->setValue(0, 1, QStringLiteral("Este"));
    // After the change, refresh codes the column again into a new keys object. The first engine
    // and the old object stay as they were, and the old object still counts 2 distinct values.
    second.refresh();
    EXPECT_NE(cache->keys(*table, 1), region);
    EXPECT_NE(rowOf(second, "Total Este"), -1);
    EXPECT_EQ(rowOf(first, "Total Este"), -1) << "the first engine keeps the keys it computed with";
    EXPECT_EQ(region->distinctCount(), 2);
}

TEST(PivotEngine, UnboundFieldsAndNoTable)
{
    auto table = pivotSales();
    PivotLayout l = salesLayout();
    l.fields.append(pivotField(QStringLiteral("NoExiste"), PivotArea::Row, 0));
    PivotEngine e;
    e.setTable(table.get(), l);
    // A field that names no table column takes no place on its axis and changes no totals.
    EXPECT_EQ(e.axisFields(PivotAxis::Rows).size(), 2); // the unbound field takes no place
    EXPECT_EQ(rowCells(e, rowOf(e, "Total general")), "16|30|46");

    PivotEngine empty;
    // With no table there is still one grand-total cell. It has no value and no rows behind it.
    empty.setTable(nullptr, salesLayout());
    EXPECT_EQ(empty.rowCount(), 1);
    EXPECT_EQ(empty.columnCount(), 1);
    EXPECT_TRUE(empty.cellValue(0, 0).isNull());
    EXPECT_TRUE(empty.drillDownRows(0, 0).empty());
}

TEST(PivotEngine, RefreshReadsChangedRows)
{
    auto table = pivotSales();
    PivotEngine e;
    e.setTable(table.get(), salesLayout());
    // The new row, Este in 2025 with an amount of 4, adds a 2025 column, a Total Este line, and 4
    // to the grand total.
    table->setValue(table->appendRow(), 1, QStringLiteral("Este"));
    table->setValue(table->rowCount() - 1, 3, 2025);
    table->setValue(table->rowCount() - 1, 4, 4.0);
    e.refresh();
    EXPECT_EQ(columnTexts(e), QStringList({ "2023", "2024", "2025", "Total general" }));
    EXPECT_EQ(rowCells(e, rowOf(e, "Total general")), "16|30|4|50");
    EXPECT_NE(rowOf(e, "Total Este"), -1);
}

TEST(PivotEngine, ManyFieldsOnOneAxisKeepValueOrder)
{
    // Nine fields with hundreds of values each: their combined codes overflow 64 bits unless
    // renumbered on the way, and the renumbering must keep the value order.
    constexpr int Fields = 9;
    MemTable t;
    for (int f = 0; f < Fields; ++f)
        t.addField(QStringLiteral("F%1").arg(f), FieldKind::Int64);
    t.open();
    for (int r = 0; r < 300; ++r) {
        const int row = t.appendRow();
        // F0 takes only three values, so there are three root nodes. The other fields mix the row
        // number, so every path ends in its own leaf.
        t.setInt64(row, 1, r % 3);
        for (int f = 1; f < Fields; ++f)
            t.setInt64(row, f + 1, (qint64(r) * 7919 + f * 104729) % 100000);
    }
    PivotLayout l;
    for (int f = 0; f < Fields; ++f)
        l.fields.append(pivotField(QStringLiteral("F%1").arg(f), PivotArea::Row, f));
    l.rowGrandTotals = false;
    for (PivotField& f : l.fields)
        f.totalsVisibility = PivotTotalsVisibility::None;
    PivotEngine e;
    e.setTable(&t, l);
    EXPECT_EQ(e.tree(PivotAxis::Rows).leafCount(), 300);
    ASSERT_EQ(e.rowCount(), 300);
    EXPECT_EQ(e.tree(PivotAxis::Rows).roots().size(), 3u);
    auto values = [&](int line) {
        std::vector<qint64> out;
        for (const QString& v : e.nodePath(PivotAxis::Rows, e.tree(PivotAxis::Rows).line(line).node))
            out.push_back(v.toLongLong());
        return out;
    };
    for (int line = 1; line < e.rowCount(); ++line)
        EXPECT_LT(values(line - 1), values(line)) << line;
}

} // namespace

namespace {

// Writes each header cell as text@line+lineSpan/level+levelSpan. The list is sorted so that the
// comparison ignores the order in which headerCells returns the cells.
QStringList headerCellTexts(const PivotEngine& e, PivotAxis axis)
{
    QStringList out;
    for (const auto& c : e.headerCells(axis))
        out.append(QStringLiteral("%1@%2+%3/%4+%5")
                       .arg(c.text)
                       .arg(c.line)
                       .arg(c.lineSpan)
                       .arg(c.level)
                       .arg(c.levelSpan));
    out.sort();
    return out;
}

TEST(PivotEngine, HeaderCellsWithTheirSpans)
{
    auto table = pivotSales();
    PivotLayout l = salesLayout();
    // Only Norte is collapsed. Its cell spans both levels on a single line, and Sur spans its two
    // seller lines at level 0.
    l.setExpanded(PivotAxis::Rows, { "Norte" }, false);
    PivotEngine e;
    e.setTable(table.get(), l);
    // text@line+lines/level+levels; a collapsed value spans the deeper levels, a total its line.
    QStringList rows = { "@0+1/0+1", "Ana@0+1/1+1", "Total @1+1/0+2", "Norte@2+1/0+2", "Sur@3+2/0+1",
        "Ana@3+1/1+1", "Carla@4+1/1+1", "Total Sur@5+1/0+2", "Total general@6+1/0+2" };
    rows.sort();
    EXPECT_EQ(headerCellTexts(e, PivotAxis::Rows), rows);
    QStringList columns = { "2023@0+1/0+1", "2024@1+1/0+1", "Total general@2+1/0+1" };
    EXPECT_EQ(headerCellTexts(e, PivotAxis::Columns), columns);
}

} // namespace
