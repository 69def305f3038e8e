/*
 * Checks RibbonState::compute, which maps RibbonInputs to optional states per item, group and tab
 * name. The inputs are the type, document kind, active id, design flag, permission table,
 * workspace, user and group flag, and an empty optional means the update leaves that name alone. A
 * table encodes the enabled state of eleven command items as one character each. Further tests
 * check the names every update hides or shows, the chart button per document kind, and the
 * workspace rules that reveal budget tabs and buttons from the viewable data sets.
 */
#include "ControllerFakes.h"

#include "shell/controller/RibbonState.h"

#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

// The ribbon commands whose state each document kind sets, by the item carrying each state.
const char* const kColumns[] = { "blNuevo", "blAbrir", "blEliminar", "blActualizar", "blGrabar",
    "blTotalizadores", "blImportar", "blExportar2", "blImprimir", "blPrimeraPagina", "blHistorial" };

// One char per column: '1' enabled, '0' disabled, '-' untouched by the update.
QString enabledStates(const RibbonState& state)
{
    QString out;
    for (const char* item : kColumns) {
        const std::optional<bool> enabled = state.item(QLatin1String(item)).enabled;
        // An unset enabled state becomes '-', so the string also shows which commands the update
        // leaves alone.
        out += enabled ? (*enabled ? QLatin1Char('1') : QLatin1Char('0')) : QLatin1Char('-');
    }
    return out;
}

// One state row: the type number, the document kind (nullopt for none), the active id, the design
// flag and the permission rows to load.
struct StateCase {
    const char* name;
    int kind;
    std::optional<DocumentKind> document;
    qint64 actualId;
    bool design;
    QVector<PermissionRow> grants;
    const char* expected; // see kColumns
};

// Ten rows, codes 1 through 10, for one type/id pair, each with flag 1.
QVector<PermissionRow> allCodes(qint64 type, qint64 id)
{
    QVector<PermissionRow> rows;
    for (qint64 code = 1; code <= 10; ++code)
        rows.append({ type, id, code, 1 });
    return rows;
}

class RibbonStateTable : public ::testing::TestWithParam<StateCase> { };

TEST_P(RibbonStateTable, SetsEachCommandForTheKind)
{
    const StateCase& c = GetParam();
    PermissionTable permissions;
    // Tables here are reset before rows are appended; the closed-table test below uses one that
    // never is.
    permissions.reset();
    for (const PermissionRow& row : c.grants)
        permissions.append(row);
    RibbonInputs in;
    in.type = c.kind;
    in.document = c.document;
    in.actualId = c.actualId;
    in.designState = c.design;
    in.permissions = &permissions;
    // The same user for every row.
    in.userId = 7;

    const RibbonState state = RibbonState::compute(in);

    EXPECT_EQ(enabledStates(state), QLatin1String(c.expected));
}

// Example: DataSetSomeCodes grants codes 3, 6 and 9 on data set 5 and yields "10000001001", so
// only blNuevo, blExportar2 and blHistorial are enabled. Grants on another id, or rows with flag
// 0, enable nothing. A form leaves blActualizar and blImprimir unset, and in design it enables
// blNuevo and blGrabar with no grants at all. An empty tab leaves blTotalizadores and blImprimir
// unset.
INSTANTIATE_TEST_SUITE_P(Ribbon, RibbonStateTable,
    ::testing::Values(
        //                                                                      columns: AMEAcGTIExImPgH
        StateCase { "NoDocument", 0, std::nullopt, 0, false, allCodes(0, 0), "00000000000" },
        StateCase {
            "WebPage", 0, DocumentKind::WebPage, 9, false, allCodes(0, 9) + allCodes(12, 9), "00000000000" },
        StateCase { "EmptyTab", 7, std::nullopt, 0, false, {}, "00000-00-00" },
        StateCase {
            "EmptyTabWithTypeSevenGrant", 7, std::nullopt, 0, false, { { 7, 0, 2, 1 } }, "00010-00-00" },
        StateCase { "DataSetAllCodes", 6, DocumentKind::DataSet, 5, false, allCodes(6, 5), "11111111001" },
        StateCase {
            "DataSetOnlyView", 6, DocumentKind::DataSet, 5, false, { { 6, 5, 1, 1 } }, "00000000000" },
        StateCase {
            "DataSetGrantsOfAnotherId", 6, DocumentKind::DataSet, 5, false, allCodes(6, 99), "00000000000" },
        StateCase { "DataSetDisabledRows", 6, DocumentKind::DataSet, 5, false,
            { { 6, 5, 3, 0 }, { 6, 5, 5, 0 } }, "00000000000" },
        StateCase { "DataSetSomeCodes", 6, DocumentKind::DataSet, 5, false,
            { { 6, 5, 3, 1 }, { 6, 5, 6, 1 }, { 6, 5, 9, 1 } }, "10000001001" },
        StateCase { "Cube", 1, DocumentKind::Cube, 4, false, allCodes(1, 4), "00010000000" },
        StateCase { "FormWithGrabar", 11, DocumentKind::Form, 8, false, allCodes(11, 8), "000-1000-00" },
        StateCase { "FormWithoutGrants", 11, DocumentKind::Form, 8, false, {}, "000-0000-00" },
        StateCase {
            "FormInDesignWhateverThePermissions", 11, DocumentKind::Form, 8, true, {}, "100-1000-00" }),
    [](const auto& i) { return std::string(i.param.name); });

