/*
 * Tests the session start the controller runs on the message accion=CargarPermisos: the order of
 * its steps as the fixture records them, the permission table it publishes into the program state
 * PControl, and the navigator and ribbon it leaves. A failure in any step rolls the session back
 * to the login. Each test builds its own ControllerFixture and seeds its data: permissions as rows
 * of object type, object id, code and enabled flag, and definitions per kind. It then checks the
 * recorded calls, PControl and the controller's own tables.
 */
#include "ControllerFakes.h"

#include "platform/data/MemTable.h"

#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

// The calls the session start makes, in its order, as the fakes record them.
const QStringList kSequence { "hideLogin", "descargarModeloLocal", "cargarPreferencias", "traducir",
    "status 3 [ DEMO - Ana]", "showNavigator" };

TEST(SessionStart, RunsItsStepsInOrderAndEndsWithTheRibbonWithoutDocument)
{
    ControllerFixture f;
    // The two grant rows are identical, and the controller keeps both rather than merging them,
    // which the two counts of 2 below check.
    f.data.permissions = { { 6, 5, 1, 1 }, { 6, 5, 1, 1 } };
    // The navigator is built from definitions, so one data-set definition is seeded for it to
    // list.
    f.data.definitions[QStringLiteral("conjunto_dato")] = { { 5, QStringLiteral("Ventas"), QString() } };

    f.controller->ProcesarMensaje(QStringLiteral("accion=CargarPermisos;"));

    EXPECT_EQ(f.calls, kSequence);
    EXPECT_TRUE(PControl.ModeloNegocioLocal);
    EXPECT_EQ(f.data.askedPermissionsFor, 7);
    EXPECT_EQ(f.controller->permissions().rows().size(), 2); // the same grant from two groups
    // The documents read the program state's copy.
    ASSERT_TRUE(PControl.Permisos);
    EXPECT_EQ(PControl.Permisos->recordCount(), 2);
    EXPECT_TRUE(
        PControl.Permisos->locate({ QStringLiteral("Tipo_objeto"), QStringLiteral("Id_objeto"),
                                      QStringLiteral("Codigo_funcionalidad"), QStringLiteral("Habilitado") },
            { 6, 5, 1, 1 }));
    EXPECT_EQ(f.window.navigator.groups().size(), 1);
    // No document is active after the start, so the ribbon is computed for document type 0. That
    // disables Actualizar, shows dxBarLargeButton8 and hides dxEmpleados.
    EXPECT_EQ(f.ribbon.itemEnabled(QStringLiteral("blActualizar")), false); // ribbon for type 0
    EXPECT_EQ(f.ribbon.itemVisible(QStringLiteral("dxBarLargeButton8")), true);
    EXPECT_EQ(f.ribbon.itemVisible(QStringLiteral("dxEmpleados")), false);
}

TEST(SessionStart, TheViewersAskTheWindowsTableFromTheSignInUntilTheWindowGoes)
{
    ControllerFixture f;
    f.data.permissions = { { 11, 5, 2, 1 } };
    EXPECT_FALSE(PControl.allowed(11, 5, 2)); // nothing is allowed before the sign-in

    f.controller->ProcesarMensaje(QStringLiteral("accion=CargarPermisos;"));
    // A grant matches only on all three of type, id and code. Changing the code to 1 or the type
    // to 6 is denied.
    EXPECT_TRUE(PControl.allowed(11, 5, 2));
    EXPECT_FALSE(PControl.allowed(11, 5, 1));
    EXPECT_FALSE(PControl.allowed(6, 5, 2));

    // Destroying the controller withdraws the table it published, so even the granted triple is
    // denied again.
    f.controller.reset();
    EXPECT_FALSE(PControl.allowed(11, 5, 2));
}

TEST(SessionStart, AppliesThePinkSkinOnlyForItsWorkspace)
{
    ControllerFixture f;
    // The workspace name is set before the message because the skin is applied as the second
    // recorded call, right after hideLogin. The message lacks its trailing semicolon, which the
    // parser also accepts.
    PControl.NombreEspacioTrabajo = QStringLiteral("QUENDA_CHILE_QA");
    f.controller->ProcesarMensaje(QStringLiteral("accion=CargarPermisos"));
    EXPECT_EQ(f.calls.value(1), QStringLiteral("aplicarSkin Office2007Pink"));
}

// One case of the failure suite: a test name, a setup that arms one failure, and the recorded call
// after which only the rollback calls may follow.
struct FailingStep {
    const char* name;
    std::function<void(ControllerFixture&)> makeItFail;
    QString lastCall; // the call of the step that fails
};

