/*
 * Exercises CacheRebuild, which copies central definitions and permissions into a local encrypted
 * SQLite file and then points data source 1 at it. CentralFixture supplies the central databases
 * with their parameters and prefixes, and CacheRebuildTest runs against both a SQLCipher and a
 * MariaDB central. CacheSqlCipher repeats the file-level tests on SQLCipher only. After
 * DescargarModeloLocal, source1 reads data source 1 to see what the cache holds, and logLines
 * reduces the log to the rebuild's own steps. Failure tests check three things: PControl keeps the
 * central connection, no new file is left, and the previous cache keeps its bytes.
 */
#include "CentralFixture.h"
#include "ProcessThreads.h"

#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"
#include "platform/data/ConnectionFactory.h"
#include "platform/data/MemTable.h"
#include "shell/cache/CacheRebuild.h"
#include "shell/cache/CacheSchema.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <algorithm>

using namespace corvel;
using namespace corvel::test;

namespace {

// A statement through data source 1, which after a rebuild is the cache.
std::unique_ptr<MemTable> source1(const QString& sql)
{
    TvxQuery q;
    q.EstablecerConexion(1);
    q.Close();
    q.setSQL(sql);
    q.Open();
    // The rows are copied into a MemTable so they outlive the query, which is destroyed on return.
    auto copier = std::make_unique<MemTable>();
    copier->loadFrom(*q.DataSet());
    return copier;
}

QStringList column(MemTable& t, const char* campo)
{
    QStringList out;
    // Walks from first to eof, so the table's cursor is left at the end.
    for (t.first(); !t.eof(); t.next())
        out << t.fieldByName(QString::fromLatin1(campo)).asString();
    return out;
}

QString logLines(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // Only the rebuild's own lines; the data layer writes its statements in between.
    static const QStringList layer { "Ejecutando", "UNIDAC", "Sentencia" };
    QStringList out;
    for (const QString& line :
        QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QString text = line.section(QStringLiteral(" - "), 1);
        if (std::none_of(layer.begin(), layer.end(), [&](const QString& p) { return text.startsWith(p); }))
            out << text;
    }
    return out.join(QLatin1Char('\n'));
}

class CacheRebuildTest : public CentralFixture {
protected:
    void SetUp() override
    {
        CentralFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The cache folder lies under the fixture's own path, never in a real user's data folder.
        m_download.setFolder(path("datos") + QStringLiteral("/Dravik/Corvel/"));
    }
    // Used by each test, while tests that need a second rebuild make another CacheRebuild on the
    // same folder.
    CacheRebuild m_download;
};

// Same fixture as CacheRebuildTest, instantiated only with the SQLCipher central.
class CacheSqlCipher : public CacheRebuildTest { };

} // namespace

