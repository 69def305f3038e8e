/*
 * Checks how the controller's message dispatcher turns a "name=value;" text into calls on the
 * fixture's fakes. Each fake records every call it receives as a string, and the test compares the
 * whole recorded list. A parameterised table covers the parsing rules and the exact call sequence
 * of each action. Two further tests cover the session start and a viewer's callback feeding
 * messages back into the same dispatcher. Every case builds a fresh ControllerFixture, so no tab
 * or recorded call carries over between cases.
 */
#include "ControllerFakes.h"

#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

// One row of the dispatcher table: the gtest name suffix, the message text, and the calls it must
// cause.
struct MessageCase {
    const char* name;
    const char* text;
    bool withOpenTab; // an empty tab is open (key 1) before the text arrives
    QStringList expected; // every call the text causes, in order
};

// Only binds MessageCase rows to TEST_P; it adds no state of its own.
class ProcesarMensajeTable : public ::testing::TestWithParam<MessageCase> { };

TEST_P(ProcesarMensajeTable, CausesExactlyTheseCalls)
{
    const MessageCase& c = GetParam();
    ControllerFixture f;
    if (c.withOpenTab)
        f.controller->MostrarPestanaVacia();
    // The optional empty tab is opened before the clear, so its own addTab/activateTab calls are
    // dropped and expected holds only what the message causes.
    f.calls.clear();

    f.controller->ProcesarMensaje(QString::fromUtf8(c.text));

    // Comparing whole lists checks both the order and that no extra call happened; an empty
    // expected list means the text must be ignored.
    EXPECT_EQ(f.calls, c.expected);
}

// Shared empty expectation for texts the dispatcher must ignore.
const QStringList kNothing;

// Item names match in any case and at any position ("Accion", "ACCION" after Mensaje), but action
// values must match exactly, so the lower-case CerrarPestanaActiva row does nothing.
// ActualizaProgreso always sets min, max and position, with a missing or non-numeric value
// becoming 0. It sets visibility only for visible=0 or 1. Tabla=formulario opens the permission
// editor while "Formulario" opens a form viewer, so that lookup is case sensitive.
INSTANTIATE_TEST_SUITE_P(Dispatcher, ProcesarMensajeTable,
    ::testing::Values(
        MessageCase { "CapitalNameNoFinalSemicolon", "Accion=CerrarPestanaActiva", true, { "removeTab 1" } },
        MessageCase { "ValueInWrongCase", "accion=cerrarpestanaactiva;", true, kNothing },
        MessageCase { "CloseWithoutTab", "accion=CerrarPestanaActiva;", false, kNothing },
        MessageCase { "EmptyText", "", true, kNothing },
        MessageCase { "NoActionItem", "Mensaje=hola;", false, kNothing },
        MessageCase { "MostrarMensajeIsNotAnAction", "accion=MostrarMensaje;Mensaje=hola;", false, kNothing },
        MessageCase { "UnknownAction", "accion=Desconocida;", false, kNothing },
        MessageCase { "ActionNameAnyCaseAnyPosition",
            "Mensaje=Tiempo de Respuesta: 00:00:01;ACCION=ActualizarBarra", false,
            { "status 2 Tiempo de Respuesta: 00:00:01" } },
        MessageCase { "MostrarObjetoOfAnUnknownType", "accion=MostrarObjeto;TipoObjeto=2;CodigoNavegacion=3",
            false, kNothing },
        MessageCase { "MostrarObjetoEmptyTab", "accion=MostrarObjeto;TipoObjeto=7;CodigoNavegacion=3", false,
            { "addTab 1", "activateTab 1" } },
        MessageCase { "Reiniciar", "accion=Reiniciar", false, { "closeWindow" } },
        MessageCase {
            "CerrarAplicacion", "accion=CerrarAplicacion;PaginaOrigen=4;", false, { "closeWindow" } },
        MessageCase { "ProgressOnlyVisible", "accion=ActualizaProgreso;visible=1", false,
            { "progressVisible 1", "progressMin 0", "progressMax 0", "progressPos 0" } },
        MessageCase { "ProgressHiddenWithValues",
            "accion=ActualizaProgreso;visible=0;minimo=1;maximo=10;progreso=5;", false,
            { "progressVisible 0", "progressMin 1", "progressMax 10", "progressPos 5" } },
        MessageCase { "ProgressOtherVisibleLeavesIt", "accion=ActualizaProgreso;visible=2;progreso=3", false,
            { "progressMin 0", "progressMax 0", "progressPos 3" } },
        MessageCase { "ProgressNonNumericIsZero", "accion=ActualizaProgreso;maximo=abc;progreso=7", false,
            { "progressMin 0", "progressMax 0", "progressPos 7" } },
        MessageCase { "PermissionEditorForFormulario1",
            "accion=MostrarFormulario;Tabla=formulario;Id=1;Disenando=0", false,
            { "addTab 1", "activateTab 1", "crear editorPermisos 1", "caption 1 Permiso",
                "showDocument 1" } },
        MessageCase { "CapitalFormularioOpensAFormViewer",
            "accion=MostrarFormulario;Tabla=Formulario;Id=1;Disenando=0", false,
            { "addTab 1", "activateTab 1", "crear formulario 1", "formulario.CallBackPrincipal",
                "formulario.Tabla Formulario", "formulario.Disenando 0", "formulario.ActualId 1",
                "caption 1 Documento", "formulario.EstadoDiseno 0", "showDocument 1" } },
        MessageCase { "MostrarPaginaWebOpensTheAddress",
            "accion=MostrarPaginaWeb;Titulo=Ayuda;Pagina=http://127.0.0.1/a?b=1", false,
            { "addTab 1", "activateTab 1", "caption 1 Ayuda", "crear web 1", "web.URL http://127.0.0.1/a?b=1",
                "showDocument 1" } },
        MessageCase { "MostrarConjuntoDeDatos", "Accion=MostrarConjuntoDeDatos;Id=12;PaginaOrigen=3", false,
            { "addTab 1", "activateTab 1", "image 1 5", "crear conjunto 1", "conjunto.CallBackPrincipal",
                "conjunto.ActualId 12", "caption 1 Documento", "showDocument 1" } }),
    [](const ::testing::TestParamInfo<MessageCase>& i) { return std::string(i.param.name); });

// Only two effects of the session start are checked, with contains rather than an exact list: the
// login is hidden and the global PControl switches to the local business model.
TEST(ProcesarMensaje, TheSessionStartRunsOnCargarPermisos)
{
    ControllerFixture f;
    f.controller->ProcesarMensaje(QStringLiteral("accion=CargarPermisos;"));
    EXPECT_TRUE(f.calls.contains(QStringLiteral("hideLogin")));
    EXPECT_TRUE(PControl.ModeloNegocioLocal);
}

TEST(ProcesarMensaje, TheCallbackHandedToDocumentsReachesTheDispatcher)
{
    ControllerFixture f;
    f.controller->MostrarConjuntoDeDatos(3);
    // last<FakeDataSetViewer>() gives the most recently created fake viewer; the ASSERT stops
    // before a null viewer or an empty callback is used.
    auto* viewer = f.factory.last<FakeDataSetViewer>();
    ASSERT_TRUE(viewer && viewer->callback);

    // The viewer's tab plus the one this message opens make two, which proves the callback reaches
    // the same controller.
    viewer->callback(QStringLiteral("accion=MostrarObjeto;TipoObjeto=6;CodigoNavegacion=4"));

    EXPECT_EQ(f.controller->tabs().count(), 2);
}

} // namespace
