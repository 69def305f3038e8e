/*
 * Builds the demo workspace from its script output, rebuilds the local cache for user 2 through
 * CacheRebuild, then checks the result. Every definition table and permiso must end up with as
 * many rows in the cache as in the central SQLite file. A TvxQuery aimed at data source 1 must
 * also be answered over the local base's connection string. The test sets and clears PControl,
 * cache locks and the session connection cache itself, in the same way CentralFixture's SetUp and
 * TearDown do.
 */
#include "platform/data/ConnectionCache.h"
#include "platform/data/MemTable.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"
#include "shell/cache/CacheLock.h"
#include "shell/cache/CacheRebuild.h"
#include "support/ConnectionParameters.h"
#include "support/DemoWorkspace.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// Counts the rows of one table through a TvxQuery opened with the given connection parameters.
qint64 countRows(const QString& parameters, const QString& tabla)
{
    TvxQuery q;
    q.setParametrosConexion(parameters);
    // Closes before changing the SQL, the same Close, set, Open order used for the query further
    // down.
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
    ASSERT_TRUE(test::createDemoWorkspace(dir.filePath("demo")));
    const QString central = test::unidacParameters(QStringLiteral("SQLITE"),
        QStringLiteral("Provider Name=SQLite;Direct=True;Database=") + dir.filePath("demo/central.db"));
    PControl.ParametrosConexionOD = central;
    PControl.ModeloNegocioLocal = true;
    PControl.IdUsuario = 2;
    PControl.NombreEspacioTrabajo = QStringLiteral("DEMO");

    CacheRebuild download;
    download.setFolder(dir.filePath("datos/Dravik/Corvel/"));
    // DescargarModeloLocal fills the folder's cache and is expected to repoint PControl's
    // connection to it, which the loop below relies on.
    download.DescargarModeloLocal();

    // The left count reads PControl.ParametrosConexionOD after the rebuild and the right reads the
    // central file, so the two counts match only if every row was copied.
    for (const char* tabla :
        { "origen_dato", "tabla", "formulario", "conjunto_dato", "cubo", "grafico", "pagina_web", "permiso" })
        EXPECT_EQ(countRows(PControl.ParametrosConexionOD, QString::fromLatin1(tabla)),
            countRows(central, QString::fromLatin1(tabla)))
            << tabla;
    // What the navigator asks of data source 1, now answered by the cache.
    TvxQuery q;
    // Asks for data source 1 by number, as the navigator would, rather than by connection text.
    q.EstablecerConexion(1);
    q.Close();
    q.setTableName(QStringLiteral("conjunto_dato"));
    q.AddField(QStringLiteral("Id"));
    q.AddField(QStringLiteral("Nombre"));
    q.AddFilter(QStringLiteral("vx_Estado"), 1);
    q.Open();
    EXPECT_GT(q.RecordCount(), 0);
    // After the rebuild, the data source 1 query must run over the local base's connection string.
    EXPECT_EQ(q.ConnectionString(), PControl.CadenaConexionBaseLocal);

    // Same cleanup as CentralFixture::TearDown, so the global state does not reach later tests.
    CacheLock::releaseAll();
    ConnectionCache::session().clear();
    resetPControl();
}