TEST_P(CacheRebuildTest, CopiesDefinitionsAndPermissionsAndServesDataSourceOne)
{
    // Every byte value from 0 to 255 once, so the blob copy must keep zero and high bytes.
    const QByteArray bytes = [] {
        QByteArray b;
        for (int i = 0; i < 256; ++i)
            b.append(char(i));
        return b;
    }();
    // A time with milliseconds, so the copied value must keep them to compare equal.
    const QDateTime alta = WallClock::at(QDate(2023, 2, 28), QTime(23, 59, 58, 987));
    {
        // A row is inserted into the central tabla through data source 1 before the rebuild copies
        // it.
        TvxQuery q;
        q.setParametrosConexion(m_source1);
        q.setTableName(QStringLiteral("tabla"));
        q.AddField(QStringLiteral("Id"), 4);
        q.AddField(QStringLiteral("vx_Estado"), 1);
        q.AddField(QStringLiteral("Nombre"), QStringLiteral("cliente"));
        QBuffer data;
        data.setData(bytes);
        q.AddField(QStringLiteral("Datos"), &data);
        q.AddField(QStringLiteral("vx_Fecha_creacion"), alta);
        q.Insert();
    }

    m_download.DescargarModeloLocal();

    EXPECT_TRUE(PControl.ModeloNegocioLocal);
    // The connection string is derived from the folder, and data source 1's parameters are derived
    // from that string.
    EXPECT_EQ(PControl.CadenaConexionBaseLocal, CacheRebuild::connectionString(m_download.folder()));
    EXPECT_EQ(TvxQuery::ObtenerParametrosConexion(1),
        CacheRebuild::connectionParameters(PControl.CadenaConexionBaseLocal));
    for (const CacheTable& t : CacheSchema::tables())
        EXPECT_GT(source1(QStringLiteral("pragma table_info(%1)").arg(t.name))->recordCount(), 0)
            << t.name.toStdString();
    auto workspace = source1(QStringLiteral("select * from espacio_trabajo"));
    EXPECT_EQ(column(*workspace, "Nombre"), QStringList { "DEMO" });
    // A first rebuild creates reporte and configuracion_usuario but leaves them empty.
    EXPECT_EQ(source1(QStringLiteral("select * from reporte"))->recordCount(), 0);
    EXPECT_EQ(source1(QStringLiteral("select * from configuracion_usuario"))->recordCount(), 0);
    EXPECT_EQ(source1(QStringLiteral("select * from pagina_web"))->recordCount(), 0) << "empty central table";

    auto dataSets = source1(QStringLiteral("select * from conjunto_dato order by Id"));
    EXPECT_EQ(column(*dataSets, "Sentencia_sql"), QStringList({ "select * from cliente", "select 1" }))
        << "deleted rows too; names matched ignoring case";
    auto cubes = source1(QStringLiteral("select * from cubo"));
    EXPECT_EQ(column(*cubes, "Nombre"), QStringList { "Ventas" });
    EXPECT_FALSE(cubes->hasField(QStringLiteral("Columna_nueva")));
    // Charts read their parameter form from data source 1 as well.
    auto charts = source1(QStringLiteral("select * from grafico"));
    EXPECT_EQ(column(*charts, "Formulario"), QStringList { "[Lista de Componentes]" });
    auto permissions = source1(QStringLiteral("select * from permiso order by Id"));
    EXPECT_EQ(column(*permissions, "Id_grupo"), QStringList({ "1", "2", "3" })) << "every group";
    EXPECT_EQ(column(*permissions, "Habilitado_web"), QStringList({ "0", "1", "1" }));
    EXPECT_EQ(source1(QStringLiteral("select * from bitacora_general"))->recordCount(), 1);

    auto tables = source1(QStringLiteral("select * from tabla"));
    ASSERT_EQ(tables->recordCount(), 1);
    EXPECT_EQ(tables->fieldByName(QStringLiteral("Datos")).asBytes(), bytes);
    EXPECT_EQ(tables->fieldByName(QStringLiteral("vx_Fecha_creacion")).asDateTime(), alta);
    // A field the central row never set stays null in the copy.
    EXPECT_TRUE(tables->fieldByName(QStringLiteral("vx_Fecha_modificacion")).isNull());

    // Other data sources now resolve through the cache's copy of origen_dato.
    EXPECT_EQ(TvxQuery::ObtenerParametrosConexion(2), m_source2);
}

