/*
 * Tests GridEngine, which takes a MemTable and a GridState and produces ordered rows, groups,
 * totals, shown rows and copied text. The state holds the columns, sort, grouping, summaries and
 * filter. Each test builds a table, mostly the eight-row test::salesTable, and fills a state whose
 * column names come from GridEngine::columnsFor. Grouping, sorting and summaries must be set after
 * the columns, because they refer to those names. setTable binds table and state; setState
 * re-applies a changed state to the same table and keeps the user's expanded groups. The helpers
 * map field names to column names, build summaries, and flatten a grouped view into "G"/"F" lines
 * so a whole grouping compares as one list.
 */
#include "GridFixture.h"

#include "platform/model/GridEngine.h"
#include "support/IntegerGroups.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <set>

using namespace corvel;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

GridState stateFor(const MemTable& table)
{
    // Only the columns are filled: no sort, grouping, summaries or filter conditions. The column
    // names (Campo1, Campo2 ...) match what the engine resolves.
    GridState s;
    s.columns = GridEngine::columnsFor(table);
    return s;
}

// The column of a field (an unbound column by its caption).
QString nameOf(const GridState& s, const char* field)
{
    // columnByField is negative when no column is bound to the field. The caption lookup then
    // finds unbound columns such as the blob column "Foto".
    int i = s.columnByField(QString::fromLatin1(field));
    if (i < 0)
        i = s.columnByCaption(QString::fromLatin1(field));
    return s.columns[i].name;
}

GridSummary summary(
    const GridState& s, SummaryPlacement placement, SummaryKind kind, const char* field, const char* format)
{
    // The summary names its column by the engine's column name, not by the field, so it keeps
    // following the column when columns move.
    return { placement, kind, QString::fromLatin1(format), nameOf(s, field) };
}

// Group rows and group footers of the view with every group expanded, one line each:
// "G<level> <text>" and "F<level> <totals of each shown column that has some>".
std::vector<std::string> groupLines(const GridEngine& engine)
{
    std::vector<std::string> lines;
    const auto& columns = engine.state().columns;
    const QVector<int> shown = engine.shownColumns();
    // rowsAsShown(true) lists every group expanded whatever the user toggled. values are indexed
    // by position among the shown columns, hence the shown[i] lookup for the caption. Several
    // totals of one column share one value joined with "; ", as in "F0 Monto=-5.00; 1".
    for (const auto& row : engine.rowsAsShown(true)) {
        if (row.kind == GridShownRow::Kind::Group) {
            lines.push_back("G" + std::to_string(row.level) + " " + row.text.toStdString());
        } else if (row.kind == GridShownRow::Kind::GroupFooter) {
            QStringList cells;
            for (int i = 0; i < shown.size(); ++i)
                if (!row.values[i].isEmpty())
                    cells << columns[shown[i]].caption + u'=' + row.values[i];
            lines.push_back("F" + std::to_string(row.level) + " " + cells.join(u' ').toStdString());
        }
    }
    return lines;
}

TEST(GridEngine, ColumnsFollowTheFieldsWithoutRecId)
{
    auto table = test::salesTable();
    table->fieldDef(2).label = QStringLiteral("Año");
    // Six columns for the table's fields, with none for the record id. A changed field label
    // becomes the column caption, while the field name stays the binding.
    const auto columns = GridEngine::columnsFor(*table);
    ASSERT_EQ(columns.size(), 6);
    EXPECT_EQ(columns[0].name, QStringLiteral("Campo1"));
    EXPECT_EQ(columns[0].fieldName, QStringLiteral("Ciudad"));
    EXPECT_EQ(columns[1].caption, QStringLiteral("Año"));
    EXPECT_EQ(columns[5].name, QStringLiteral("Campo6"));
    EXPECT_EQ(columns[5].fieldName, QString()); // the blob stays unbound
    EXPECT_EQ(columns[5].caption, QStringLiteral("Foto"));
}

struct SortCase {
    const char* field;
    bool descending;
    std::vector<int32_t> rows;
};

