/*
 * Parameterised fixture that builds the two central data sources a cache rebuild reads. With
 * SqlCipher they are two SQLite files in a temporary directory, the second opened with an
 * encryption key. With MariaDb they are one scratch database where table prefixes keep the two
 * apart. SetUp resets the global PControl, builds both parameter texts, then creates and fills the
 * central tables before pointing PControl at source 1 as user 7 of workspace DEMO. TearDown
 * releases every cache lock, clears the session's connection cache and resets PControl, so that
 * none of this global state carries into the next test.
 */
#pragma once

// Central data sources 1 (definitions) and 2 (application) for the cache rebuild, on a real
// SQLCipher file each or on the private MariaDB server with table prefixes.

#include "platform/data/ConnectionCache.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"
#include "shell/cache/CacheLock.h"
#include "support/ConnectionParameters.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace corvel::test {

// The two back ends each test runs on; mariaDb() and type() pick engine-specific text from it.
enum class Central { SqlCipher, MariaDb };

class CentralFixture : public testing::TestWithParam<Central> {
protected:
    void SetUp() override
    {
        resetPControl();
        ASSERT_TRUE(m_dir.isValid());
        // string1 and string2 are the raw connection texts of data sources 1 and 2.
        // unidacParameters then wraps each one with the engine name and table prefix.
        QString string1, string2;
        if (GetParam() == Central::SqlCipher) {
            string1 = QStringLiteral("Provider Name=SQLite;Database=%1;Force Create Database=True")
                          .arg(path("central1.db"));
            string2 = QStringLiteral(
                "Provider Name=SQLite;Database=%1;Encryption Key=app;Force Create Database=True")
                          .arg(path("central2.db"));
        } else {
            // Needs a reachable MariaDB server; the SQLite branch leaves both prefixes empty.
            REQUIRE_MARIADB();
            const QString db = createScratchMariaDbDatabase(QStringLiteral("corvel_cache"));
            ASSERT_FALSE(db.isEmpty());
            string1 = mariaDbConnectionText(db);
            // Both sources share one database here; only m_prefix1 and m_prefix2 separate their
            // tables.
            string2 = string1;
            m_prefix1 = QStringLiteral("mn_");
            m_prefix2 = QStringLiteral("app_");
        }
        const QString motor = mariaDb() ? QStringLiteral("MYSQL") : QStringLiteral("SQLITE");
        m_source1 = unidacParameters(motor, string1, m_prefix1);
        m_source2 = unidacParameters(motor, string2, m_prefix2);
        createCentral();
        // Data source 1's parameters are what the code under test starts from; source 2 is
        // reachable only through the origen_dato row written in createCentral.
        PControl.ParametrosConexionOD = m_source1;
        PControl.ModeloNegocioLocal = true;
        PControl.IdUsuario = 7;
        PControl.NombreEspacioTrabajo = QStringLiteral("DEMO");
    }

    void TearDown() override
    {
        CacheLock::releaseAll();
        ConnectionCache::session().clear();
        resetPControl();
    }

    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    bool mariaDb() const { return GetParam() == Central::MariaDb; }
    // Returns the SQLite spelling or the MariaDB spelling of a column type, for example "blob" or
    // "longblob".
    QString type(const char* sqlite, const char* mariadb) const
    {
        return QString::fromLatin1(mariaDb() ? mariadb : sqlite);
    }

    // Every SQL text here writes %1 before each table name. The arg call fills in the prefix, so
    // "%1tabla" becomes "mn_tabla" on MariaDB and plain "tabla" on SQLite.
    void central1(const QString& sql) { execute(m_source1, sql.arg(m_prefix1)); }
    void central2(const QString& sql) { execute(m_source2, sql.arg(m_prefix2)); }

