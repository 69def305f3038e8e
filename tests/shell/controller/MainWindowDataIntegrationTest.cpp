/*
 * Integration tests that run QueryMainWindowData and the controller's session start against a real
 * central database, on two engines. SetUp resets the global PControl and builds connection
 * parameters with the prefix "mn_". It publishes them in PControl.ParametrosConexionOD and creates
 * and fills the tables. TearDown clears the session connection cache and resets PControl again, so
 * no test inherits connections or globals. The checks cover permission rows, navigable
 * definitions, form images, group membership and the navigator filled from this data.
 */
#include "ControllerFakes.h"

#include "platform/data/ConnectionCache.h"
#include "platform/data/MemTable.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"
#include "shell/controller/QueryMainWindowData.h"
#include "support/ConnectionParameters.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

// A central database with the table prefix "mn_" (one database serves as data sources 1 and
// 2), on an encrypted SQLite file or on the private MariaDB server.
class MainWindowDataIntegration : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        resetPControl();
        QString connectString;
        QString engine;
        // The parameter "SqlCipher" selects an SQLite file with an encryption key inside the
        // temporary directory. Any other value selects a scratch MariaDB database, guarded by
        // REQUIRE_MARIADB.
        if (QLatin1String(GetParam()) == QLatin1String("SqlCipher")) {
            engine = QStringLiteral("SQLITE");
            connectString = QStringLiteral(
                "Provider Name=SQLite;Database=\"%1\";Encryption Key='clave';Force Create Database=True")
                                .arg(m_dir.filePath(QStringLiteral("central.db")));
        } else {
            REQUIRE_MARIADB();
            const QString db = createScratchMariaDbDatabase(QStringLiteral("corvel_mw"));
            // An empty name means no scratch database was made, so SetUp stops here.
            ASSERT_FALSE(db.isEmpty());
            engine = QStringLiteral("MYSQL");
            connectString = mariaDbConnectionText(db);
        }
        m_parameters = unidacParameters(engine, connectString, QStringLiteral("mn_"));
        // The parameters go into PControl before the tables are made, because the tests build
        // QueryMainWindowData with no arguments.
        PControl.ParametrosConexionOD = m_parameters;
        createTables();
    }

    void TearDown() override
    {
        // Drops cached connections, so the next test, possibly on the other engine or a new file,
        // opens its own.
        ConnectionCache::session().clear();
        resetPControl();
    }

    void exec(const QString& sql) { execute(m_parameters, sql); }

    void createTables()
    {
        exec(QStringLiteral("create table mn_origen_dato (Id int, Parametros text)"));
        // mn_origen_dato must exist first. Data sources 1 and 2 are both registered with the same
        // parameters, so they point at this one database.
        registerDataSource(m_parameters, 1, m_parameters);
        registerDataSource(m_parameters, 2, m_parameters);
        exec(QStringLiteral("create table mn_permiso (Id_grupo int, Tipo_objeto int, Id_objeto int, "
                            "Codigo_funcionalidad int, Habilitado int, vx_Estado int)"));
        // Columns are group, object type, object id, functionality code, enabled, state. For user
        // 7, groups 10 and 11 are active and 12 is not. The disabled code 3, the inactive code 4
        // and group 12's grant drop out. That leaves the five rows the permission test expects,
        // with (6,5,1,1) twice.
        exec(QStringLiteral(
            "insert into mn_permiso values (10, 6, 5, 1, 1, 1), (10, 6, 5, 2, 1, 1), "
            "(11, 6, 5, 1, 1, 1), (10, 6, 5, 3, 0, 1), (10, 6, 5, 4, 1, 0), (12, 1, 2, 1, 1, 1), "
            "(10, 6, 7, 1, 1, 1), (10, 12, 9, 1, 1, 1)"));
        exec(QStringLiteral("create table mn_usuario_grupo (Id_grupo int, Id_usuario int, vx_Estado int)"));
        exec(QStringLiteral(
            "insert into mn_usuario_grupo values (10, 7, 1), (11, 7, 1), (12, 7, 0), (10, 8, 1)"));
        // belongsToGroup always reads de_usuario_grupo, whatever the prefix, so this table has no
        // "mn_".
        exec(QStringLiteral("create table de_usuario_grupo (Id_grupo int, Id_usuario int, vx_Estado int)"));
        exec(QStringLiteral("insert into de_usuario_grupo values (62, 7, 1), (62, 8, 0)"));
        // All three definition tables share one layout. mn_cubo is left empty, so the cube
        // definitions come back empty.
        for (const char* table : { "mn_cubo", "mn_conjunto_dato", "mn_pagina_web" }) {
            exec(QStringLiteral(
                "create table %1 (Id int, Nombre varchar(60), Grupo_acceso_rapido varchar(60), "
                "vx_Estado int)")
                     .arg(QLatin1String(table)));
        }
        exec(QStringLiteral("insert into mn_conjunto_dato values (5, 'Ventas', 'Comercial', 1), "
                            "(6, 'Anulado', 'Comercial', 0), (7, 'Compras', null, 1)"));
        // The page's group is " Comercial " with blanks, and the session test expects it to join
        // "Comercial", so group names are compared trimmed.
        exec(QStringLiteral("insert into mn_pagina_web values (9, 'Intranet', ' Comercial ', 1)"));
        exec(QStringLiteral("create table mn_formulario (Id int, Id_imagen int)"));
        exec(QStringLiteral("insert into mn_formulario values (8, 14)"));
    }

    QTemporaryDir m_dir;
    QString m_parameters;
};

