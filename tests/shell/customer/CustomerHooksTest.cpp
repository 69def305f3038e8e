/*
 * Tests CustomerWorkspaceHooks, the per-workspace behaviour the shell asks the customer's code
 * for. It covers which data set, web page and form ids the hooks handle (reported by their bool or
 * optional results), the dashboards they generate, the alerts they show and the errors they raise
 * for missing settings. SetUp builds the hooks with lambdas that read the fixture's workspace and
 * variables fields. A test can therefore change those fields between calls, and the hooks see the
 * new values.
 */
#include "DashboardFixture.h"

#include "shell/customer/CustomerWorkspaceHooks.h"

#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

struct Hooks : ::testing::Test {
    FakeCustomerData data;
    RecordingShell shell;
    // A workspace in which the hooks act; tests switch to other names to see them decline.
    QString workspace = QStringLiteral("QUENDA-CHILE");
    // IdRegistro is the value the alert query binds for Company_Id.
    QString variables = QStringLiteral("IdRegistro=42;Nombre=Acme;");
    std::unique_ptr<CustomerWorkspaceHooks> hooks;

    void SetUp() override
    {
        hooks = std::make_unique<CustomerWorkspaceHooks>(shell, data,
            CustomerWorkspaceHooks::Settings { QStringLiteral("http://intranet.example/"),
                QStringLiteral("https://plantillas.example"), [this] { return workspace; },
                [] { return qint64(5); }, [this] { return variables; } });
    }
};

TEST_F(Hooks, DataSet3208OpensTheIntranetInTheCustomerWorkspacesOnly)
{
    // The handled data set opens an address built from the intranet setting and the number the
    // settings return. Other ids return false and open nothing.
    EXPECT_TRUE(hooks->openDataSet(3208));
    EXPECT_EQ(shell.log, QStringList { "abrir http://intranet.example/Vantix/?u=5" });
    EXPECT_FALSE(hooks->openDataSet(3207));

    shell.log.clear();
    // Neither of these workspace names handles 3208, so nothing is opened.
    for (const char* other : { "DEMO", "QUENDA_CHILE_BODEGA" }) {
        workspace = QLatin1String(other);
        EXPECT_FALSE(hooks->openDataSet(3208)) << other;
    }
    EXPECT_TRUE(shell.log.isEmpty());
}

TEST_F(Hooks, WebPages15And16AreTheDashboards)
{
    for (const char* code : { "QUENDA_CHILE_QA", "QUENDA_BRASIL_CDB" }) {
        workspace = QLatin1String(code);
        shell.log.clear();
        // sales is wrapped because its defaulted second parameter keeps it from binding to the
        // one-argument answer directly.
        data.answer = [](const BoundStatement& s) { return sales(s); };
        EXPECT_TRUE(hooks->openWebPage(15));
        EXPECT_TRUE(shell.lastPage.contains(QStringLiteral("<title>Analisis de Oportunidades</title>")));
        data.answer = billing;
        EXPECT_TRUE(hooks->openWebPage(16));
        EXPECT_TRUE(shell.lastPage.contains(QStringLiteral("Detalle Estado IDS [Facturado]")));
        EXPECT_EQ(shell.log,
            (QStringList { "pagina Analisis de Oportunidades", "pagina Analisis de Facturacion" }));
        // Other page ids return false, leaving them to the shell.
        EXPECT_FALSE(hooks->openWebPage(14));
    }
    workspace = QStringLiteral("DEMO");
    EXPECT_FALSE(hooks->openWebPage(15));
    EXPECT_FALSE(hooks->openWebPage(16));
}

TEST_F(Hooks, AFailingStatementOpensNoPageAndLeavesNoFile)
{
    data.failWith = QStringLiteral("Invalid object name 'Dashboard_facturacion_s21'");
    // The statement fails before any page is shown, so the shell logs nothing.
    EXPECT_THROW(hooks->MostrarTableroAgencias(), CorvelError);
    EXPECT_TRUE(shell.log.isEmpty());
}