TEST(GridEngine, SortsByValueOfTheFieldsKind)
{
    auto table = test::salesTable();
    // Each list holds table row indexes in sorted order. Monto's values are NULL (row 4), -5,
    // 0.25, 3, 9.5, 10, 20 and 100, in rows 3, 5, 7, 1, 0, 6, 2.
    const SortCase cases[] = {
        // numbers by value: 9.5 before 10 before 100; NULL first ascending, last descending
        { "Monto", false, { 4, 3, 5, 7, 1, 0, 6, 2 } },
        { "Monto", true, { 2, 6, 0, 1, 7, 5, 3, 4 } },
        // numbers held as text stay text: "10" before "2" before "9"; equal values keep table order
        { "Codigo", false, { 4, 6, 0, 3, 2, 7, 1, 5 } },
        { "Fecha", false, { 3, 0, 7, 4, 5, 1, 2, 6 } },
        // texts ignore case first, then the exact text decides
        { "Ciudad", false, { 3, 6, 1, 4, 0, 2, 5, 7 } },
    };
    for (const auto& c : cases) {
        GridEngine engine;
        GridState s = stateFor(*table);
        s.sort = { { nameOf(s, c.field), c.descending } };
        engine.setTable(table.get(), s);
        EXPECT_THAT(engine.orderedRows(), ElementsAreArray(c.rows))
            << c.field << (c.descending ? " desc" : " asc");
    }
}

TEST(GridEngine, LaterSortKeysOrderWithinEqualEarlierOnes)
{
    auto table = test::salesTable();
    GridEngine engine;
    GridState s = stateFor(*table);
    // Anio descending puts the 2024 rows 5, 1, 6, 2 first, ordered by amount 0.25, 9.5, 20, 100.
    // The 2023 rows follow: row 4 with a NULL amount first, then -5 (3), 3 (7) and 10 (0).
    s.sort = { { nameOf(s, "Anio"), true }, { nameOf(s, "Monto"), false } };
    engine.setTable(table.get(), s);
    EXPECT_THAT(engine.orderedRows(), ElementsAre(5, 1, 6, 2, 4, 3, 7, 0));
}

struct GroupCase {
    const char* name;
    std::vector<const char*> groupBy;
    std::vector<std::tuple<SummaryKind, const char*, const char*>> groupTotals; // kind, field, format
    std::vector<std::string> expected;
};