TEST_P(CacheRebuildTest, KeepsTheWorkspacesUserSettingsAcrossLogins)
{
    m_download.DescargarModeloLocal();
    const QString insert
        = QStringLiteral("insert into configuracion_usuario (Espacio_trabajo, Id_empleado, "
                         "Tipo_objeto, Id_objeto, Componente, Datos) values (?, 7, 0, 0, '', ?)");
    // Settings rows for two named workspaces and one with an empty name are written straight into
    // the cache.
    for (const char* workspace : { "DEMO", "OTRO", "" })
        m_download.connection()->exec(insert,
            { SqlValue::text(QString::fromLatin1(workspace)),
                SqlValue::blob(QByteArray("[Vantix]\r\nTamanoLetra=") + workspace) });
    // A new central page and an extra cache permission row show which tables are rebuilt from the
    // central side.
    central1(QStringLiteral(
        "insert into %1pagina_web (Id, vx_Estado, Nombre, URL) values (30, 1, 'Inicio', 'http://x')"));
    m_download.connection()->exec(QStringLiteral("insert into permiso (Id) values (99)"));

    // A rebuild starts from the central parameters, so they are set back as a new login would set
    // them.
    PControl.ParametrosConexionOD = m_source1; // what the next login hands over
    CacheRebuild second;
    second.setFolder(m_download.folder());
    second.DescargarModeloLocal();

    auto rows = source1(QStringLiteral("select * from configuracion_usuario order by Espacio_trabajo"));
    // Settings of both named workspaces survive and the empty-named one does not. pagina_web and
    // permiso are rebuilt from the central database, so the new page appears and the extra
    // permission row is gone.
    EXPECT_EQ(column(*rows, "Espacio_trabajo"), QStringList({ "DEMO", "OTRO" }));
    EXPECT_EQ(column(*rows, "Datos"),
        QStringList({ "[Vantix]\r\nTamanoLetra=DEMO", "[Vantix]\r\nTamanoLetra=OTRO" }));
    EXPECT_EQ(source1(QStringLiteral("select * from pagina_web"))->recordCount(), 1) << "definitions rebuilt";
    EXPECT_EQ(source1(QStringLiteral("select * from permiso"))->recordCount(), 3);
    EXPECT_EQ(source1(QStringLiteral("select * from espacio_trabajo"))->recordCount(), 1);
}

TEST_P(CacheRebuildTest, AFailingCentralReadKeepsDataSourceOneCentral)
{
    // Dropping a table the rebuild reads makes it throw before data source 1 changes.
    central1(QStringLiteral("drop table %1bitacora_general"));
    EXPECT_THROW(m_download.DescargarModeloLocal(), CorvelError);
    EXPECT_EQ(PControl.ParametrosConexionOD, m_source1);
}

TEST_P(CacheRebuildTest, AReadFailingMidwayRaisesTheEarliestTablesErrorAndKeepsThePreviousCache)
{
    m_download.DescargarModeloLocal();
    // Reads the cache file's bytes, or returns empty when it cannot be opened, for a
    // before-and-after comparison.
    const auto content = [&] {
        QFile f(m_download.file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = content();
    // Threads are counted after the first rebuild, so a failed rebuild can be checked to leave
    // none behind.
    const int threads = processThreads();
    // The permission rows are read first, while the cache is written on another thread; each
    // case also breaks a table earlier in the copy order, whose error is the one raised.
    const struct {
        // Selects the second central database and its prefix, which the error message must name.
        bool application;
        const char* tabla;
    } cases[] = { { true, "permiso" }, { false, "formulario" }, { false, "tabla" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tabla);
        const QString tabla = QString::fromLatin1(c.tabla);
        // Drops are not undone between cases, so each later case also has every earlier table
        // missing.
        if (c.application)
            central2(QStringLiteral("drop table %1") + tabla);
        else
            central1(QStringLiteral("drop table %1") + tabla);
        // Each case starts a fresh rebuild from the central parameters.
        PControl.ParametrosConexionOD = m_source1;
        CacheRebuild other;
        other.setFolder(m_download.folder());
        try {
            other.DescargarModeloLocal();
            ADD_FAILURE() << "the rebuild went on";
        } catch (const CorvelError& e) {
            const QString name = (c.application ? m_prefix2 : m_prefix1) + tabla;
            // The error must name the dropped table with its prefix as a whole word.
            EXPECT_TRUE(e.message().contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name))))
                << e.message().toStdString();
        }
        EXPECT_EQ(PControl.ParametrosConexionOD, m_source1);
        // No partly built new file remains, and the cache file is byte for byte unchanged.
        EXPECT_FALSE(QFileInfo::exists(other.newFile()));
        EXPECT_EQ(content(), before);
        EXPECT_TRUE(threadsBackTo(threads)) << "no thread is left";
    }
}

// Each test runs once per central kind, named after it.
INSTANTIATE_TEST_SUITE_P(Central, CacheRebuildTest, testing::Values(Central::SqlCipher, Central::MariaDb),
    [](const testing::TestParamInfo<Central>& i) {
        return std::string(i.param == Central::SqlCipher ? "SqlCipher" : "MariaDb");
    });

