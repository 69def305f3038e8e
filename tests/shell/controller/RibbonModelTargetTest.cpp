/*
 * Checks RibbonState updates against the real main-window ribbon, which MainWindowRibbon::build
 * fills into a RibbonModel, through RibbonModelTarget, which writes states into that model. One
 * test computes states over several kinds and workspaces and requires every item, group and tab
 * name they set to exist in the built ribbon. Other tests check that applying a state leaves
 * untouched names alone, that unknown names are skipped, and that the DocumentService interface
 * forwards to the controller.
 */
#include "ControllerFakes.h"

#include "platform/model/RibbonModel.h"
#include "shell/MainWindowRibbon.h"
#include "shell/controller/RibbonModelTarget.h"
#include "shell/controller/RibbonState.h"

#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

// Every name any update sets, over the kinds, documents and customer workspaces.
QStringList namesTouched()
{
    PermissionTable permissions;
    permissions.reset();
    // Every listed id gets a type-6 row, so the workspace rules see viewable data sets and produce
    // their names as well.
    for (qint64 id : { 3168, 3152, 3193, 3192, 3191, 3154, 3171, 3190, 3199, 3201, 3202 })
        permissions.append({ 6, id, 1, 1 });
    QStringList names;
    // 5 kinds times 3 workspaces give 15 computed states; their item, group and tab keys are
    // merged and then deduplicated.
    for (int kind : { 0, 1, 6, 7, 11 }) {
        for (const char* workspace : { "DEMO", "QUENDA-CHILE", "QUENDA_CHILE_BODEGA" }) {
            RibbonInputs in;
            in.type = kind;
            in.permissions = &permissions;
            in.workspace = QLatin1String(workspace);
            in.userId = 1;
            in.inGroup62 = true;
            const RibbonState state = RibbonState::compute(in);
            names << state.items().keys() << state.groups().keys() << state.tabs().keys();
        }
    }
    names.removeDuplicates();
    return names;
}

TEST(RibbonModelTarget, EveryNameTheUpdatesSetIsInTheMainWindowsRibbon)
{
    RibbonModel ribbon;
    MainWindowRibbon::build(ribbon);
    QStringList missing;
    for (const QString& name : namesTouched()) {
        if (!ribbon.contains(name))
            missing << name;
    }
    // Every missing name is gathered and joined into one failure message instead of stopping at
    // the first.
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
}

TEST(RibbonModelTarget, ThePermissionLoadHidesDesignItemsAndSkipsThoseTheRibbonLacks)
{
    RibbonModel ribbon;
    MainWindowRibbon::build(ribbon);
    RibbonModelTarget target(ribbon);
    ControllerFixture f;
    // A controller built on the real ribbon target instead of the fixture's fake ribbon; the last
    // two arguments are null and a no-op callback.
    MainWindowController controller(
        { f.window, f.factory, f.data, f.steps, target, nullptr, [](const QString&) {} });

    // With the fixture's data, the permission load must hide bSeguridad and disable blConfigurar
    // on the real model, and must not fail on names the model lacks.
    controller.CargarPermisosUsuario();

    EXPECT_FALSE(ribbon.isVisible(QStringLiteral("bSeguridad")));
    EXPECT_FALSE(ribbon.isEnabled(QStringLiteral("blConfigurar")));
}

TEST(RibbonModelTarget, ItemsAnUpdateDoesNotTouchKeepTheirState)
{
    RibbonModel ribbon;
    MainWindowRibbon::build(ribbon);
    RibbonModelTarget target(ribbon);
    PermissionTable permissions;
    permissions.reset();
    for (qint64 code = 1; code <= 10; ++code)
        permissions.append({ 6, 5, code, 1 });

    RibbonInputs dataSet;
    dataSet.type = 6;
    dataSet.document = DocumentKind::DataSet;
    dataSet.actualId = 5;
    dataSet.permissions = &permissions;
    RibbonState::compute(dataSet).applyTo(target);
    // The all-codes data-set update enables blActualizar; the ASSERT makes the next check start
    // from enabled.
    ASSERT_TRUE(ribbon.isEnabled(QStringLiteral("blActualizar")));

    RibbonInputs form;
    form.type = 11;
    form.document = DocumentKind::Form;
    form.actualId = 8;
    form.permissions = &permissions;
    // The form update leaves blActualizar unset ('-' in the state table), so it stays enabled,
    // while blEliminar is disabled and dxRibbonTab5 hidden.
    RibbonState::compute(form).applyTo(target);
    EXPECT_TRUE(ribbon.isEnabled(QStringLiteral("blActualizar")));
    EXPECT_FALSE(ribbon.isEnabled(QStringLiteral("blEliminar")));
    EXPECT_FALSE(ribbon.isVisible(QStringLiteral("dxRibbonTab5")));

    // Unknown names are skipped, not raised.
    target.setItemEnabled(QStringLiteral("noExiste"), true);
}

} // namespace

#include "shell/controller/DocumentService.h"

namespace {

TEST(DocumentService, TheWindowsCallsReachTheController)
{
    ControllerFixture f;
    // Every call below except CargarPermisosUsuario goes through the DocumentService reference.
    DocumentService& documents = *f.controller;

    documents.ProcesarMensaje(QStringLiteral("accion=MostrarObjeto;TipoObjeto=7;CodigoNavegacion=0"));
    // TipoObjeto 7 opens an empty tab, the only tab.
    EXPECT_EQ(f.controller->tabs().count(), 1);

    documents.ActualizarBotones(0);
    EXPECT_EQ(f.ribbon.tabVisible(QStringLiteral("dxRibbonTab5")), false);

    // One view grant on data set 5 plus a definition row named Ventas give the navigator something
    // to show after the permissions load.
    f.data.permissions = { { 6, 5, 1, 1 } };
    f.data.definitions[QStringLiteral("conjunto_dato")] = { { 5, QStringLiteral("Ventas"), QString() } };
    f.controller->CargarPermisosUsuario();
    documents.CargarAccesoRapido();
    EXPECT_TRUE(f.calls.contains(QStringLiteral("showNavigator")));
}

} // namespace

namespace {

TEST(RibbonModelTarget, ADataSetViewableOnlyLeavesJustTheFixedCommandsOfInicio)
{
    RibbonModel ribbon;
    MainWindowRibbon::build(ribbon);
    // These items are hidden before the update, and the expected captions show the update does not
    // reveal them again.
    for (const char* hiddenAtCreation : { "blAlertas", "dxBarLargeButton8", "dxBarLargeButton11" })
        ribbon.setVisible(QLatin1String(hiddenAtCreation), false);
    RibbonModelTarget target(ribbon);
    PermissionTable permissions;
    permissions.reset();
    permissions.append({ 6, 5, 1, 1 });
    RibbonInputs in;
    in.type = 6;
    in.document = DocumentKind::DataSet;
    in.actualId = 5;
    in.permissions = &permissions;
    in.userId = 7;
    // User 7 with only the view grant on data set 5.
    RibbonState::compute(in).applyTo(target);

    QStringList usable;
    for (const QString& group : { QStringLiteral("tbPrincipal"), QStringLiteral("tbExtraer") }) {
        for (const QString& item : ribbon.items(group)) {
            if (ribbon.isVisible(item) && ribbon.isEnabled(item))
                usable << ribbon.caption(item);
        }
    }
    // Only items both visible and enabled in the two main groups count, and sorting makes the
    // check independent of their order in the groups.
    usable.sort();
    EXPECT_EQ(usable, (QStringList { "Acerca de", "Actualizar Version", "Cambiar Clave", "Preferencias" }));
}

} // namespace
