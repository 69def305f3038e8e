// The rebuild of the local definition cache after login: 10,000 definitions of each kind from a
// central encrypted SQLite database (data source 1) and 100,000 permission rows from the
// application database (data source 2), copied into a fresh encrypted cache file.
//
// Prints the time of one rebuild (the goal: under 0.6 s), the rows copied per second, the keys
// derived and the minor page faults per rebuild; the copy is checked against the central rows
// afterwards.
// CORVEL_BENCH_DEFINITIONS and CORVEL_BENCH_PERMISSIONS change the sizes.
#include "platform/data/MemTable.h"
#include "platform/data/SqliteConnection.h"
#include "platform/data/SqliteKeyCache.h"
#include "runtime/PControl.h"
#include "shell/cache/CacheLock.h"
#include "shell/cache/CacheRebuild.h"
#include "shell/cache/CacheSchema.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace corvel;

namespace {

int size(const char* variable, int fallback)
{
    const int n = qEnvironmentVariableIntValue(variable);
    return n > 0 ? n : fallback;
}

const int kDefinitions = size("CORVEL_BENCH_DEFINITIONS", 10000);
const int kPermissions = size("CORVEL_BENCH_PERMISSIONS", 100000);

QString parameters(const QString& file, const QString& key)
{
    return QStringLiteral(
        "<Parametros_conexion><Tipo_conexion>UNIDAC</Tipo_conexion><Tipo_base_datos>SQLITE"
        "</Tipo_base_datos><Cadena_conexion>Provider Name=sqlite;Database=%1;Encryption Key=%2"
        "</Cadena_conexion><Prefijo_tablas>mn_</Prefijo_tablas></Parametros_conexion>")
        .arg(file.toHtmlEscaped(), key);
}

const char* const kAuditoria
    = "Id int, vx_Estado int, vx_Usuario_creacion int, vx_Fecha_creacion datetime, "
      "vx_Usuario_modificacion int, vx_Fecha_modificacion datetime, vx_Descripcion varchar(250)";
const char* const kAuditValues
    = "i, 1, 1, '2024-01-02 03:04:05.006', 2, '2024-02-03 04:05:06.007', 'fila ' || i";

void fill(SqliteConnection& c, const QString& tabla, const QString& columns, const QString& values, int rows)
{
    c.exec(
        QStringLiteral("create table mn_%1 (%2, %3)").arg(tabla, QString::fromLatin1(kAuditoria), columns));
    c.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                          "insert into mn_%2 select %3, %4 from n")
               .arg(rows)
               .arg(tabla, QString::fromLatin1(kAuditValues), values));
}

struct Central {
    QTemporaryDir dir;
    QString key, definitions, application;
    QString source1, source2;

    explicit Central(const QString& centralPassword)
        : key(centralPassword)
        , definitions(dir.filePath(QStringLiteral("definiciones.db")))
        , application(dir.filePath(QStringLiteral("aplicacion.db")))
    {
        source1 = parameters(definitions, key);
        source2 = parameters(application, key);
        const QString xml
            = QStringLiteral("<Datos>") + QString(900, QLatin1Char('x')) + QStringLiteral("</Datos>");
        SqliteConnection d(definitions, SqliteOptions { definitions, key, true });
        d.exec(QStringLiteral("begin"));
        fill(d, QStringLiteral("origen_dato"),
            QStringLiteral("Nombre varchar(100), Descripcion varchar(250), Parametros text"),
            QStringLiteral("'Origen ' || i, 'descripcion', case i when 2 then '%1' else '' end").arg(source2),
            kDefinitions);
        fill(d, QStringLiteral("tabla"),
            QStringLiteral("Nombre varchar(255), Descripcion varchar(255), Datos blob, Clave varchar(50), "
                           "Datos_adicionales blob, Campo_descriptivo varchar(50), Id_origen_dato int"),
            QStringLiteral("'tabla' || i, 'descripcion', cast('%1' as blob), 'Id', null, 'Nombre', 1")
                .arg(xml),
            kDefinitions);
        fill(d, QStringLiteral("formulario"),
            QStringLiteral(
                "Id_tabla int, Id_imagen int, Nombre varchar(255), Descripcion varchar(255), Datos blob, "
                "Codigo_script blob, Datos_layout blob"),
            QStringLiteral(
                "i, 0, 'Formulario ' || i, 'descripcion', cast('%1' as blob), cast('begin end;' as blob), "
                "cast('%1' as blob)")
                .arg(xml),
            kDefinitions);
        fill(d, QStringLiteral("conjunto_dato"),
            QStringLiteral(
                "Id_origen_dato int, Id_tabla int, Id_imagen int, Nombre varchar(255), Descripcion "
                "varchar(255), "
                "Sentencia_sql text, Formulario blob, Parametros blob, Grupo_acceso_rapido varchar(50)"),
            QStringLiteral(
                "2, i, 0, 'Conjunto ' || i, 'descripcion', 'select * from cliente where Id = ' || i, "
                "null, null, 'Ventas'"),
            kDefinitions);
        fill(d, QStringLiteral("cubo"),
            QStringLiteral("Id_conjunto_dato int, Nombre varchar(255), Descripcion varchar(255), Datos blob, "
                           "Grupo_acceso_rapido varchar(50)"),
            QStringLiteral("i, 'Cubo ' || i, 'descripcion', cast('%1' as blob), 'Ventas'").arg(xml),
            kDefinitions);
        fill(d, QStringLiteral("pagina_web"), QStringLiteral("Nombre varchar(255), URL varchar(255)"),
            QStringLiteral("'Pagina ' || i, 'https://intranet/' || i"), kDefinitions);
        d.exec(QStringLiteral("create table mn_bitacora_general (Id int, Tabla varchar(50), Accion "
                              "varchar(50), Id_registro int)"));
        d.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                              "insert into mn_bitacora_general select i, 'cubo', 'U', i from n")
                   .arg(kDefinitions));
        d.exec(QStringLiteral("commit"));

        SqliteConnection a(application, SqliteOptions { application, key, true });
        fill(a, QStringLiteral("permiso"),
            QStringLiteral(
                "Id_grupo int, Tipo_objeto int, Id_objeto int, Codigo_funcionalidad int, Habilitado int, "
                "Habilitado_Web int"),
            QStringLiteral("i % 50, 6, i % 10000, i % 10, 1, 0"), kPermissions);
    }
};

