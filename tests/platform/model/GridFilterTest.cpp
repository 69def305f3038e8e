/*
 * Checks GridFilter's text form, its readable description and its per-column edits, then
 * GridState's filter text, grouping levels, summary-driven footers and column lookup. sampleFilter
 * builds one filter that the text and state tests reuse: they round-trip it through toText and
 * fromText, or give it to a GridState and check that rejected text leaves that state unchanged.
 * threeColumns gives the GridState tests three columns whose three strings are all Campo1, Campo2
 * or Campo3.
 */
#include "platform/model/GridFilter.h"
#include "platform/model/GridState.h"

#include <gtest/gtest.h>

using namespace corvel;

namespace {

// Three column nodes. Ciudad holds two values, one with an apostrophe, double quotes and non-ASCII
// letters, so the text form must carry them intact. Monto holds an And range 10.5 <= x < 100. Nota
// holds a Blank condition with no value.
GridFilter sampleFilter()
{
    GridFilter f;
    f.setValues(
        QStringLiteral("Ciudad"), { QStringLiteral("MULCHEN"), QStringLiteral("O'Higgins \"Ñuñoa\"") });
    f.setColumnNode(QStringLiteral("Monto"),
        GridFilterNode::group(GridFilterNode::Join::And,
            { GridFilterNode::leaf(
                  { QStringLiteral("Monto"), FilterOperator::GreaterOrEqual, QStringLiteral("10.5") }),
                GridFilterNode::leaf(
                    { QStringLiteral("Monto"), FilterOperator::Less, QStringLiteral("100") }) }));
    f.setColumnNode(
        QStringLiteral("Nota"), GridFilterNode::leaf({ QStringLiteral("Nota"), FilterOperator::Blank, {} }));
    return f;
}

// Every FilterOperator goes under one Or group, so fromText(toText()) must keep each operator, the
// join, the values and the active flag to compare equal.
TEST(GridFilter, TextFormRestoresTheSameTreeWithEveryOperator)
{
    GridFilter f = sampleFilter();
    QVector<GridFilterNode> all;
    // All ten leaves share the field and the value, so the operator is the only thing that tells
    // them apart.
    for (auto op : { FilterOperator::Equal, FilterOperator::NotEqual, FilterOperator::Less,
             FilterOperator::LessOrEqual, FilterOperator::Greater, FilterOperator::GreaterOrEqual,
             FilterOperator::Like, FilterOperator::NotLike, FilterOperator::Blank, FilterOperator::NonBlank })
        all.append(GridFilterNode::leaf({ QStringLiteral("Fecha"), op, QStringLiteral("2024-02-29") }));
    f.setColumnNode(QStringLiteral("Fecha"), GridFilterNode::group(GridFilterNode::Join::Or, all));
    // Cleared so that the round trip has to carry the flag, which is also checked on its own
    // below.
    f.active = false;

    const auto back = GridFilter::fromText(f.toText());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, f);
    EXPECT_FALSE(back->active);
}

// describe joins one column's values with OR. Once a second column is present, the multi-value
// column is parenthesised and the columns are joined with AND, while a single-value column stays
// bare.
TEST(GridFilter, DescribesTheConditionsForTheFilterBar)
{
    GridFilter f;
    f.setValues(QStringLiteral("Ciudad"), { QStringLiteral("MULCHEN"), QStringLiteral("MOLINA") });
    EXPECT_EQ(f.describe(), QStringLiteral("Ciudad = MULCHEN OR Ciudad = MOLINA"));
    f.setValues(QStringLiteral("Anio"), { QStringLiteral("2024") });
    EXPECT_EQ(f.describe(), QStringLiteral("(Ciudad = MULCHEN OR Ciudad = MOLINA) AND Anio = 2024"));
}

// setValues finds the column regardless of case, since "ciudad" replaces the Ciudad node. It
// leaves Monto's node alone, and an empty list drops the column, so the root keeps only the Monto
// and Nota nodes.
TEST(GridFilter, ColumnValuesReplaceTheColumnsNodeOnly)
{
    GridFilter f = sampleFilter();
    f.setValues(QStringLiteral("ciudad"), { QStringLiteral("MOLINA") });
    EXPECT_EQ(f.valuesOf(QStringLiteral("Ciudad")), QStringList { QStringLiteral("MOLINA") });
    EXPECT_TRUE(f.hasField(QStringLiteral("Monto")));
    f.setValues(QStringLiteral("Ciudad"), {});
    EXPECT_FALSE(f.hasField(QStringLiteral("Ciudad")));
    EXPECT_EQ(f.root.children.size(), 2);
}