TEST(GridEngine, GroupsAndGroupTotals)
{
    auto table = test::salesTable();
    // In the third case, 2023 holds -5, NULL, 3 and 10. The average over its three values is 8/3 =
    // 2.67, while the count on the unbound Foto column is 4, one per row. The last case shows that
    // totals of the grouping column itself go in parentheses on the group row instead of the
    // footer.
    const GroupCase cases[] = {
        { "one level, sum and count (NULL not counted)", { "Ciudad" },
            { { SummaryKind::Sum, "Monto", "#,0.00" }, { SummaryKind::Count, "Monto", "#,#" } },
            { "G0 Ciudad: Angol", "F0 Monto=-5.00; 1", "G0 Ciudad: angol", "F0 Monto=20.00; 1",
                "G0 Ciudad: MOLINA", "F0 Monto=9.50; 1", "G0 Ciudad: MULCHEN", "F0 Monto=113.25; 4" } },
        { "two levels, sub-groups ordered by value, parents total their children", { "Anio", "Ciudad" },
            { { SummaryKind::Sum, "Monto", "#,0.00" }, { SummaryKind::Max, "Fecha", "" } },
            { "G0 Anio: 2023", "G1 Ciudad: Angol", "F1 Monto=-5.00", "G1 Ciudad: MOLINA",
                "F1 Monto=0.00 Fecha=31/12/2023", "G1 Ciudad: MULCHEN", "F1 Monto=13.00 Fecha=14/07/2023",
                "F0 Monto=8.00 Fecha=31/12/2023", "G0 Anio: 2024", "G1 Ciudad: angol",
                "F1 Monto=20.00 Fecha=30/06/2024", "G1 Ciudad: MOLINA", "F1 Monto=9.50 Fecha=29/02/2024",
                "G1 Ciudad: MULCHEN", "F1 Monto=100.25 Fecha=01/03/2024",
                "F0 Monto=129.75 Fecha=30/06/2024" } },
        { "average, min, max and a count on an unbound column", { "Anio" },
            { { SummaryKind::Average, "Monto", "0.00" }, { SummaryKind::Min, "Monto", "#,0.##" },
                { SummaryKind::Max, "Monto", "" }, { SummaryKind::Count, "Foto", "0" } },
            { "G0 Anio: 2023", "F0 Monto=2.67; -5; 10 Foto=4", "G0 Anio: 2024",
                "F0 Monto=32.44; 0.25; 100 Foto=4" } },
        { "a text with NULL and empty values: NULL groups first", { "Codigo" },
            { { SummaryKind::Count, "Ciudad", "0" } },
            { "G0 Codigo: ", "F0 Ciudad=1", "G0 Codigo: ", "F0 Ciudad=1", "G0 Codigo: 10", "F0 Ciudad=2",
                "G0 Codigo: 2", "F0 Ciudad=2", "G0 Codigo: 9", "F0 Ciudad=2" } },
        { "totals of a grouping column go on the group row", { "Ciudad" },
            { { SummaryKind::Count, "Ciudad", "0" }, { SummaryKind::Sum, "Monto", "0.0" } },
            { "G0 Ciudad: Angol (Ciudad: 1)", "F0 Monto=-5.0", "G0 Ciudad: angol (Ciudad: 1)",
                "F0 Monto=20.0", "G0 Ciudad: MOLINA (Ciudad: 2)", "F0 Monto=9.5",
                "G0 Ciudad: MULCHEN (Ciudad: 4)", "F0 Monto=113.3" } },
    };
    for (const auto& c : cases) {
        GridState s = stateFor(*table);
        QStringList grouping;
        for (const char* f : c.groupBy)
            grouping << nameOf(s, f);
        s.setGrouping(grouping);
        QVector<GridSummary> totals;
        // Each tuple becomes a summary placed on the groups; the same list feeds every group
        // level.
        for (const auto& [kind, field, format] : c.groupTotals)
            totals.append(summary(s, SummaryPlacement::Group, kind, field, format));
        s.setSummaries(totals);
        GridEngine engine;
        engine.setTable(table.get(), s);
        EXPECT_THAT(groupLines(engine), ElementsAreArray(c.expected)) << c.name;
    }
}

TEST(GridEngine, FooterTotalsCoverTheFilteredRows)
{
    auto table = test::salesTable();
    GridState s = stateFor(*table);
    s.setSummaries({ summary(s, SummaryPlacement::Footer, SummaryKind::Sum, "Monto", "#,0.00"),
        summary(s, SummaryPlacement::Footer, SummaryKind::Count, "Monto", "0"),
        summary(s, SummaryPlacement::Footer, SummaryKind::Max, "Ciudad", ""),
        summary(s, SummaryPlacement::Footer, SummaryKind::Sum, "Ciudad", "#,0"),
        summary(s, SummaryPlacement::Footer, SummaryKind::Min, "Fecha", ""),
        GridSummary { SummaryPlacement::Footer, SummaryKind::Sum, {}, {} } });
    GridEngine engine;
    engine.setTable(table.get(), s);
    const int amount = s.columnByField(QStringLiteral("Monto"));
    // The NULL amount is left out: -5 + 9.5 + 10 + 20 + 3 + 100 + 0.25 = 137.75 over 7 values.
    EXPECT_THAT(engine.footerTexts(amount), ElementsAre("137.75", "7"));
    // A sum of a text column keeps its slot with an empty text, so the texts stay aligned with the
    // column's summaries.
    EXPECT_THAT(engine.footerTexts(0), ElementsAre("MULCHEN", "")); // no sum of texts
    EXPECT_THAT(engine.footerTexts(s.columnByField(QStringLiteral("Fecha"))), ElementsAre("05/01/2023"));

    // Moving the column keeps its totals under it.
    s.moveColumn(amount, 0);
    engine.setState(s);
    EXPECT_THAT(engine.footerTexts(0), ElementsAre("137.75", "7"));

    // The listed value "molina" matches the MOLINA rows, 1 and 4, ignoring case. Row 4's amount is
    // NULL, so the sum is 9.50 over one value.
    s.filter.setValues(QStringLiteral("Ciudad"), { QStringLiteral("molina") });
    engine.setState(s);
    EXPECT_THAT(engine.footerTexts(0), ElementsAre("9.50", "1"));
}