TEST_P(CacheSqlCipher, TheFileIsPrivateAndEncryptedUnderTheFixedKey)
{
    m_download.DescargarModeloLocal();
    const QString file = m_download.file();
    // Owner, group and others (the "user" bits repeat the owner's for the running account).
    const auto posix = [](const QString& path) { return QFileInfo(path).permissions() & 0x7077; };
    // The cache file is readable and writable by its owner alone, and its folder is owner-only.
    EXPECT_EQ(posix(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(
        posix(m_download.folder()), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An encrypted file does not start with the plain SQLite header.
    EXPECT_FALSE(f.read(16).startsWith("SQLite format 3"));
    // Opening the file without a key must fail with SQLite's encrypted-file error.
    auto noKey = ConnectionFactory::create(
        ConnectStringKind::UniDac, QStringLiteral("Provider Name=sqlite;Database=%1").arg(file));
    try {
        noKey->query(QStringLiteral("select * from permiso"));
        FAIL() << "read without the key";
    } catch (const CorvelError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("file is encrypted or is not a database")))
            << e.message().toStdString();
    }
}

TEST_P(CacheSqlCipher, UserOneKeepsTheCentralDatabaseAndTouchesNoFile)
{
    // For user 1 no rebuild runs, and the filtered log holds only the start line and a rule of 49
    // '=' characters.
    PControl.IdUsuario = 1;
    PControl.GrabarLog = true;
    PControl.ArchivoLog = path("corvel.log");
    m_download.DescargarModeloLocal();
    EXPECT_FALSE(PControl.ModeloNegocioLocal);
    EXPECT_EQ(PControl.ParametrosConexionOD, m_source1);
    EXPECT_FALSE(QFileInfo::exists(m_download.folder()));
    EXPECT_EQ(logLines(PControl.ArchivoLog).toStdString(),
        "Inicio: Descargar modelo de negocios a base local\n" + std::string(49, '='));
}

TEST_P(CacheSqlCipher, LogsEveryStepOfARebuild)
{
    PControl.GrabarLog = true;
    PControl.ArchivoLog = path("corvel.log");
    m_download.DescargarModeloLocal();
    // The full step sequence of a successful rebuild, with the data layer's statement lines
    // filtered out.
    EXPECT_EQ(logLines(PControl.ArchivoLog).toStdString(),
        QStringList({ "Inicio: Descargar modelo de negocios a base local", QString(49, QLatin1Char('=')),
                        "Construir cadena de conexion", "Establecer cadena de conexion",
                        "Eliminar base local de version anterior", "Crear base local nueva version",
                        "Conectar", "Conectado", "Revision bitacora_general", "Crear tabla bitacora_general",
                        "Revision origen_dato", "Crear tabla origen_dato", "Transferir contenido de tablas",
                        "Fin de transferencia", "Fin: Descargar modelo de negocios a base local",
                        QString(46, QLatin1Char('=')) })
            .join(QLatin1Char('\n'))
            .toStdString());
}

TEST_P(CacheSqlCipher, AFailedConnectStopsTheRebuildWithItsOwnError)
{
    PControl.GrabarLog = true;
    PControl.ArchivoLog = path("corvel.log");
    // A folder where the new file should be written: it can be neither deleted nor opened.
    ASSERT_TRUE(QDir().mkpath(m_download.newFile()));
    try {
        m_download.DescargarModeloLocal();
        FAIL() << "the rebuild went on";
    } catch (const CorvelError& e) {
        // The connect error is passed on as it is. The log shows Conectar without Conectado and
        // ends with the error behind the Excepcion: prefix.
        EXPECT_TRUE(e.message().contains(QStringLiteral("unable to open"))) << e.message().toStdString();
    }
    const QStringList lines = logLines(PControl.ArchivoLog).split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("Conectar")));
    EXPECT_FALSE(lines.contains(QStringLiteral("Conectado")));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Excepcion: ")));
    EXPECT_EQ(PControl.ParametrosConexionOD, m_source1);
}