// Rows and the sum of their Ids: the same in the central table and in its copy.
QString fingerprint(Connection& c, const QString& tabla)
{
    const auto t = c.query(QStringLiteral("select count(*), total(Id) from %1").arg(tabla));
    return t->field(1).asString() + QLatin1Char('/') + t->field(2).asString();
}

// Every copied table of the cache holds the central rows.
bool fullCopy(Connection& cache, const Central& central)
{
    for (const QString& tabla : CacheSchema::copiedTables()) {
        if (tabla == QLatin1String("grafico"))
            continue; // the central has none
        const QString file = tabla == QLatin1String("permiso") ? central.application : central.definitions;
        SqliteConnection source(file, SqliteOptions { file, central.key, false });
        if (fingerprint(cache, tabla) != fingerprint(source, QStringLiteral("mn_") + tabla))
            return false;
    }
    return true;
}

// Minor page faults of the process so far: memory touched for the first time (or again after
// it was given back), which costs far more than warm memory on a host that reclaims it.
long minorFaults()
{
    rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_minflt;
}

void rebuild(benchmark::State& state, const Central& central)
{
    QTemporaryDir data;
    initPControl();
    CacheRebuild download;
    download.setFolder(data.filePath(QStringLiteral("Dravik/Corvel/")));
    const int derivedBefore = SqliteKeyCache::derivations();
    const long failuresBefore = minorFaults();
    for (auto _ : state) {
        PControl.ParametrosConexionOD = central.source1;
        PControl.ModeloNegocioLocal = true;
        PControl.IdUsuario = 7;
        PControl.NombreEspacioTrabajo = QStringLiteral("DEMO");
        download.DescargarModeloLocal();
    }
    // The first rebuild derives the cache's key; the central keys were derived when the central
    // files were written, as at sign-in.
    state.counters["key_derivations"] = double(SqliteKeyCache::derivations() - derivedBefore);
    state.counters["minor_faults"]
        = benchmark::Counter(double(minorFaults() - failuresBefore), benchmark::Counter::kAvgIterations);
    if (!fullCopy(*download.connection(), central))
        state.SkipWithError("the cache does not hold the central rows");
    const qint64 rows = qint64(kDefinitions) * 7 + kPermissions;
    state.counters["rows"] = double(rows);
    state.SetItemsProcessed(state.iterations() * rows);
    CacheLock::releaseAll();
}

// The central databases encrypted under their own key, as a SQLCipher file would be.
void RebuildCacheFromEncryptedCentral(benchmark::State& state)
{
    static const Central central(QStringLiteral("central"));
    rebuild(state, central);
}

// The same rows from plain files: what is left when reading the central side costs no decryption
// (closer to a database server).
void RebuildCacheFromPlainCentral(benchmark::State& state)
{
    static const Central central { QString() };
    rebuild(state, central);
}

} // namespace

BENCHMARK(RebuildCacheFromEncryptedCentral)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(RebuildCacheFromPlainCentral)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