// Sorts rows on all four fields, so the comparison does not depend on the order the engine returns
// rows in.
QVector<PermissionRow> sorted(QVector<PermissionRow> rows)
{
    std::sort(rows.begin(), rows.end(), [](const PermissionRow& a, const PermissionRow& b) {
        return std::tie(a.objectType, a.objectId, a.functionalityCode, a.enabled)
            < std::tie(b.objectType, b.objectId, b.functionalityCode, b.enabled);
    });
    return rows;
}

TEST_P(MainWindowDataIntegration, PermissionsComeFromTheUsersActiveGroupsWithThePrefix)
{
    QueryMainWindowData data;
    // The same grant from two groups gives two rows; disabled grants, inactive grants and
    // inactive memberships give none.
    EXPECT_EQ(sorted(data.userPermissions(7)),
        (QVector<PermissionRow> {
            { 6, 5, 1, 1 }, { 6, 5, 1, 1 }, { 6, 5, 2, 1 }, { 6, 7, 1, 1 }, { 12, 9, 1, 1 } }));
    EXPECT_TRUE(data.userPermissions(9).isEmpty());
}

TEST_P(MainWindowDataIntegration, DefinitionsImagesAndGroupMembership)
{
    QueryMainWindowData data;
    // Only active rows come back, ordered by name: Compras (id 7, null group read as an empty
    // string) before Ventas (id 5). Anulado, with state 0, is left out.
    const QVector<NavigatorDefinition> dataSets = data.navigableDefinitions(QStringLiteral("conjunto_dato"));
    ASSERT_EQ(dataSets.size(), 2);
    EXPECT_EQ(dataSets.at(0).name, QStringLiteral("Compras"));
    EXPECT_EQ(dataSets.at(0).quickAccessGroup, QString());
    EXPECT_EQ(dataSets.at(1).id, 5);
    EXPECT_TRUE(data.navigableDefinitions(QStringLiteral("cubo")).isEmpty());

    EXPECT_EQ(data.formImage(8), 14);
    // An unknown form id gives no image, not a zero.
    EXPECT_EQ(data.formImage(99), std::nullopt);

    EXPECT_TRUE(data.belongsToGroup(62, 7));
    // User 8's membership in group 62 has state 0, so it does not count.
    EXPECT_FALSE(data.belongsToGroup(62, 8));
}

TEST_P(MainWindowDataIntegration, TheSessionStartFillsTheNavigatorFromTheDatabase)
{
    CallLog calls;
    FakeMainWindowView window(calls);
    FakeFactory factory(calls);
    FakeSteps steps(calls);
    RibbonStateStore ribbon;
    QueryMainWindowData data;
    MainWindowController controller({ window, factory, data, steps, ribbon, nullptr, [](const QString&) {} });
    PControl.IdUsuario = 7;

    // The message drives the session start for PControl.IdUsuario 7. It loads the user's
    // permissions into PControl.Permisos and fills the navigator from the granted definitions.
    controller.ProcesarMensaje(QStringLiteral("accion=CargarPermisos;"));

    // Data sets by name: Compras (no group) before Ventas; the page joins Ventas's group.
    ASSERT_EQ(controller.navigator().groups().size(), 2);
    EXPECT_EQ(controller.navigator().groups().at(0).caption, QStringLiteral("Conjuntos de dato"));
    const NavigatorGroup& commercial = controller.navigator().groups().at(1);
    EXPECT_EQ(commercial.caption, QStringLiteral("Comercial"));
    ASSERT_EQ(commercial.items.size(), 2);
    EXPECT_EQ(commercial.items.at(0).hint, QStringLiteral("Tipo=6;Id=5"));
    EXPECT_EQ(commercial.items.at(1).hint, QStringLiteral("Tipo=12;Id=9"));
    // The five rows of the first test, the duplicate grant included.
    EXPECT_EQ(PControl.Permisos->recordCount(), 5);
}

// Each instance is named after its engine string.
INSTANTIATE_TEST_SUITE_P(Engines, MainWindowDataIntegration, testing::Values("SqlCipher", "MariaDb"),
    [](const auto& i) { return std::string(i.param); });

} // namespace