// A missing host is named by the key the program reads, before any statement runs.
TEST_F(Hooks, AnUnsetHostSaysWhichKeyIsMissing)
{
    // Both hosts are empty. Every call below must throw a CorvelError whose message ends with the
    // missing key, before any statement runs.
    CustomerWorkspaceHooks unset(shell, data,
        CustomerWorkspaceHooks::Settings { QString(), QString(), [this] { return workspace; },
            [] { return qint64(5); }, [this] { return variables; } });
    const struct {
        const char* key;
        std::function<void()> open;
    } cases[] = {
        { "([customer] templates)", [&] { unset.openWebPage(15); } },
        { "([customer] templates)", [&] { unset.openWebPage(16); } },
        { "([customer] templates)", [&] { unset.MostrarTableroAgencias(); } },
        { "([customer] intranet)", [&] { unset.openDataSet(3208); } },
    };
    for (const auto& c : cases) {
        try {
            c.open();
            // Reached only when the call returned instead of throwing.
            ADD_FAILURE() << c.key << ": nothing said";
        } catch (const CorvelError& e) {
            EXPECT_TRUE(e.message().endsWith(QLatin1String(c.key))) << e.message().toStdString();
        }
    }
    EXPECT_TRUE(data.log.isEmpty());
    EXPECT_TRUE(shell.log.isEmpty());
}

TEST_F(Hooks, Form7GetsImage17InTheCustomerWorkspaces)
{
    // Form 7 gets image 17 only in the customer's workspaces. Other forms and other workspaces get
    // nullopt.
    EXPECT_EQ(hooks->formImage(7), 17);
    EXPECT_EQ(hooks->formImage(8), std::nullopt);
    workspace = QStringLiteral("DEMO");
    EXPECT_EQ(hooks->formImage(7), std::nullopt);
}

TEST_F(Hooks, Form51ShowsEachCurrentAlertOfItsCompanyInTurn)
{
    data.answer = [](const BoundStatement&) {
        return QVector<ResultRow> { row({ { "Alert_Text", "Deuda vencida" } }),
            row({ { "Alert_Text", "Llamar" } }) };
    };
    // The query binds 42 from the variables, and each returned Alert_Text becomes its own alert in
    // row order.
    hooks->shownForm(QStringLiteral("formulario"), 51);
    EXPECT_EQ(data.log,
        QStringList { "3: select * from Alert where Company_Id=? and Valid_Until >= getdate() [42]" });
    EXPECT_EQ(shell.log, (QStringList { "alerta Deuda vencida", "alerta Llamar" }));

    data.log.clear();
    // Another form id, another form name or another workspace runs no query.
    hooks->shownForm(QStringLiteral("formulario"), 50);
    hooks->shownForm(QStringLiteral("cliente"), 51);
    workspace = QStringLiteral("QUENDA_CHILE_QA");
    hooks->shownForm(QStringLiteral("formulario"), 51);
    EXPECT_TRUE(data.log.isEmpty()) << "alerts are for QUENDA-CHILE's form 51 only";
}

TEST_F(Hooks, AlertsOfACompanyWithoutAnyShowNothingAndAFailureReachesTheCaller)
{
    // With no rows nothing is shown. A data failure propagates instead of being swallowed.
    hooks->MostrarAlertas();
    EXPECT_TRUE(shell.log.isEmpty());
    data.failWith = QStringLiteral("no connection for data source 3");
    EXPECT_THROW(hooks->MostrarAlertas(), CorvelError);
}

TEST_F(Hooks, NoOpenRevisionIsLookedUp)
{
    // True is returned without running any statement.
    EXPECT_TRUE(hooks->ExisteRevisionAbierta());
    EXPECT_TRUE(data.log.isEmpty());
}

} // namespace
