/*
 * Checks UserPreferences against SQLite fixture databases. CargarPreferencias loads a user's
 * stored INI row into PControl and the fake window, and GrabarPreferencias inserts or updates that
 * row, either in the central mn_configuracion_usuario table or, after a cache download, in the
 * local cache. Each test gets a fresh temporary directory that holds both databases, with the
 * second one registered in the first. TearDown releases cache locks and clears the session
 * connection cache before it resets PControl.
 */
#include "FakePreferencesTarget.h"

#include "platform/data/ConnectionCache.h"
#include "platform/data/MemTable.h"
#include "platform/text/IniDocument.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"
#include "shell/cache/CacheLock.h"
#include "shell/cache/CacheRebuild.h"
#include "shell/preferences/PreferenceValues.h"
#include "shell/preferences/UserPreferences.h"
#include "support/ConnectionParameters.h"
#include "support/FixtureDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

// Data source 1 holds origen_dato, whose row 2 points at the application database; the
// preference rows of a user who works without the cache live there.
class UserPreferencesTest : public testing::Test {
protected:
    void SetUp() override
    {
        resetPControl();
        m_source1 = sqliteParameters(m_dir.filePath("definiciones.db"), "mn_");
        m_source2 = sqliteParameters(m_dir.filePath("aplicacion.db"), "mn_");
        // The tables carry the mn_ prefix passed to sqliteParameters, while the insert below names
        // its table without that prefix.
        execute(m_source1,
            "create table mn_origen_dato (Id int, vx_Estado int, Nombre varchar(100), Parametros text)");
        for (const char* t : { "tabla", "formulario", "conjunto_dato", "cubo", "pagina_web" })
            execute(m_source1,
                QStringLiteral("create table mn_%1 (Id int, Nombre varchar(50))")
                    .arg(QString::fromLatin1(t)));
        execute(m_source1, "create table mn_bitacora_general (Id int, Tabla varchar(50))");
        registerDataSource(m_source1, 2, m_source2);
        execute(m_source2, "create table mn_permiso (Id int, Id_grupo int)");
        execute(m_source2,
            "create table mn_configuracion_usuario (Id int, Id_empleado int, Tipo_objeto int, "
            "Id_objeto int, Componente varchar(255), Datos blob)");
        PControl.ParametrosConexionOD = m_source1;
        PControl.IdUsuario = 1;
        // With ModeloNegocioLocal off, loads and saves go to the central table in the second
        // database.
        PControl.ModeloNegocioLocal = false;
        PControl.NombreEspacioTrabajo = "DEMO";
    }
    void TearDown() override
    {
        CacheLock::releaseAll();
        ConnectionCache::session().clear();
        resetPControl();
    }

    // Lists each row as Id_empleado, a colon and the TamanoLetra read from its Datos INI, in
    // employee order, e.g. 1:13.
    QStringList rows(const QString& xml, const QString& tabla)
    {
        TvxQuery q;
        q.setParametrosConexion(xml);
        q.setSQL(QStringLiteral("select * from %1 order by Id_empleado").arg(tabla));
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next())
            out << q.FieldByName("Id_empleado").asString() + ":"
                    + IniDocument(q.FieldByName("Datos").asString()).value("Vantix", "TamanoLetra");
        return out;
    }

    // A login: a new rebuild of the cache for the user, then the preferences.
    void logIn(int usuario, const QString& workspace)
    {
        PControl.ParametrosConexionOD = m_source1;
        PControl.IdUsuario = usuario;
        PControl.NombreEspacioTrabajo = workspace;
        // A fresh cache download into the temporary folder stands for a login; font name and size
        // go back to their defaults, so a test sees only what a later load brings.
        PControl.ModeloNegocioLocal = true;
        PControl.NombreLetra.clear();
        PControl.TamanoLetra = 10;
        CacheRebuild download;
        download.setFolder(m_dir.filePath("datos/Dravik/Corvel/"));
        download.DescargarModeloLocal();
    }

    QTemporaryDir m_dir;
    QString m_source1, m_source2;
    FakePreferencesTarget m_window;
};

} // namespace

TEST_F(UserPreferencesTest, WithoutARowNothingChangesAndTheFirstSaveInsertsIt)
{
    UserPreferences preferences(m_window);
    // With no stored row, PControl keeps its values, yet the font is still applied once.
    preferences.CargarPreferencias();
    EXPECT_EQ(PControl.NombreLetra, "");
    EXPECT_EQ(PControl.TamanoLetra, 10);
    EXPECT_FALSE(PControl.SeparacionCampos);
    EXPECT_EQ(m_window.appliedFonts, 1);

    PControl.TamanoLetra = 13;
    // The first save inserts the row; a second save with the same keys must update it, leaving one
    // row that holds 15.
    preferences.GrabarPreferencias(1, 0, 0, QString());
    EXPECT_EQ(rows(m_source2, "mn_configuracion_usuario"), QStringList { "1:13" });
    PControl.TamanoLetra = 15;
    preferences.GrabarPreferencias(1, 0, 0, QString());
    EXPECT_EQ(rows(m_source2, "mn_configuracion_usuario"), QStringList { "1:15" })
        << "updated, not inserted again";

    PControl.TamanoLetra = 10;
    m_window.width = 1;
    // The load restores the saved size and the width of 200 that was saved with it, replacing the
    // 1 set just before.
    preferences.CargarPreferencias();
    EXPECT_EQ(PControl.TamanoLetra, 15);
    EXPECT_EQ(m_window.width, 200);
    EXPECT_EQ(m_window.appliedFonts, 2);
}