// fromText must reject each of these: plain text, markup, version 2, an unknown join, an unknown
// operator, a condition without a field, a root that is a condition rather than a group, a missing
// root, and a top-level array. setFilterText must return false for each and leave the whole state
// as it was.
TEST(GridFilter, TextThatCannotBeLoadedIsIgnored)
{
    const char* const unloadable[] = {
        "not a filter",
        "<FILTRO/>",
        "{\"version\":2,\"root\":{\"join\":\"and\",\"items\":[]}}",
        "{\"version\":1,\"root\":{\"join\":\"xor\",\"items\":[]}}",
        R"({"version":1,"root":{"join":"and","items":[{"field":"A","op":"~","value":"1"}]}})",
        "{\"version\":1,\"root\":{\"join\":\"and\",\"items\":[{\"op\":\"=\",\"value\":\"1\"}]}}",
        "{\"version\":1,\"root\":{\"field\":\"A\",\"op\":\"=\",\"value\":\"1\"}}",
        "{\"version\":1}",
        "[1,2]",
    };
    GridState state;
    state.filter = sampleFilter();
    // Copied before the loop, so every rejected string is compared against the untouched state
    // rather than the result of the previous iteration.
    const GridState before = state;
    for (const char* text : unloadable) {
        EXPECT_FALSE(GridFilter::fromText(QString::fromUtf8(text)).has_value()) << text;
        EXPECT_FALSE(state.setFilterText(QString::fromUtf8(text))) << text;
        EXPECT_EQ(state, before) << text;
    }
}

// filterText from one state loads into another and gives an equal filter. Whitespace-only text is
// accepted and clears the filter, after which filterText is an empty QString.
TEST(GridFilter, StateFilterTextRoundTripsAndEmptyTextClears)
{
    GridState state;
    state.filter = sampleFilter();
    GridState other;
    ASSERT_TRUE(other.setFilterText(state.filterText()));
    EXPECT_EQ(other.filter, state.filter);
    ASSERT_TRUE(other.setFilterText(QStringLiteral("  ")));
    EXPECT_TRUE(other.filter.isEmpty());
    EXPECT_EQ(other.filterText(), QString());
}

GridState threeColumns()
{
    GridState s;
    for (const char* n : { "Campo1", "Campo2", "Campo3" })
        s.columns.append({ QString::fromLatin1(n), QString::fromLatin1(n), QString::fromLatin1(n) });
    return s;
}

// groupBy with no level appends the column as the next level; with a level it inserts or moves it
// there. Campo3 then Campo1 gives {2,0}, moving Campo1 to level 0 gives {0,2}, and Campo2 at level
// 1 gives {0,1,2}. Ungrouping Campo1 shifts the others down one level and marks it -1.
TEST(GridState, GroupingKeepsLevelsDenseAndInOrder)
{
    GridState s = threeColumns();
    s.groupBy(QStringLiteral("Campo3"));
    s.groupBy(QStringLiteral("Campo1"));
    EXPECT_EQ(s.groupedColumns(), (QVector<int> { 2, 0 }));
    s.groupBy(QStringLiteral("Campo1"), 0); // moving a grouping column up a level
    EXPECT_EQ(s.groupedColumns(), (QVector<int> { 0, 2 }));
    s.groupBy(QStringLiteral("Campo2"), 1);
    EXPECT_EQ(s.groupedColumns(), (QVector<int> { 0, 1, 2 }));
    s.ungroup(QStringLiteral("Campo1"));
    EXPECT_EQ(s.columns[1].groupIndex, 0);
    EXPECT_EQ(s.columns[2].groupIndex, 1);
    EXPECT_EQ(s.columns[0].groupIndex, -1);

    // Indices read from a stored layout may have gaps.
    s.columns[0].groupIndex = 7;
    // The levels here are 0 (Campo2), 1 (Campo3) and 7 (Campo1); closing the gap turns 7 into 2.
    s.normalizeGrouping();
    EXPECT_EQ(s.columns[0].groupIndex, 2);
}

// setSummaries derives both flags from the placements, turning them off as well as on: Group only
// shows group footers, Footer only shows the grid footer, and an empty list shows neither.
TEST(GridState, SummariesDecideWhichFootersShow)
{
    GridState s = threeColumns();
    s.setSummaries(
        { { SummaryPlacement::Group, SummaryKind::Count, QStringLiteral("#,#"), QStringLiteral("Campo1") } });
    EXPECT_FALSE(s.footerVisible);
    EXPECT_TRUE(s.groupFootersVisible);
    s.setSummaries({ { SummaryPlacement::Footer, SummaryKind::Sum, {}, {} } });
    EXPECT_TRUE(s.footerVisible);
    EXPECT_FALSE(s.groupFootersVisible);
    s.setSummaries({});
    EXPECT_FALSE(s.footerVisible || s.groupFootersVisible);
}

// columnByCaption returns the first match (1, not 2) and compares case-sensitively, so "monto"
// gives -1. moveColumn(2, 0) brings Campo3 to the front.
TEST(GridState, FindsColumnsByFieldAndCaptionExactly)
{
    GridState s = threeColumns();
    s.columns[1].caption = QStringLiteral("Monto");
    s.columns[2].caption = QStringLiteral("Monto");
    EXPECT_EQ(s.columnByCaption(QStringLiteral("Monto")), 1);
    EXPECT_EQ(s.columnByCaption(QStringLiteral("monto")), -1);
    EXPECT_EQ(s.columnByField(QStringLiteral("Campo3")), 2);
    s.moveColumn(2, 0);
    EXPECT_EQ(s.columns[0].name, QStringLiteral("Campo3"));
}

} // namespace