// Totals of integer columns are exact 64-bit figures, whatever a double could hold; a sum past
// the 64-bit range says so instead of wrapping, and its parents' sums say so too.
TEST(GridEngine, IntegerTotalsAreExact)
{
    constexpr qint64 big = test::kPastDouble;
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    // big is 9,007,199,254,740,993, as group a's maximum shows, so a's sum big + 2 is not
    // representable as a double. Group b exceeds the maximum by one. Group c crosses it on the way
    // and ends at top - 1, which must still be exact. Group d goes below the minimum.
    const auto table = test::integerGroups({
        { "a", big },
        { "a", 1 },
        { "a", 1 }, // the sum of the report
        { "b", top },
        { "b", 1 }, // one past the range
        { "c", top },
        { "c", 1 },
        { "c", -2 }, // past it on the way, back inside at the end
        { "d", std::numeric_limits<qint64>::min() },
        { "d", -1 },
    });
    GridState s = stateFor(*table);
    s.setGrouping({ nameOf(s, "Grupo") });
    const GridSummary sum = summary(s, SummaryPlacement::Group, SummaryKind::Sum, "Cantidad", "#,0");
    const GridSummary plain = summary(s, SummaryPlacement::Group, SummaryKind::Sum, "Cantidad", "");
    const GridSummary min = summary(s, SummaryPlacement::Group, SummaryKind::Min, "Cantidad", "");
    const GridSummary max = summary(s, SummaryPlacement::Group, SummaryKind::Max, "Cantidad", "0.00");
    const GridSummary average = summary(s, SummaryPlacement::Group, SummaryKind::Average, "Cantidad", "0.0");
    const GridSummary footer = summary(s, SummaryPlacement::Footer, SummaryKind::Sum, "Cantidad", "#,0");
    s.setSummaries({ sum, plain, min, max, average, footer });
    GridEngine engine;
    engine.setTable(table.get(), s);
    // The four groups a to d, at indexes 0 to 3 in the case order.
    ASSERT_EQ(engine.groupCount(), 4);

    struct Case {
        const char* sum;
        const char* plain;
        std::optional<qint64> exact;
        const char* min;
        const char* max;
    } const cases[] = {
        { "9,007,199,254,740,995", "9007199254740995", big + 2, "1", "9007199254740993.00" },
        { "Desbordamiento", "Desbordamiento", std::nullopt, "1", "9223372036854775807.00" },
        { "9,223,372,036,854,775,806", "9223372036854775806", top - 1, "-2", "9223372036854775807.00" },
        { "Desbordamiento", "Desbordamiento", std::nullopt, "-9223372036854775808", "-1.00" },
    };
    for (int g = 0; g < 4; ++g) {
        const Case& c = cases[g];
        EXPECT_EQ(engine.summaryText(sum, g).toStdString(), c.sum) << g;
        EXPECT_EQ(engine.summaryText(plain, g).toStdString(), c.plain) << g;
        EXPECT_EQ(engine.summaryInteger(sum, g), c.exact) << g;
        // A sum past the range has neither an exact integer nor a double value; both are empty
        // together.
        EXPECT_EQ(engine.summaryValue(sum, g).has_value(), c.exact.has_value()) << g;
        EXPECT_EQ(engine.summaryText(min, g).toStdString(), c.min) << g;
        EXPECT_EQ(engine.summaryText(max, g).toStdString(), c.max) << g;
    }
    // The mean of a sum past the range is still the mean, not that of a wrapped sum.
    ASSERT_TRUE(engine.summaryValue(average, 1));
    // Group b's mean is (top + 1) / 2 = 2^62 = 4611686018427387904, taken from the true sum rather
    // than a wrapped one.
    EXPECT_DOUBLE_EQ(*engine.summaryValue(average, 1), 4611686018427387904.0);
    // Index -1 reads the footer. Its sum over all rows is 2^63 + 2^53, past the range even though
    // group c is back inside.
    EXPECT_EQ(engine.summaryText(footer, -1), QStringLiteral("Desbordamiento"));
    EXPECT_EQ(engine.summaryInteger(footer, -1), std::nullopt);
}

struct FilterCase {
    const char* name;
    GridFilterNode node;
    std::vector<int32_t> rows;
};

