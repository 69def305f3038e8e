#include "platform/data/ConnectionCache.h"
#include "platform/data/MemTable.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"
#include "shell/cache/CacheLock.h"
#include "shell/cache/CacheRebuild.h"
#include "support/TestEnvironment.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

qint64 contar(const QString& parametros, const QString& tabla)
{
    TvxQuery q;
    q.setParametrosConexion(parametros);
    q.Close();
    q.setSQL(QStringLiteral("select count(*) as Total from %1").arg(tabla));
    q.Open();
    return q.FieldByName(QStringLiteral("Total")).asInteger();
}

} // namespace

// The demo workspace made by scripts/create-demo.sh, rebuilt for its ordinary user.
TEST(DemoWorkspaceCache, TheOrdinaryUsersCacheHoldsTheWorkspaceAndServesItsQueries)
{
    resetPControl();
    QTemporaryDir dir;
    QProcess script;
    script.start(QStringLiteral("bash"),
        { test::sourceDir() + QStringLiteral("/scripts/create-demo.sh"), dir.filePath("demo") });
    ASSERT_TRUE(script.waitForFinished(60000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    const QString central
        = QStringLiteral("<Parametros_conexion><Tipo_conexion>UNIDAC</Tipo_conexion><Tipo_base_datos>"
                         "SQLITE</Tipo_base_datos><Cadena_conexion>Provider Name=SQLite;Direct=True;"
                         "Database=%1</Cadena_conexion><Prefijo_tablas></Prefijo_tablas>"
                         "</Parametros_conexion>")
              .arg(dir.filePath("demo/central.db").toHtmlEscaped());
    PControl.ParametrosConexionOD = central;
    PControl.ModeloNegocioLocal = true;
    PControl.IdUsuario = 2;
    PControl.NombreEspacioTrabajo = QStringLiteral("DEMO");

    CacheRebuild descarga;
    descarga.setCarpeta(dir.filePath("datos/Dravik/Corvel/"));
    descarga.DescargarModeloLocal();

    for (const char* tabla :
        { "origen_dato", "tabla", "formulario", "conjunto_dato", "cubo", "pagina_web", "permiso" })
        EXPECT_EQ(contar(PControl.ParametrosConexionOD, QString::fromLatin1(tabla)),
            contar(central, QString::fromLatin1(tabla)))
            << tabla;
    // What the navigator asks of data source 1, now answered by the cache.
    TvxQuery q;
    q.EstablecerConexion(1);
    q.Close();
    q.setTableName(QStringLiteral("conjunto_dato"));
    q.AddField(QStringLiteral("Id"));
    q.AddField(QStringLiteral("Nombre"));
    q.AddFilter(QStringLiteral("vx_Estado"), 1);
    q.Open();
    EXPECT_GT(q.RecordCount(), 0);
    EXPECT_EQ(q.ConnectionString(), PControl.CadenaConexionBaseLocal);

    CacheLock::liberarTodos();
    ConnectionCache::session().clear();
    resetPControl();
}