    void createCentral()
    {
        const QString date = type("datetime", "datetime(3)");
        const QString blob = type("blob", "longblob");
        const QString text = type("text", "longtext");
        // The audit columns every definition table starts with; %1 is the engine's date type.
        const QString auditoria
            = QStringLiteral("Id int, vx_Estado int, vx_Usuario_creacion int, vx_Fecha_creacion %1, "
                             "vx_Usuario_modificacion int, vx_Fecha_modificacion %1, "
                             "vx_Descripcion varchar(250)")
                  .arg(date);
        central1(QStringLiteral("create table %1origen_dato (") + auditoria
            + QStringLiteral(", Nombre varchar(100), Descripcion varchar(250), Parametros %1)").arg(text));
        central1(QStringLiteral("create table %1tabla (") + auditoria
            + QStringLiteral(", Nombre varchar(255), Datos %1, Id_origen_dato int)").arg(blob));
        central1(QStringLiteral("create table %1formulario (") + auditoria
            + QStringLiteral(", Id_tabla int, Nombre varchar(255), Datos %1)").arg(blob));
        central1(QStringLiteral("create table %1conjunto_dato (") + auditoria
            + QStringLiteral(", Nombre varchar(255), SENTENCIA_SQL %1, Grupo_acceso_rapido varchar(50))")
                  .arg(text));
        // "Columna_nueva" is a central column the cache does not have.
        central1(QStringLiteral("create table %1cubo (") + auditoria
            + QStringLiteral(", Nombre varchar(255), Datos %1, Columna_nueva varchar(20))").arg(blob));
        central1(QStringLiteral("create table %1grafico (") + auditoria
            + QStringLiteral(", Id_conjunto_dato int, Nombre varchar(255), Parametros %1, Formulario %1)")
                  .arg(text));
        central1(QStringLiteral("create table %1pagina_web (") + auditoria
            + QStringLiteral(", Nombre varchar(255), URL varchar(255))"));
        // bitacora_general has no audit columns, unlike the other tables.
        central1(QStringLiteral("create table %1bitacora_general (Id int, Tabla varchar(50), Accion "
                                "varchar(50), Id_registro int)"));
        central2(QStringLiteral("create table %1permiso (") + auditoria
            + QStringLiteral(", Id_grupo int, Tipo_objeto int, Id_objeto int, Codigo_funcionalidad int, "
                             "Habilitado int, Habilitado_Web int)"));

        // The two-argument arg keeps %1 as "%1", so central1 can still insert the prefix
        // afterwards. It also puts source 2's parameter text into row 2 with each single quote
        // doubled, so the text survives as an SQL string literal.
        central1(QStringLiteral("insert into %1origen_dato (Id, vx_Estado, Nombre, Parametros) values "
                                "(1, 1, 'Definiciones', ''), (2, 1, 'Aplicacion', '%2')")
                     .arg(QStringLiteral("%1"),
                         QString(m_source2).replace(QLatin1Char('\''), QLatin1String("''"))));
        // Row 11 has vx_Estado 0, so it gives a test one inactive row next to the active row 10.
        central1(
            QStringLiteral("insert into %1conjunto_dato (Id, vx_Estado, Nombre, SENTENCIA_SQL) values "
                           "(10, 1, 'Clientes', 'select * from cliente'), (11, 0, 'Borrado', 'select 1')"));
        central1(QStringLiteral(
            "insert into %1cubo (Id, vx_Estado, Nombre, Columna_nueva) values (20, 1, 'Ventas', 'x')"));
        central1(QStringLiteral("insert into %1grafico (Id, vx_Estado, Nombre, Formulario) values (30, 1, "
                                "'Ventas por mes', '[Lista de Componentes]')"));
        // Log row recording an 'U' action on cubo record 20, the cube inserted just above.
        central1(QStringLiteral(
            "insert into %1bitacora_general (Id, Tabla, Accion, Id_registro) values (1, 'cubo', 'U', 20)"));
        // Permission rows for three groups: two on object 10 of type 6 with different
        // Habilitado/Habilitado_Web values, one on object 20 of type 1.
        central2(QStringLiteral(
            "insert into %1permiso (Id, Id_grupo, Tipo_objeto, Id_objeto, Codigo_funcionalidad, "
            "Habilitado, Habilitado_Web) values (1, 1, 6, 10, 1, 1, 0), (2, 2, 6, 10, 2, 0, 1), "
            "(3, 3, 1, 20, 1, 1, 1)"));
    }

    QTemporaryDir m_dir;
    // Empty with SQLite; "mn_" and "app_" with MariaDB.
    QString m_prefix1, m_prefix2;
    QString m_source1, m_source2;
};

} // namespace corvel::test