// Type, document and id keep their defaults, so only the workspace, user, group flag and
// permissions vary.
RibbonState stateFor(
    const QString& workspace, qint64 user, const PermissionTable& permissions, bool member62 = false)
{
    RibbonInputs in;
    in.permissions = &permissions;
    in.workspace = workspace;
    in.userId = user;
    in.inGroup62 = member62;
    return RibbonState::compute(in);
}

TEST(RibbonState, EveryUpdateHidesTheFixedTabsAndGroupsAndShowsTheMainGroups)
{
    PermissionTable none;
    // Includes kind 3, which no other case uses, and an empty permission table.
    for (int kind : { 0, 1, 6, 7, 11, 3 }) {
        RibbonInputs in;
        in.type = kind;
        in.permissions = &none;
        const RibbonState state = RibbonState::compute(in);
        for (const char* tab : { "dxRibbonTab4", "dxRibbonTab5", "dxRibbonTab6", "dxRibbonTab7",
                 "dxRibbonTab8", "dxRibbonTab9" })
            EXPECT_EQ(state.tab(QLatin1String(tab)), false) << kind << tab;
        for (const char* group :
            { "dxBarManagerBar16", "dxBarManagerBar10", "dxBarManagerBar13", "dxBarManagerBar15" })
            EXPECT_EQ(state.group(QLatin1String(group)), false) << kind << group;
        EXPECT_EQ(state.group(QStringLiteral("tbPrincipal")), true);
        EXPECT_EQ(state.group(QStringLiteral("tbExtraer")), true);
        EXPECT_EQ(state.item(QStringLiteral("dxBarSubItem13")).visible, false);
        // No user is set, so this item's visibility stays unset.
        EXPECT_EQ(state.item(QStringLiteral("dxBarLargeButton8")).visible, std::nullopt)
            << "no user signed in";
    }
}

TEST(RibbonState, TheCubeShowsItsChartButtonAndTheDataSetHidesIt)
{
    PermissionTable permissions;
    permissions.reset();
    for (const PermissionRow& row : allCodes(1, 4))
        permissions.append(row);
    RibbonInputs in;
    in.type = 1;
    in.document = DocumentKind::Cube;
    in.actualId = 4;
    in.permissions = &permissions;
    RibbonState cube = RibbonState::compute(in);
    EXPECT_EQ(cube.item(QStringLiteral("bGrafico")).visible, true);
    EXPECT_EQ(cube.item(QStringLiteral("blExportar")).enabled, true);
    // All ten codes on cube 4 show the chart button and enable export and configure.
    EXPECT_EQ(cube.item(QStringLiteral("blConfigurar")).enabled, true);

    in.type = 6;
    in.document = DocumentKind::DataSet;
    const RibbonState dataSet = RibbonState::compute(in);
    EXPECT_EQ(dataSet.item(QStringLiteral("bGrafico")).visible, false);
    // The table holds no type-6 grants, so the data set hides the chart and disables blConfigurar.
    EXPECT_EQ(dataSet.item(QStringLiteral("blConfigurar")).enabled, false);
}

struct CustomerCase {
    const char* name;
    const char* workspace;
    qint64 user;
    bool member62;
    QVector<qint64> viewableDataSets;
    const char* expected; // "Budget General Ventas Gastos Inventario Bodega" as 1/0/- (tab or group visible)
};