TEST_P(CacheSqlCipher, AFailedRebuildLeavesThePreviousCacheWhole)
{
    m_download.DescargarModeloLocal();
    // A saved setting in the cache shows that the old file, not a rebuilt one, is still what is
    // read afterwards.
    m_download.connection()->exec(QStringLiteral(
        "insert into configuracion_usuario (Espacio_trabajo, Componente) values ('DEMO', 'guardado')"));
    const auto content = [&] {
        QFile f(m_download.file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = content();
    central1(QStringLiteral("drop table %1bitacora_general"));

    PControl.ParametrosConexionOD = m_source1;
    CacheRebuild other;
    other.setFolder(m_download.folder());
    EXPECT_THROW(other.DescargarModeloLocal(), CorvelError);
    EXPECT_EQ(PControl.ParametrosConexionOD, m_source1);
    EXPECT_FALSE(QFileInfo::exists(other.newFile())) << "the half-built file is gone";
    EXPECT_EQ(content(), before);
    // Opening the old connection string directly shows that the previous cache still holds its 3
    // permissions and the saved setting.
    auto previous = ConnectionFactory::create(ConnectStringKind::UniDac, PControl.CadenaConexionBaseLocal);
    EXPECT_EQ(previous->query(QStringLiteral("select * from permiso"))->recordCount(), 3);
    EXPECT_EQ(previous->query(QStringLiteral("select * from configuracion_usuario"))->recordCount(), 1);
}

TEST_P(CacheSqlCipher, AFileThatCannotBeReplacedStopsTheRebuild)
{
    // A non-empty folder at the cache file's path cannot be replaced by the new file.
    ASSERT_TRUE(QDir().mkpath(m_download.file() + QStringLiteral("/ocupado")));
    try {
        m_download.DescargarModeloLocal();
        FAIL() << "the rebuild went on";
    } catch (const CorvelError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("No se pudo reemplazar")))
            << e.message().toStdString();
    }
    EXPECT_EQ(PControl.ParametrosConexionOD, m_source1);
    EXPECT_FALSE(QFileInfo::exists(m_download.newFile()));
}

TEST_P(CacheSqlCipher, AFolderWithMarkupAndSeparatorCharactersStillWorks)
{
    // The folder name holds &, <, ; and ', and the stored connection string must still match what
    // the query builds from the parameters.
    m_download.setFolder(path("a&b<c;d's") + QStringLiteral("/Dravik/Corvel/"));
    m_download.DescargarModeloLocal();
    TvxQuery q;
    q.setParametrosConexion(PControl.ParametrosConexionOD);
    EXPECT_EQ(q.ConnectionString(), PControl.CadenaConexionBaseLocal);
    EXPECT_EQ(source1(QStringLiteral("select * from permiso"))->recordCount(), 3);
    EXPECT_TRUE(QFileInfo::exists(m_download.file()));
}

TEST_P(CacheSqlCipher, ASecondRunningCopyIsToldTheFileIsInUse)
{
    m_download.DescargarModeloLocal();
    const qint64 size = QFileInfo(m_download.file()).size();
    // Releases the locks this process holds so the lock below can be taken as another copy would
    // take it.
    CacheLock::releaseAll();
    // Another process of the same program would hold this lock.
    QLockFile otherCopy(CacheLock::lockFile(m_download.file()));
    ASSERT_TRUE(otherCopy.tryLock(0));

    PControl.ParametrosConexionOD = m_source1;
    CacheRebuild second;
    second.setFolder(m_download.folder());
    try {
        second.DescargarModeloLocal();
        FAIL() << "the file was rebuilt under the other copy";
    } catch (const CorvelError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("está en uso por otra copia")))
            << e.message().toStdString();
    }
    // The file keeps its size, and the first rebuild's connection still reads it.
    EXPECT_EQ(QFileInfo(m_download.file()).size(), size);
    EXPECT_EQ(m_download.connection()->query(QStringLiteral("select * from permiso"))->recordCount(), 3);
}

// Only the SQLCipher central is used for these file-level tests.
INSTANTIATE_TEST_SUITE_P(Central, CacheSqlCipher, testing::Values(Central::SqlCipher),
    [](const testing::TestParamInfo<Central>&) { return std::string("SqlCipher"); });
