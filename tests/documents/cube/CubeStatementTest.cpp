/*
 * Checks how a cube's SQL text is prepared: customerRules chooses replacements from the workspace,
 * the cube number, the person's hierarchy and the panel dates, and prepare applies them together
 * with the user variables and the table prefix in one pass. The second test checks which workspace
 * and cube show the date panel.
 */
#include "CubeFixture.h"

#include "documents/definitions/CubeStatement.h"

namespace corvel::test {
namespace {

TEST(CubeStatement, CustomerRulesVariablesAndPrefixInOnePass)
{
    struct Case {
        const char* name;
        const char* workspace;
        qint64 cube;
        QString statement;
        QString expected;
    };
    const QString text
        = "select * from <Prefijo_tablas>venta where j like '@Jerarquia%' and e = '@JerarquiaEmpleado' "
          "and f between '@Fecha_inicial' and '@FECHA_FINAL' and r = '@Region'";
    // In every case @JerarquiaEmpleado becomes '01''02', with the quote in 01'02 doubled.
    // @Jerarquia% is replaced only in the customer workspaces, and the dates only for cube 19.
    const Case cases[] = {
        { "other workspaces: only variables and prefix", "DEMO", 19, text,
            "select * from mn_venta where j like '@Jerarquia%' and e = '01''02' and f between "
            "'@Fecha_inicial' and "
            "'@FECHA_FINAL' and r = 'Sur'" },
        { "customer workspace: the hierarchy, the longer name intact", "quenda-chile", 7, text,
            "select * from mn_venta where j like '01''02%' and e = '01''02' and f between '@Fecha_inicial' "
            "and "
            "'@FECHA_FINAL' and r = 'Sur'" },
        { "cube 19: the panel's dates as digits, any case", "QUENDA-DESARROLLO", 19, text,
            "select * from mn_venta where j like '01''02%' and e = '01''02' and f between '20240301' and "
            "'20240331' and r = 'Sur'" },
        { "prefix in any case", "DEMO", 1, "select 1 from <PREFIJO_TABLAS>x", "select 1 from mn_x" },
    };
    PControl.Variables = "Region=Sur";
    PControl.JerarquiaPersona = "01'02";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rules = CubeStatement::customerRules(
            c.workspace, c.cube, PControl.JerarquiaPersona, QDate(2024, 3, 1), QDate(2024, 3, 31));
        EXPECT_EQ(CubeStatement::prepare(c.statement, rules, "mn_"), c.expected);
    }
    // Restores the shared PControl so the variables set above do not carry into later tests.
    resetPControl();
}

TEST(CubeStatement, TheDatePanelBelongsToCube19OfTheCustomerWorkspaces)
{
    EXPECT_TRUE(CubeStatement::showsDatePanel("QUENDA-CHILE", 19));
    EXPECT_TRUE(CubeStatement::showsDatePanel("Quenda-Desarrollo", 19));
    EXPECT_FALSE(CubeStatement::showsDatePanel("QUENDA-CHILE", 20));
    EXPECT_FALSE(CubeStatement::showsDatePanel("QUENDA_CHILE_DEV", 19));
    // The year is padded to four digits, giving yyyyMMdd.
    EXPECT_EQ(CubeStatement::dateDigits(QDate(987, 1, 2)), "09870102");
}

} // namespace
} // namespace corvel::test