GridFilterNode cond(const char* field, FilterOperator op, const char* value)
{
    return GridFilterNode::leaf({ QString::fromLatin1(field), op, QString::fromUtf8(value) });
}

TEST(GridEngine, FiltersByTheConditionTree)
{
    using J = GridFilterNode::Join;
    auto table = test::salesTable();
    const std::vector<int32_t> all { 0, 1, 2, 3, 4, 5, 6, 7 };
    const FilterCase cases[] = {
        { "text equality ignores case", cond("Ciudad", FilterOperator::Equal, "mulchen"), { 0, 2, 5, 7 } },
        { "numbers compare by value", cond("Monto", FilterOperator::Greater, "9.5"), { 0, 2, 6 } },
        { "a value that is no number matches nothing", cond("Monto", FilterOperator::GreaterOrEqual, "abc"),
            {} },
        { "unequal keeps NULL rows", cond("Monto", FilterOperator::NotEqual, "10"), { 1, 2, 3, 4, 5, 6, 7 } },
        { "date range",
            GridFilterNode::group(J::And,
                { cond("Fecha", FilterOperator::GreaterOrEqual, "2024-01-01"),
                    cond("Fecha", FilterOperator::LessOrEqual, "2024-03-01") }),
            { 1, 2, 5 } },
        { "like with a wildcard", cond("Codigo", FilterOperator::Like, "1%"), { 0, 3 } },
        { "blank is NULL or empty", cond("Codigo", FilterOperator::Blank, ""), { 4, 6 } },
        { "non-blank", cond("Codigo", FilterOperator::NonBlank, ""), { 0, 1, 2, 3, 5, 7 } },
        { "or across columns",
            GridFilterNode::group(J::Or,
                { cond("Ciudad", FilterOperator::Equal, "Angol"),
                    cond("Anio", FilterOperator::Equal, "2023") }),
            { 0, 3, 4, 6, 7 } },
        { "a field the result lacks is passed over", cond("NoExiste", FilterOperator::Equal, "1"), all },
    };
    for (const auto& c : cases) {
        GridState s = stateFor(*table);
        // The case's node replaces all top-level conditions.
        s.filter.root.children = { c.node };
        GridEngine engine;
        engine.setTable(table.get(), s);
        EXPECT_THAT(engine.orderedRows(), ElementsAreArray(c.rows)) << c.name;

        // Turning the filter off through setState on the same engine must bring back every row
        // without a new table.
        s.filter.active = false;
        engine.setState(s);
        EXPECT_THAT(engine.orderedRows(), ElementsAreArray(all)) << c.name << " (filter off)";
    }
}

TEST(GridEngine, GroupsManyDistinctCombinationsTheSameWay)
{
    // Enough distinct pairs that the engine cannot code them in one counting sort.
    MemTable table;
    table.addField(QStringLiteral("A"), FieldKind::Int64);
    table.addField(QStringLiteral("B"), FieldKind::Text);
    table.open();
    const int rows = 3000;
    for (int i = 0; i < rows; ++i) {
        const int r = table.appendRow();
        // Column A gets values 0 to 100. Column B is left NULL on every 13th row and otherwise
        // gets "t0" to "t102", so up to 101 × 104 pairs can occur.
        table.setInt64(r, 1, (i * 7919) % 101);
        if (i % 13)
            table.setText(r, 2, QStringLiteral("t%1").arg((i * 104729) % 103));
    }
    for (bool descending : { false, true }) {
        GridState s;
        s.columns = GridEngine::columnsFor(table);
        s.setGrouping({ QStringLiteral("Campo1"), QStringLiteral("Campo2") });
        s.sort = { { QStringLiteral("Campo1"), descending } };
        s.setSummaries({ { SummaryPlacement::Group, SummaryKind::Count, QStringLiteral("0"),
            QStringLiteral("Campo1") } });
        GridEngine engine;
        engine.setTable(&table, s);
        const GridColumnKeys& a = engine.keys(1);
        const GridColumnKeys& b = engine.keys(2);
        std::set<std::pair<int, int>> seen;
        std::pair<int, int> previous { -1, -1 };
        int counted = 0;
        for (int g = 0; g < engine.groupCount(); ++g) {
            const auto& group = engine.group(g);
            if (group.level != 1)
                continue;
            const int first = engine.orderedRows()[std::size_t(group.begin)];
            // rankAt gives a row's rank in the column's key order. A group is identified by the
            // pair of ranks of its first row, and every row inside must carry the same pair.
            const std::pair<int, int> key { a.rankAt(first), b.rankAt(first) };
            for (int pos = group.begin; pos < group.end; ++pos) {
                const int row = engine.orderedRows()[std::size_t(pos)];
                ASSERT_EQ(std::make_pair(int(a.rankAt(row)), int(b.rankAt(row))), key);
            }
            EXPECT_TRUE(seen.insert(key).second) << "a pair split over two groups";
            // previous.first is -1 only before the first group. Afterwards groups must follow A's
            // direction, with B ascending within an equal A.
            if (previous.first >= 0) {
                EXPECT_TRUE(descending ? (key.first < previous.first
                                || (key.first == previous.first && key.second > previous.second))
                                       : key > previous);
            }
            previous = key;
            counted += group.end - group.begin;
            // The count of each group must equal its number of rows, and all groups together must
            // cover the 3,000 rows.
            EXPECT_EQ(
                engine.summaryText(engine.state().summaries[0], g), QString::number(group.end - group.begin));
        }
        EXPECT_EQ(counted, rows);
    }
}