TEST_F(UserPreferencesTest, OnlyTheRowOfTheUserWithTheFourKeysIsRead)
{
    // Only the last row matches user 1 with Tipo_objeto 0, Id_objeto 0 and an empty Componente, so
    // 12 is read rather than 20 or 21.
    for (const auto& [usuario, component, size] :
        { std::tuple { 2, "", 20 }, std::tuple { 1, "Grilla", 21 }, std::tuple { 1, "", 12 } }) {
        TvxQuery q;
        q.setParametrosConexion(m_source2);
        q.setTableName("configuracion_usuario");
        q.AddField("Id_empleado", usuario);
        q.AddField("Tipo_objeto", 0);
        q.AddField("Id_objeto", 0);
        q.AddField("Componente", QString::fromLatin1(component));
        q.AddField("Datos", QStringLiteral("[Vantix]\r\nTamanoLetra=%1\r\n").arg(size));
        q.Insert();
    }
    UserPreferences(m_window).CargarPreferencias();
    EXPECT_EQ(PControl.TamanoLetra, 12);
}

TEST_F(UserPreferencesTest, ALoadErrorIsLoggedAndLeavesTheValues)
{
    // Dropping the table makes the load fail: PControl keeps 11, no font is applied, and the error
    // is still written to the log file with GrabarLog off.
    execute(m_source2, "drop table mn_configuracion_usuario");
    PControl.ArchivoLog = m_dir.filePath("corvel.log");
    PControl.GrabarLog = false;
    PControl.TamanoLetra = 11;
    UserPreferences(m_window).CargarPreferencias();
    EXPECT_EQ(PControl.TamanoLetra, 11);
    EXPECT_EQ(m_window.appliedFonts, 0);
    QFile log(PControl.ArchivoLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "logged even with logging off";
    EXPECT_TRUE(log.readAll().contains("Excepcion: Cargar preferencias: "));
}

TEST_F(UserPreferencesTest, OnTheCacheTheyOutliveTheNextLoginAndStayInTheirWorkspace)
{
    // Each logIn rebuilds the cache; the saved size must survive the rebuild, stay apart for the
    // same user in another workspace, and never reach the central table.
    logIn(7, "DEMO");
    UserPreferences preferences(m_window);
    preferences.CargarPreferencias();
    EXPECT_EQ(PControl.TamanoLetra, 10) << "first login: defaults";
    PControl.TamanoLetra = 16;
    preferences.GrabarPreferencias(7, 0, 0, QString());

    logIn(7, "OTRO");
    preferences.CargarPreferencias();
    EXPECT_EQ(PControl.TamanoLetra, 10) << "the same user Id in another workspace";
    PControl.TamanoLetra = 9;
    preferences.GrabarPreferencias(7, 0, 0, QString());

    logIn(7, "DEMO");
    preferences.CargarPreferencias();
    EXPECT_EQ(PControl.TamanoLetra, 16);
    logIn(7, "OTRO");
    preferences.CargarPreferencias();
    EXPECT_EQ(PControl.TamanoLetra, 9);
    EXPECT_TRUE(rows(m_source2, "mn_configuracion_usuario").isEmpty()) << "nothing went to the central table";
}

TEST_F(UserPreferencesTest, TheDialogChangesPControlOnlyWhenAccepted)
{
    PControl.NombreLetra = "Arial";
    PControl.TamanoLetra = 10;
    PControl.Idioma = QString::fromUtf8("Español");
    PControl.SeparacionCampos = false;
    PreferenceValues shown;
    // edit hands the current values to the callback; returning nullopt cancels, so edit returns
    // false and neither PControl nor the font count changes.
    const bool accepted = PreferenceValues::edit(
        [&](const PreferenceValues& v) -> std::optional<PreferenceValues> {
            shown = v;
            return std::nullopt;
        },
        m_window);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(shown.NombreLetra, "Arial");
    EXPECT_EQ(shown.Idioma, QString::fromUtf8("Español"));
    EXPECT_EQ(PControl.TamanoLetra, 10);
    EXPECT_EQ(m_window.appliedFonts, 0);

    // Returning changed values accepts them: PControl takes them, Idioma stays as it was, and
    // fonts are applied once.
    EXPECT_TRUE(PreferenceValues::edit(
        [](PreferenceValues v) -> std::optional<PreferenceValues> {
            v.NombreLetra = "Verdana";
            v.TamanoLetra = 14;
            v.SeparacionCampos = true;
            return v;
        },
        m_window));
    EXPECT_EQ(PControl.NombreLetra, "Verdana");
    EXPECT_EQ(PControl.TamanoLetra, 14);
    EXPECT_TRUE(PControl.SeparacionCampos);
    EXPECT_EQ(PControl.Idioma, QString::fromUtf8("Español"));
    EXPECT_EQ(m_window.appliedFonts, 1);
}
