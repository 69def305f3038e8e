// The demo workspace as scripts/create-demo.sh makes it, signed in through the session start
// with the real cache rebuild and the program's own data access: what each demo user finds in
// the navigator.

#include "WindowFixture.h"

#include "platform/data/ConnectionCache.h"
#include "platform/model/GridEngine.h"
#include "platform/widgets/GroupingGrid.h"
#include "shell/DataSetViewerTab.h"
#include "shell/cache/CacheLock.h"
#include "shell/cache/CacheRebuild.h"
#include "support/TestEnvironment.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace corvel;
using namespace corvel::test;

namespace {

struct DemoWindow : WindowFixture {
    QTemporaryDir dir;

    void SetUp() override
    {
        resetPControl();
        TFrmManIdioma::setAvisoArchivo({});
        QProcess script;
        script.start(
            QStringLiteral("bash"), { sourceDir() + "/scripts/create-demo.sh", dir.filePath("demo") });
        ASSERT_TRUE(script.waitForFinished(60000));
        ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    }

    void TearDown() override
    {
        WindowFixture::TearDown();
        CacheLock::liberarTodos();
        ConnectionCache::session().clear();
    }

    // Signs `usuario` in to the demo the way the login leaves the program state.
    QStringList navegadorDe(int usuario)
    {
        abrir({});
        resetPControl();
        PControl.ParametrosConexionOD
            = QStringLiteral("<Parametros_conexion><Tipo_conexion>UNIDAC</Tipo_conexion><Tipo_base_datos>"
                             "SQLITE</Tipo_base_datos><Cadena_conexion>Provider Name=SQLite;Direct=True;"
                             "Database=%1</Cadena_conexion><Prefijo_tablas></Prefijo_tablas>"
                             "</Parametros_conexion>")
                  .arg(dir.filePath("demo/central.db").toHtmlEscaped());
        PControl.IdUsuario = usuario;
        PControl.NombreEspacioTrabajo = QStringLiteral("DEMO");
        const QString carpeta = dir.filePath("datos/Dravik/Corvel/");
        window->controller().seams().descargarModeloLocal = [carpeta] {
            CacheRebuild descarga;
            descarga.setCarpeta(carpeta);
            descarga.DescargarModeloLocal();
        };
        iniciarSesion();
        return navegador();
    }
};

} // namespace

TEST_F(DemoWindow, EachUserFindsThePermittedDefinitionsByGroup)
{
    const QString ventas
        = "Ventas: Unidades por Categoria, Ventas por Region, Clientes, Detalle de Ventas, Productos, "
          "Ventas del Mes, Ventas por Cliente, Ventas por Region y Mes, Ventas por Vendedor (a pedido)";
    EXPECT_EQ(navegadorDe(2),
        QStringList({ ventas, "Conjuntos de dato: Clientes por Region", "Inventario: Productos por Categoria",
            "Ayuda: Ayuda", "Enlaces: Portal de Clientes" }))
        << "DEMO: no other group's grants, no code 2 alone, nothing disabled or deleted";
    EXPECT_EQ(navegadorDe(1),
        QStringList({ "Finanzas: Margen por Cliente, Cobranza Pendiente, Comisiones", ventas,
            "Conjuntos de dato: Clientes por Region",
            "Administracion: Conjuntos de Datos, Cubos, Formularios, Grupos, Origenes de Datos, Permisos, "
            "Tablas, "
            "Usuarios",
            "Inventario: Productos por Categoria, Stock Critico", "Ayuda: Ayuda",
            "Enlaces: Intranet, Portal de Clientes" }))
        << "ADMIN works on the central database and holds every grant; groups in order of first use";
}

TEST_F(DemoWindow, ADataSetOpensGroupedAsTheUserLeftItAfterItsTabClosed)
{
    navegadorDe(2);
    controller().MostrarConjuntoDeDatos(21);
    auto* visor = dynamic_cast<DataSetViewerTab*>(controller().DocumentoActivo());
    ASSERT_NE(visor, nullptr);
    EXPECT_EQ(tabs()->tabText(tabs()->currentIndex()), QStringLiteral("Ventas por Region y Mes"));
    ASSERT_GT(visor->cxGrid1()->engine().dataRowCount(), 0);
    visor->cxGrid1()->groupBy(QStringLiteral("Campo1"));
    controller().CerrarPestanaActiva();

    controller().MostrarConjuntoDeDatos(21);
    visor = dynamic_cast<DataSetViewerTab*>(controller().DocumentoActivo());
    ASSERT_NE(visor, nullptr);
    EXPECT_EQ(visor->cxGrid1()->state().groupedColumns(), QVector<int>({ 0 }));
    EXPECT_EQ(visor->cxGrid1()->engine().groupCount(), 4);
}