TEST(GridEngine, AValuePickedFromTheListMatchesTheRowsShowingIt)
{
    MemTable table;
    table.addField(QStringLiteral("Monto"), FieldKind::Double);
    table.open();
    // As doubles, 0.1 + 0.2 and 0.3 differ, yet both are shown as "0.3". The list names them once,
    // and picking it must match both rows.
    for (double v : { 0.1 + 0.2, 0.3, 0.31 })
        table.setDouble(table.appendRow(), 1, v);
    GridEngine engine;
    engine.setTable(&table);
    const QStringList shown = engine.distinctValues(0, 10);
    ASSERT_EQ(shown, (QStringList { "0.3", "0.31" })); // two values that look alike, listed once
    GridState s = engine.state();
    s.filter.setValues(QStringLiteral("Monto"), { shown[0] });
    engine.setState(s);
    EXPECT_THAT(engine.orderedRows(), ElementsAre(0, 1));
    // The condition replaces the value list for the column. "Greater than 0.3" leaves out row 0 as
    // well, so values compare as shown, not by their binary value.
    s.filter.setColumnNode(QStringLiteral("Monto"), cond("Monto", FilterOperator::Greater, "0.3"));
    engine.setState(s);
    EXPECT_THAT(engine.orderedRows(), ElementsAre(2));
}

TEST(GridEngine, ExpandingAndCollapsingChangesOnlyTheRowsUnderTheGroup)
{
    auto table = test::salesTable();
    GridState s = stateFor(*table);
    s.setGrouping({ nameOf(s, "Anio"), nameOf(s, "Ciudad") });
    s.setSummaries({ summary(s, SummaryPlacement::Group, SummaryKind::Count, "Monto", "0") });
    GridEngine engine;
    engine.setTable(table.get(), s);
    // Groups start collapsed: each of the two years is a group row plus its footer.
    EXPECT_EQ(engine.rowCount(), 4); // two collapsed groups, each with its footer

    // Expanding 2023 would add three city groups, each with a footer: 6 rows.
    EXPECT_EQ(engine.rowsUnderGroup(0), 6);
    engine.toggleFlatRow(0);
    EXPECT_EQ(engine.rowCount(), 10);
    EXPECT_EQ(engine.row(1).kind, GridEngine::RowKind::Group);
    EXPECT_EQ(engine.row(1).level, 1);

    // Flat row 1 is the first city group of 2023, Angol. It has one data row, table row 3, which
    // appears at flat row 2.
    engine.toggleFlatRow(1); // Angol 2023: one row
    EXPECT_EQ(engine.rowCount(), 11);
    EXPECT_EQ(engine.tableRow(2), 3);

    // Changing the totals keeps the groups as the user left them.
    s.setSummaries({ summary(s, SummaryPlacement::Group, SummaryKind::Sum, "Monto", "0") });
    engine.setState(s);
    EXPECT_EQ(engine.rowCount(), 11);

    engine.expandAll(true);
    // 2 year groups, 6 city groups, 8 data rows, and 8 footers (one per group).
    EXPECT_EQ(engine.rowCount(), 2 + 6 + 8 + 8); // groups, sub-groups, rows, footers
    engine.expandAll(false);
    EXPECT_EQ(engine.rowCount(), 4);
}