class SessionStartFailure : public ::testing::TestWithParam<FailingStep> { };

TEST_P(SessionStartFailure, StopsAtTheFailingStepAndShowsTheLoginAgainWithTheSessionReset)
{
    ControllerFixture f;
    // The failure is armed on this test's fixture before the message is sent.
    GetParam().makeItFail(f);

    EXPECT_THROW(f.controller->ProcesarMensaje(QStringLiteral("accion=CargarPermisos;")), CorvelError);

    // The assert prints the whole call list, joined by '|', when the failing step never recorded
    // its call.
    const int failed = int(f.calls.indexOf(GetParam().lastCall));
    ASSERT_GE(failed, 0) << f.calls.join(QLatin1Char('|')).toStdString();
    // Nothing of the later steps ran; the session was reset, then the login shown again.
    EXPECT_EQ(f.calls.mid(failed + 1), (QStringList { "hideNavigator", "reiniciarSesion", "MostrarLogin" }));
    // Rollback leaves no local model, a closed permission table in the controller, an inactive
    // copy in PControl and an empty navigator.
    EXPECT_FALSE(PControl.ModeloNegocioLocal);
    EXPECT_FALSE(f.controller->permissions().isOpen());
    EXPECT_FALSE(PControl.Permisos->isActive());
    EXPECT_TRUE(f.controller->navigator().isEmpty());
}

// The last two cases fail after the status line, because the permission query and the data-set
// definitions both run after it. Their last recorded call is therefore the status and not a step
// name. The final lambda names each generated test by its name field.
INSTANTIATE_TEST_SUITE_P(SessionStart, SessionStartFailure,
    ::testing::Values(
        FailingStep { "CacheRebuild",
            [](ControllerFixture& f) { f.steps.failing = QStringLiteral("descargarModeloLocal"); },
            QStringLiteral("descargarModeloLocal") },
        FailingStep { "Preferences",
            [](ControllerFixture& f) { f.steps.failing = QStringLiteral("cargarPreferencias"); },
            QStringLiteral("cargarPreferencias") },
        FailingStep { "Translation",
            [](ControllerFixture& f) { f.steps.failing = QStringLiteral("traducir"); },
            QStringLiteral("traducir") },
        FailingStep { "Permissions", [](ControllerFixture& f) { f.data.failPermissions = true; },
            QStringLiteral("status 3 [ DEMO - Ana]") },
        FailingStep { "Navigator",
            [](ControllerFixture& f) { f.data.failDefinitionsOf = QStringLiteral("conjunto_dato"); },
            QStringLiteral("status 3 [ DEMO - Ana]") }),
    [](const auto& i) { return std::string(i.param.name); });

TEST(SessionStart, AFailedNavigatorQueryLeavesNoHalfFilledNavigator)
{
    ControllerFixture f;
    f.data.permissions = { { 1, 2, 1, 1 }, { 6, 5, 1, 1 } };
    f.data.definitions[QStringLiteral("cubo")] = { { 2, QStringLiteral("Ventas"), QString() } };
    // The cube definitions load, then the data-set definitions fail, so the navigator must never
    // be shown half built.
    f.data.failDefinitionsOf = QStringLiteral("conjunto_dato");

    // CargarAccesoRapido can be called on its own, and its error reaches the caller.
    EXPECT_THROW(f.controller->CargarAccesoRapido(), CorvelError);
    EXPECT_FALSE(f.calls.contains(QStringLiteral("showNavigator")));
}

TEST(SessionStart, AFailingMembershipQueryDoesNotStopTheSessionStart)
{
    ControllerFixture f;
    // This workspace asks for group membership. The failing query is asked once and swallowed, the
    // login is not shown again, and both membership tabs stay hidden.
    PControl.NombreEspacioTrabajo = QStringLiteral("QUENDA-CHILE");
    f.data.failMembership = true;

    f.controller->ProcesarMensaje(QStringLiteral("accion=CargarPermisos;"));

    EXPECT_FALSE(f.calls.contains(QStringLiteral("MostrarLogin")));
    EXPECT_EQ(f.data.membershipQueries, 1);
    EXPECT_EQ(f.ribbon.tabVisible(QStringLiteral("dxRibbonTab8")), false);
    EXPECT_EQ(f.ribbon.tabVisible(QStringLiteral("dxRibbonTab5")), false);
}

} // namespace