class CustomerRule : public ::testing::TestWithParam<CustomerCase> { };

TEST_P(CustomerRule, DecidesTheCustomerTabs)
{
    const CustomerCase& c = GetParam();
    PermissionTable permissions;
    permissions.reset();
    for (qint64 id : c.viewableDataSets)
        permissions.append({ 6, id, 1, 1 });
    const RibbonState state = stateFor(QString::fromUtf8(c.workspace), c.user, permissions, c.member62);

    QString got;
    // Encodes each optional visibility as 1, 0 or -, in the order of the expected field's comment.
    auto add = [&](std::optional<bool> v) {
        got += v ? (*v ? QLatin1Char('1') : QLatin1Char('0')) : QLatin1Char('-');
    };
    add(state.tab(QStringLiteral("dxRibbonTab7")));
    add(state.group(QStringLiteral("dxBarManagerBar10")));
    add(state.group(QStringLiteral("dxBarManagerBar13")));
    add(state.group(QStringLiteral("dxBarManagerBar15")));
    add(state.tab(QStringLiteral("dxRibbonTab8")));
    add(state.tab(QStringLiteral("dxRibbonTab6")));
    EXPECT_EQ(got, QLatin1String(c.expected));
}

// Example: a listed workspace with only data set 3193 viewable yields "101000", so the Budget tab
// and the Ventas group show and the rest stay hidden. Workspace names match in any case, an
// unlisted workspace sees none of the tabs, and the Bodega tab shows only for user 1. Every row
// sets all six names, so no '-' appears.
INSTANTIATE_TEST_SUITE_P(Ribbon, CustomerRule,
    ::testing::Values(
        CustomerCase { "OutsideTheListNeverSeesThem", "DEMO", 1, true, { 3193, 3168, 3192 }, "000000" },
        CustomerCase { "OnlyIngresoDeVentas", "QUENDA-CHILE", 7, false, { 3193 }, "101000" },
        CustomerCase { "PeriodosShowsGeneral", "QUENDA_BRASIL_QA", 7, false, { 3168 }, "110000" },
        CustomerCase { "IngresoDeGastos", "QUENDA_BRASIL_CDB", 7, false, { 3192 }, "100100" },
        CustomerCase { "NoBudgetDataSets", "QUENDA-CHILE", 7, false, {}, "000000" },
        CustomerCase { "GroupSixtyTwoSeesInventarioCaseIgnored", "quenda_chile_qa", 7, true, {}, "000010" },
        CustomerCase { "BodegaForUserOne", "quenda_chile_bodega", 1, true, { 3193 }, "000001" },
        CustomerCase { "BodegaNotForOthers", "QUENDA_CHILE_BODEGA", 2, false, {}, "000000" }),
    [](const auto& i) { return std::string(i.param.name); });

TEST(CustomerRule, ShowsOnlyTheBudgetButtonsTheUserMayView)
{
    PermissionTable permissions;
    permissions.reset();
    permissions.append({ 6, 3193, 1, 1 });
    const RibbonState state = stateFor(QStringLiteral("QUENDA-CHILE"), 7, permissions);

    QStringList visible;
    // Each button must have its visibility set; with only 3193 viewable, exactly 47, 49 and 50
    // show, collected in this list's order.
    for (int n : { 53, 45, 46, 62, 47, 52, 48, 49, 50, 69, 70, 72, 73, 74, 75 }) {
        const auto v = state.item(QStringLiteral("dxBarLargeButton%1").arg(n)).visible;
        ASSERT_TRUE(v.has_value()) << n;
        if (*v)
            visible << QString::number(n);
    }
    EXPECT_EQ(visible, (QStringList { "47", "49", "50" }));
}

TEST(CustomerRule, AClosedPermissionTableLeavesTheBudgetButtonsAlone)
{
    PermissionTable closed;
    // A never-reset table with user 0 leaves the budget buttons unset while the Budget tab is
    // still hidden.
    const RibbonState state = stateFor(QStringLiteral("QUENDA-CHILE"), 0, closed);
    EXPECT_EQ(state.item(QStringLiteral("dxBarLargeButton49")).visible, std::nullopt);
    EXPECT_EQ(state.tab(QStringLiteral("dxRibbonTab7")), false);
}

} // namespace
