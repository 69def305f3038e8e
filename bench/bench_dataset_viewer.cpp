// Opening a data set of 300,000 sales lines (9 columns, as the demo's "Detalle de Ventas") in a
// tab: the viewer is built inside a tab page not laid out yet, runs its statement, arranges its
// grid and the tab is shown and painted. A user's first opening has no stored layout, so the
// columns are fitted to their content; a later one applies the layout its last closing stored.
//
// First proves that both sides show the same rows with the same values (row count and a checksum
// of every cell's text as the grid shows it; otherwise the program fails), then prints each
// side's best and median of CORVEL_BENCH_RUNS openings (5 by default), taken in turns with the
// order swapped run by run, and the ratio of the first opening to a later one.
// CORVEL_BENCH_ROWS changes the size.

#include "documents/common/UserLayoutStore.h"
#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "platform/data/ConnectionCache.h"
#include "platform/model/GridEngine.h"
#include "platform/widgets/GroupingGrid.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

using namespace corvel;

namespace {

constexpr qint64 kDataSet = 20;

int rowCount()
{
    static const int rows = qEnvironmentVariableIntValue("CORVEL_BENCH_ROWS") ?: 300000;
    return rows;
}

QString parameters(const QString& file)
{
    return QStringLiteral(
        "<Parametros_conexion><Tipo_conexion>UNIDAC</Tipo_conexion><Tipo_base_datos>SQLITE"
        "</Tipo_base_datos><Cadena_conexion>Provider Name=SQLite;Database=%1;Force Create "
        "Database=True</Cadena_conexion><Prefijo_tablas></Prefijo_tablas></Parametros_conexion>")
        .arg(file);
}

void run(const QString& connection, const QString& sql)
{
    TvxQuery q;
    q.setParametrosConexion(connection);
    q.setSQL(sql);
    q.ExecSQL();
}

// The definitions on data source 1, the sales lines on data source 2.
struct Workspace {
    QTemporaryDir dir;
    Workspace()
    {
        const QString central = parameters(dir.filePath(QStringLiteral("central.db")));
        const QString data = parameters(dir.filePath(QStringLiteral("datos.db")));
        PControl.ModeloNegocioLocal = true;
        PControl.ParametrosConexionOD = central;
        PControl.IdUsuario = 7;
        run(central, QStringLiteral("create table origen_dato (Id integer, Parametros text)"));
        run(central,
            QStringLiteral(
                "create table conjunto_dato (Id integer, Nombre text, Sentencias text, Sentencia_sql "
                "text, Id_origen_dato integer, Id_tabla integer, Lista_formularios text, Parametros "
                "text, Formulario text, Codigo_script text, Cargar_inmediatamente integer)"));
        run(central, QStringLiteral("insert into origen_dato values (2, '%1')").arg(data));
        const QString statement
            = QStringLiteral("select Fecha, Region, Ciudad, Vendedor, Categoria, Producto, "
                             "Cantidad, Precio, Monto from venta_detalle");
        run(central,
            QStringLiteral(
                "insert into conjunto_dato (Id, Nombre, Sentencias, Sentencia_sql, Id_origen_dato, "
                "Id_tabla, Cargar_inmediatamente) values (%1, 'Detalle de Ventas', '%2', '%2', 2, 0, 1)")
                .arg(kDataSet)
                .arg(statement));
        run(data,
            QStringLiteral(
                "create table venta_detalle (Id integer primary key, Fecha date, Region varchar(50), "
                "Ciudad varchar(50), Vendedor varchar(100), Categoria varchar(50), Producto "
                "varchar(100), Cantidad integer, Precio real, Monto real)"));
        run(data,
            QStringLiteral(
                "insert into venta_detalle (Fecha, Region, Ciudad, Vendedor, Categoria, Producto, Cantidad, "
                "Precio, Monto) with recursive n(k) as (select 1 union all select k + 1 from n where k < "
                "%1), "
                "f(k, c, v, p, q) as (select k, (k * 7) % 12, (k * 11 + k / 5) % 25, (k * 13 + k / 12) % 60, "
                "1 + (k * 17 + k / 3) % 12 from n) "
                "select date('2024-01-01', '+' || (k % 731) || ' days'), "
                "case c % 4 when 0 then 'Norte' when 1 then 'Centro' when 2 then 'Sur' else 'Austral' end, "
                "case c when 0 then 'Antofagasta' when 1 then 'Santiago' when 2 then 'Concepcion' when 3 "
                "then "
                "'Punta Arenas' when 4 then 'Iquique' when 5 then 'Rancagua' when 6 then 'Temuco' when 7 "
                "then "
                "'Coyhaique' when 8 then 'La Serena' when 9 then 'Valparaiso' when 10 then 'Valdivia' else "
                "'Puerto Natales' end, 'Vendedor ' || substr('0' || (v + 1), -2), "
                "case p % 4 when 0 then 'Repuestos' when 1 then 'Equipos' when 2 then 'Servicios' else "
                "'Insumos' end, 'Producto ' || substr('0' || (p + 1), -2), q, "
                "round(500 + (p * 7919) % 49500, 0), q * round(500 + (p * 7919) % 49500, 0) from f")
                .arg(rowCount()));
    }
};

Workspace& workspace()
{
    static Workspace w;
    return w;
}

// The user's layouts, as the local cache keeps them.
struct Layouts : UserLayoutStore {
    QHash<qint64, QString> rows; // by data set
    std::optional<QString> read(const Clave& key) override
    {
        const auto it = rows.find(key.objectId);
        return it == rows.end() ? std::nullopt : std::optional<QString>(*it);
    }
    void save(const Clave& key, const QString& data) override { rows[key.objectId] = data; }
};

// What the user sees once the tab is open: the rows and a checksum of every cell's text.
struct Shown {
    int rows = 0;
    quint64 checksum = 0;
};

Shown shownBy(const GridEngine& engine, int columns)
{
    Shown shown { engine.rowCount(), 1469598103934665603ULL };
    for (int row = 0; row < shown.rows; ++row)
        for (int column = 0; column < columns; ++column)
            for (const QChar c : engine.cellText(row, column)) {
                shown.checksum ^= c.unicode();
                shown.checksum *= 1099511628211ULL;
            }
    return shown;
}

// A tab page as the main window makes one, the viewer in it, the tab shown and painted.
class Opening {
public:
    explicit Opening(const QHash<qint64, QString>& stored)
    {
        auto layouts = std::make_unique<Layouts>();
        layouts->rows = stored;
        m_layouts = layouts.get();
        m_tab.resize(1600, 900);
        auto* column = new QVBoxLayout(&m_tab);
        column->setContentsMargins(0, 0, 0, 0);
        m_viewer = new TFrmMostrarConjuntoDato(&m_tab, nullptr, std::move(layouts));
        column->addWidget(m_viewer);
        m_viewer->setActualId(kDataSet);
        m_tab.show();
        // The deferred widening and the first paint.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    Shown shown() const
    {
        const GroupingGrid& grid = *m_viewer->cxGrid1();
        return shownBy(grid.engine(), int(grid.state().columns.size()));
    }
    // What closing the tab stores for the next opening.
    QHash<qint64, QString> close()
    {
        m_viewer->closing();
        return m_layouts->rows;
    }

private:
    QWidget m_tab;
    TFrmMostrarConjuntoDato* m_viewer; // child of m_tab
    Layouts* m_layouts; // owned by m_viewer
};

// The layout the first opening leaves when its tab closes.
const QHash<qint64, QString>& storedLayout()
{
    static const QHash<qint64, QString> stored = [] {
        workspace();
        Opening first({});
        return first.close();
    }();
    return stored;
}

double openMs(const QHash<qint64, QString>& stored, Shown* shown)
{
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<Opening> opening = std::make_unique<Opening>(stored);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (shown)
        *shown = opening->shown();
    return ms;
}

// Closing the tab is not opening it.
void OpenWithoutStoredLayout(benchmark::State& state)
{
    storedLayout();
    for (auto _ : state) {
        auto opening = std::make_unique<Opening>(QHash<qint64, QString>());
        state.PauseTiming();
        opening.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rowCount();
}
BENCHMARK(OpenWithoutStoredLayout)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void OpenWithStoredLayout(benchmark::State& state)
{
    const QHash<qint64, QString>& stored = storedLayout();
    for (auto _ : state) {
        auto opening = std::make_unique<Opening>(stored);
        state.PauseTiming();
        opening.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rowCount();
}
BENCHMARK(OpenWithStoredLayout)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

struct Figures {
    std::vector<double> values;
    double best() const { return *std::min_element(values.begin(), values.end()); }
    double median() const
    {
        std::vector<double> s = values;
        std::sort(s.begin(), s.end());
        return s.size() % 2 ? s[s.size() / 2] : (s[s.size() / 2 - 1] + s[s.size() / 2]) / 2;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const int runs = std::max(1, qEnvironmentVariableIntValue("CORVEL_BENCH_RUNS") ?: 5);
    const QHash<qint64, QString>& stored = storedLayout();
    if (stored.isEmpty()) {
        std::fprintf(stderr, "closing the first opening stored no layout\n");
        return 1;
    }
    // First the proof that both sides show the same rows and values (an untimed opening each).
    Shown firstShown;
    Shown laterShown;
    openMs({}, &firstShown);
    openMs(stored, &laterShown);
    std::printf("\nsame work: %d and %d rows shown; checksums of the cells %016llx and %016llx\n",
        firstShown.rows, laterShown.rows, static_cast<unsigned long long>(firstShown.checksum),
        static_cast<unsigned long long>(laterShown.checksum));
    if (firstShown.rows != rowCount() || laterShown.rows != rowCount()
        || firstShown.checksum != laterShown.checksum) {
        std::fprintf(stderr, "the two openings did not show the same rows and values\n");
        ConnectionCache::session().clear();
        return 1;
    }
    Figures first;
    Figures later;
    Figures ratio;
    for (int i = 0; i < runs; ++i) {
        // The order swaps run by run.
        double without = 0;
        double with = 0;
        if (i % 2 == 0) {
            without = openMs({}, nullptr);
            with = openMs(stored, nullptr);
        } else {
            with = openMs(stored, nullptr);
            without = openMs({}, nullptr);
        }
        first.values.push_back(without);
        later.values.push_back(with);
        ratio.values.push_back(without / with);
    }
    std::printf(
        "opening %d rows x 9 columns in a tab, %d runs in turns (best / median):\n", rowCount(), runs);
    std::printf("  without a stored layout (first opening) %8.1f / %8.1f ms\n", first.best(), first.median());
    std::printf("  with a stored layout (later opening)    %8.1f / %8.1f ms\n", later.best(), later.median());
    std::printf("  first to later: ratio of medians %.3f, median of the runs' ratios %.3f\n",
        first.median() / later.median(), ratio.median());
    ConnectionCache::session().clear();
    return 0;
}
