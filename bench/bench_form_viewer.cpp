// A large form opened from its definition: 200 fields of every kind and 5 related grids of 500
// rows each, on SQLite files; the logic alone and the window with its editors.

#include "documents/form/FormController.h"
#include "documents/form/TFrmMostrarFormulario.h"
#include "platform/data/ConnectionCache.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace corvel;

namespace {

constexpr int kFields = 200;
constexpr int kGrids = 5;

// Builds the connection parameters for one SQLite file, with the file path substituted for %1.
QString parameters(const QString& file)
{
    return QStringLiteral(
        "<Parametros_conexion><Tipo_conexion>UNIDAC</Tipo_conexion><Tipo_base_datos>SQLITE"
        "</Tipo_base_datos><Cadena_conexion>Provider Name=SQLite;Database=%1;Force Create "
        "Database=True</Cadena_conexion><Prefijo_tablas></Prefijo_tablas></Parametros_conexion>")
        .arg(file);
}

// Runs one statement on a new query; nothing checks the outcome, so a failing setup statement only
// shows later as build errors or a wrong control count.
void run(const QString& p, const QString& sql)
{
    TvxQuery q;
    q.setParametrosConexion(p);
    q.setSQL(sql);
    q.ExecSQL();
}

// Picked with i % 8, so field 1 is "entero", field 8 is "texto", and each of the eight kinds
// appears 25 times across the 200 fields.
const char* const kTypes[] = { "texto", "entero", "real", "fecha", "logico", "memo", "fecha-hora", "hora" };

// The workspace: definitions on data source 1, the record and the grids' rows on data source 2.
struct BenchWorkspace {
    QTemporaryDir dir;
    // Sets the global PControl settings to the central file, creates the definition tables there,
    // then the data tables on the second file, and finally inserts the table definition and the
    // form layout that refer to both.
    BenchWorkspace()
    {
        const QString central = parameters(dir.filePath(QStringLiteral("central.db")));
        const QString data = parameters(dir.filePath(QStringLiteral("datos.db")));
        PControl.ModeloNegocioLocal = true;
        PControl.ParametrosConexionOD = central;
        run(central, QStringLiteral("create table origen_dato (Id integer, Parametros text)"));
        run(central,
            QStringLiteral(
                "create table tabla (Id integer, Nombre text, Id_origen_dato integer, Datos text)"));
        run(central,
            QStringLiteral(
                "create table formulario (Id integer, Nombre text, Id_tabla integer, Codigo_script text, "
                "Datos_layout text)"));
        run(central,
            QStringLiteral(
                "create table conjunto_dato (Id integer, Nombre text, Sentencias text, Id_origen_dato "
                "integer)"));
        // Row 2 holds the data file's parameters; the 2 used for the grids' data sets and for
        // Id_origen_dato of the table definition points here.
        run(central, QStringLiteral("insert into origen_dato values (2, '%1')").arg(data));

        QString fields
            = QStringLiteral("<CAMPO><NOMBRE>Id</NOMBRE><TIPO>entero</TIPO><ES_LLAVE>1</ES_LLAVE></CAMPO>");
        QString columns = QStringLiteral("Id integer");
        QString list = QStringLiteral("[Lista de Componentes]\n");
        // Starts with the Id value; each field adds '1', so the single record has 201 values for
        // the 201 columns.
        QStringList values { QStringLiteral("1") };
        // Numbers the layout components across both loops: fields take 1 to 200, grids 201 to 205,
        // and the final count becomes Items=205.
        int n = 0;
        for (int i = 1; i <= kFields; ++i) {
            const char* type = kTypes[i % 8];
            fields += QStringLiteral(
                "<CAMPO><NOMBRE>C%1</NOMBRE><TIPO>%2</TIPO><LARGO>40</LARGO><DESCRIPCION>Campo %1"
                "</DESCRIPCION><ES_LLAVE>0</ES_LLAVE><REFERENCIA><TIPO>0</TIPO></REFERENCIA></CAMPO>")
                          .arg(i)
                          .arg(QLatin1String(type));
            columns += QStringLiteral(", C%1 text").arg(i);
            values << QStringLiteral("'1'");
            ++n;
            list += QStringLiteral("TipoComponente%1=campo\nNombreComponente%1=Campo%1\nNombreCampo%1=C%1\n"
                                   "AnchoComponente%1=121\nAltoComponente%1=21\n")
                        .arg(n);
        }
        // Each grid is a component tied to data set g, whose SQL selects the detail rows of the
        // current record (@IdRegistro) in group g.
        for (int g = 1; g <= kGrids; ++g) {
            ++n;
            list += QStringLiteral("TipoComponente%1=conjunto-datos\nNombreComponente%1=ConjuntoDatos%2\n"
                                   "AnchoComponente%1=400\nAltoComponente%1=150\nIdConjuntoDeDatos%1=%2\n")
                        .arg(n)
                        .arg(g);
            run(central,
                QStringLiteral(
                    "insert into conjunto_dato values (%1, 'g', 'select * from detalle where Id_padre = "
                    "@IdRegistro and Grupo = %1', 2)")
                    .arg(g));
        }
        list += QStringLiteral("Items=%1\n").arg(n);
        run(data, QStringLiteral("create table grande (%1)").arg(columns));
        run(data, QStringLiteral("insert into grande values (%1)").arg(values.join(QLatin1Char(','))));
        run(data,
            QStringLiteral("create table detalle (Id integer, Id_padre integer, Grupo integer, Texto text, "
                           "Monto real)"));
        // The recursive query yields k from 1 to 2,500 with Grupo = 1 + k % 5 (k=5 gives group 1,
        // k=1 group 2), so each of the five groups gets 500 rows, all with Id_padre 1.
        run(data,
            QStringLiteral("insert into detalle with recursive n(k) as (select 1 union all select k + 1 from "
                           "n where k < "
                           "%1) select k, 1, 1 + k % %2, 'linea ' || k, k * 1.5 from n")
                .arg(500 * kGrids)
                .arg(kGrids));
        // Describes table "grande" on data source 2 with the field XML; the form row below uses
        // Id_tabla 1 to reach it.
        TvxQuery q;
        q.setParametrosConexion(central);
        q.setTableName(QStringLiteral("tabla"));
        q.AddField(QStringLiteral("Id"), 1);
        q.AddField(QStringLiteral("Nombre"), QStringLiteral("grande"));
        q.AddField(QStringLiteral("Id_origen_dato"), 2);
        q.AddField(QStringLiteral("Datos"),
            QStringLiteral("<?xml version=\"1.0\"?><TABLA><CAMPOS>%1</CAMPOS></TABLA>").arg(fields));
        q.Insert();
        TvxQuery f;
        f.setParametrosConexion(central);
        f.setTableName(QStringLiteral("formulario"));
        f.AddField(QStringLiteral("Id"), 1);
        f.AddField(QStringLiteral("Nombre"), QStringLiteral("Grande"));
        f.AddField(QStringLiteral("Id_tabla"), 1);
        f.AddField(QStringLiteral("Datos_layout"), list);
        f.Insert();
    }
};

BenchWorkspace& workspace()
{
    // A function-local static is built on the first call only, so the whole setup runs once and
    // outside any timed loop, since both benchmarks call this before iterating.
    static BenchWorkspace e;
    return e;
}

void BM_LoadFormLogic(benchmark::State& state)
{
    workspace();
    std::size_t controls = 0;
    for (auto _ : state) {
        // Set before every build; the detail rows all have Id_padre 1, matching IdRegistro=1 here.
        PControl.Variables = QStringLiteral("IdRegistro=1");
        FormController form;
        form.setTabla(QStringLiteral("formulario"));
        form.setActualId(1);
        // All 200 fields plus 5 grids give 205 controls; any build error stops the benchmark with
        // the joined messages.
        controls = form.controls().size();
        if (!form.buildErrors().isEmpty())
            state.SkipWithError(qPrintable(form.buildErrors().join(QLatin1Char(' '))));
    }
    // Checks the count from the last iteration only.
    if (controls != std::size_t(kFields + kGrids))
        state.SkipWithError("not every control was built");
    state.counters["controls"] = double(controls);
}
BENCHMARK(BM_LoadFormLogic)->Unit(benchmark::kMillisecond);

void BM_OpenFormWindow(benchmark::State& state)
{
    workspace();
    std::size_t controls = 0;
    for (auto _ : state) {
        PControl.Variables = QStringLiteral("IdRegistro=1");
        auto form = std::make_unique<TFrmMostrarFormulario>();
        // Messages are handed to a handler that ignores them, so the timing does not depend on how
        // they would be shown.
        form->setShowMessage([](const QString&) {});
        form->setTabla(QStringLiteral("formulario"));
        form->setActualId(1);
        form->show();
        // Handles the events queued by show() inside the timed region.
        QCoreApplication::processEvents();
        controls = form->controller().controls().size();
        // Closing the window is not opening it.
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    if (controls != std::size_t(kFields + kGrids))
        state.SkipWithError("not every control was built");
    state.counters["controls"] = double(controls);
}
BENCHMARK(BM_OpenFormWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Clears cached connections before main returns, which is before the static workspace and its
    // temporary directory are destroyed.
    ConnectionCache::session().clear();
    return 0;
}