TEST(GridEngine, RowsAsShownFollowTheShownColumnsAndEndWithTheFooter)
{
    auto table = test::salesTable();
    GridState s = stateFor(*table);
    s.setGrouping({ nameOf(s, "Ciudad") });
    s.columns[s.columnByField(QStringLiteral("Fecha"))].visible = false;
    s.setSummaries({ summary(s, SummaryPlacement::Footer, SummaryKind::Sum, "Monto", "#,0.00") });
    GridEngine engine;
    engine.setTable(table.get(), s);

    const auto rows = engine.rowsAsShown(true);
    // Four city groups, eight data rows and the closing footer.
    ASSERT_EQ(rows.size(), 4u + 8u + 1u);
    EXPECT_EQ(rows[0].kind, GridShownRow::Kind::Group);
    EXPECT_EQ(rows[0].groupValue, QStringLiteral("Angol"));
    EXPECT_EQ(rows[1].kind, GridShownRow::Kind::Data);
    EXPECT_EQ(rows[1].tableRow, 3);
    // Ciudad is grouped and Fecha hidden, so neither has a value. Foto shows empty.
    EXPECT_THAT(rows[1].values, ElementsAre("2023", "-5", "10", "")); // Anio, Monto, Codigo, Foto
    EXPECT_EQ(rows.back().kind, GridShownRow::Kind::Footer);
    EXPECT_THAT(rows.back().values, ElementsAre("", "137.75", "", ""));

    // As the view stands (collapsed): only the groups and the footer.
    EXPECT_EQ(engine.rowsAsShown(false).size(), 5u);
}

TEST(GridEngine, CopiedRowsCarryNoCaptions)
{
    auto table = test::salesTable();
    GridEngine engine;
    engine.setTable(table.get());
    // Cells are joined by tabs and rows by a newline with none at the end. NULL dates and the blob
    // column Foto show as empty cells.
    EXPECT_EQ(engine.copyText({ 0, 3 }),
        QStringLiteral("MULCHEN\t2023\t10\t05/01/2023\t10\t\nAngol\t2023\t-5\t\t10\t"));
}

TEST(GridEngine, WithoutATableOrWithStaleColumnsShowsWhatItCan)
{
    GridEngine engine;
    GridState s;
    s.columns = { { QStringLiteral("Campo1"), QStringLiteral("Gone"), QStringLiteral("Gone") } };
    s.setGrouping({ QStringLiteral("Campo1") });
    s.setSummaries({ { SummaryPlacement::Footer, SummaryKind::Sum, {}, QStringLiteral("Campo1") } });
    // Without a table there are no rows, yet the footer row is still listed.
    engine.setTable(nullptr, s);
    EXPECT_EQ(engine.rowCount(), 0);
    EXPECT_TRUE(engine.rowsAsShown(true).size() == 1u
        && engine.rowsAsShown(true)[0].kind == GridShownRow::Kind::Footer);

    // A layout naming a field the result no longer has: that column neither groups nor totals.
    auto table = test::salesTable();
    // The column is bound to field "Gone", which the table lacks: the eight rows are shown
    // ungrouped and its sum stays empty.
    engine.setTable(table.get(), s);
    EXPECT_EQ(engine.rowCount(), 8);
    EXPECT_THAT(engine.footerTexts(0), ElementsAre(""));
}

TEST(GridEngine, DistinctValuesForTheFilterList)
{
    auto table = test::salesTable();
    GridEngine engine;
    engine.setTable(table.get());
    // Values are listed once each in value order, without NULL. The second argument caps how many
    // are returned: with 2 only "Angol" and "angol", which differ in case.
    EXPECT_THAT(engine.distinctValues(2, 100), ElementsAre("-5", "0.25", "3", "9.5", "10", "20", "100"));
    EXPECT_THAT(engine.distinctValues(0, 2), ElementsAre("Angol", "angol"));
}

} // namespace
