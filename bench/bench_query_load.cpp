// Loading a 1,000,000-row, 8-column result from an encrypted SQLite file into a MemTable,
// beside the same query through the sqlcipher command-line tool on a plain copy and a bare C loop
// over the SQLite API into typed vectors (the floor to approach).
//
// Prints rows per second and the peak memory of each load, then a summary of CORVEL_BENCH_RUNS
// runs (5 by default) of the two loads interleaved. CORVEL_BENCH_ROWS changes the size.
// The floor opens the file as the connection does and must load the same rows with the same
// checksum of values as the table; otherwise both benchmarks report an error and the program
// fails.
#include "platform/data/MemTable.h"
#include "platform/data/SqliteConnection.h"
#include "platform/data/SqliteKeyCache.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <bit>
#include <cstdio>
#include <malloc.h>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace corvel;

namespace {

const QString kKey = QStringLiteral("bench-key");
const QString kQuery = QStringLiteral("select * from movimiento");

int rowCount()
{
    const int n = qEnvironmentVariableIntValue("CORVEL_BENCH_ROWS");
    return n > 0 ? n : 1000000;
}

struct Files {
    QTemporaryDir dir;
    QString encrypted;
    QString plain;
};

void fill(const QString& path, const QString& key)
{
    SqliteConnection c(path, SqliteOptions { path, key, true });
    c.exec(QStringLiteral(
        "create table movimiento (Id integer primary key, Codigo varchar(20), Nombre varchar(60), "
        "Monto double, Cantidad int, Alta datetime, Nota text, Activo int)"));
    c.exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
        "insert into movimiento select i, 'C' || i, 'Cliente número ' || i, i * 1.25, i % 100, "
        "'2023-03-04 10:05:07.042', 'nota del movimiento ' || i, i % 2 from n")
               .arg(rowCount()));
}

Files& files()
{
    static Files f = [] {
        Files x;
        x.encrypted = x.dir.filePath(QStringLiteral("cifrada.db"));
        x.plain = x.dir.filePath(QStringLiteral("plana.db"));
        fill(x.encrypted, kKey);
        fill(x.plain, QString());
        return x;
    }();
    return f;
}

// What both loads must agree on: the rows and a checksum over every value.
struct Loaded {
    qint64 rows = -1;
    quint64 checksum = 0;
};
Loaded tableLoaded, floorLoaded;

// Order-sensitive within a row, additive across rows.
struct Checksum {
    quint64 sum = 0;
    quint64 row = 0;
    void add(quint64 v) { row = row * 1099511628211ULL + v + 0x9e3779b97f4a7c15ULL; }
    void add(QStringView v) { add(quint64(qHash(v, 0))); }
    void add(double v) { add(std::bit_cast<quint64>(v)); }
    void endRow()
    {
        sum += row;
        row = 0;
    }
};

quint64 checksumOf(const MemTable& t)
{
    Checksum c;
    const int n = t.rowCount();
    for (int r = 0; r < n; ++r) {
        c.add(quint64(t.int64At(r, 1)));
        c.add(t.textViewAt(r, 2));
        c.add(t.textViewAt(r, 3));
        c.add(t.doubleAt(r, 4));
        c.add(quint64(t.int64At(r, 5)));
        c.add(QStringView(t.value(r, 6).toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))));
        c.add(t.textViewAt(r, 7));
        c.add(quint64(t.int64At(r, 8)));
        c.endRow();
    }
    return c.sum;
}

// Run after both loads: a side that did other work than the other reports an error.
bool sameWork(benchmark::State& state)
{
    if (tableLoaded.rows < 0 || floorLoaded.rows < 0)
        return true; // the other side has not run (yet) in this process
    if (tableLoaded.rows != rowCount() || floorLoaded.rows != rowCount()) {
        state.SkipWithError(QStringLiteral("rows loaded: table %1, floor %2, expected %3")
                                .arg(tableLoaded.rows)
                                .arg(floorLoaded.rows)
                                .arg(rowCount())
                                .toStdString()
                                .c_str());
        return false;
    }
    if (tableLoaded.checksum != floorLoaded.checksum) {
        state.SkipWithError("the table and the floor loaded different values");
        return false;
    }
    return true;
}

// The peak resident memory is reset before each load, so it measures that load alone.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double statusMiB(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// One load, timed from opening the file to the last row stored.
struct Run {
    double ms = 0;
    double peakMiB = 0; // the load's rise of the resident memory
    double tableMiB = 0; // what the table says it holds (0 for the floor)
    qint64 rows = 0;
    long minorFaults = 0; // pages touched fresh during the load
};

long minorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

class LoadTimer {
public:
    LoadTimer() { m_clock.start(); }
    // The memory before the load itself: the connection's handle is not part of it.
    void startMemory()
    {
        malloc_trim(0);
        m_base = statusMiB("VmRSS:");
        resetPeak();
        m_faults = minorFaults();
    }
    Run finish(qint64 rows) const
    {
        return { double(m_clock.nsecsElapsed()) / 1e6, statusMiB("VmHWM:") - m_base, 0, rows,
            minorFaults() - m_faults };
    }

private:
    QElapsedTimer m_clock;
    double m_base = 0;
    long m_faults = 0;
};

// The table side; `loaded`, when given, receives its rows and checksum (not timed).
Run loadTable(Loaded* loaded)
{
    Files& f = files();
    LoadTimer timer;
    SqliteConnection c(f.encrypted, SqliteOptions { f.encrypted, kKey, false });
    c.open();
    timer.startMemory();
    MemTable t;
    c.query(kQuery, {}, t);
    c.close(); // as the floor closes its handle
    Run run = timer.finish(t.rowCount());
    run.tableMiB = double(t.bytesUsed()) / (1024.0 * 1024.0);
    if (loaded)
        *loaded = { t.rowCount(), checksumOf(t) };
    return run;
}

[[noreturn]] void floorFailed(sqlite3* db)
{
    qFatal("the floor could not read the file: %s", sqlite3_errmsg(db));
}

// What the floor loads: typed vectors, one per column.
struct FloorColumns {
    std::vector<qint64> id, cantidad, activo;
    std::vector<double> monto;
    std::vector<QString> codigo, nombre, alta, nota;

    quint64 checksum() const
    {
        Checksum c;
        for (std::size_t r = 0; r < id.size(); ++r) {
            c.add(quint64(id[r]));
            c.add(codigo[r]);
            c.add(nombre[r]);
            c.add(monto[r]);
            c.add(quint64(cantidad[r]));
            c.add(alta[r]);
            c.add(nota[r]);
            c.add(quint64(activo[r]));
            c.endRow();
        }
        return c.sum;
    }
};

QString textColumn(sqlite3_stmt* st, int c)
{
    return QString::fromUtf8(
        reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
}

// The floor's loop, apart so that a profile shows it alone.
Q_NEVER_INLINE FloorColumns stepAll(sqlite3_stmt* st)
{
    FloorColumns v;
    while (sqlite3_step(st) == SQLITE_ROW) {
        v.id.push_back(sqlite3_column_int64(st, 0));
        v.codigo.push_back(textColumn(st, 1));
        v.nombre.push_back(textColumn(st, 2));
        v.monto.push_back(sqlite3_column_double(st, 3));
        v.cantidad.push_back(sqlite3_column_int64(st, 4));
        v.alta.push_back(textColumn(st, 5));
        v.nota.push_back(textColumn(st, 6));
        v.activo.push_back(sqlite3_column_int64(st, 7));
    }
    return v;
}

// The floor: a plain loop over the SQLite C API into typed vectors. The file is opened as the
// connection opens it (the key derived once per process, 4 KB cipher pages, one thread per
// handle).
Run loadFloor(Loaded* loaded)
{
    Files& f = files();
    LoadTimer timer;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(
            f.encrypted.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK
        || sqlite3_exec(db,
               ("PRAGMA key = \"" + SqliteKeyCache::rawKeyText(f.encrypted, kKey)
                   + "\"; PRAGMA cipher_page_size = 4096")
                   .constData(),
               nullptr, nullptr, nullptr)
            != SQLITE_OK)
        floorFailed(db);
    timer.startMemory();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kQuery.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        floorFailed(db);
    const FloorColumns v = stepAll(st);
    if (sqlite3_finalize(st) != SQLITE_OK)
        floorFailed(db);
    sqlite3_close(db);
    const Run run = timer.finish(qint64(v.id.size()));
    if (loaded)
        *loaded = { qint64(v.id.size()), v.checksum() };
    return run;
}

// Google Benchmark rows: the time of each load without its checksum.
template <Run (*load)(Loaded*)> void benchmarkLoad(benchmark::State& state, Loaded& loaded)
{
    Run worst;
    for (auto _ : state) {
        const bool last = state.iterations() + 1 == state.max_iterations;
        const Run run = load(last ? &loaded : nullptr);
        state.SetIterationTime(run.ms / 1000.0);
        worst.peakMiB = std::max(worst.peakMiB, run.peakMiB);
        worst.tableMiB = run.tableMiB;
    }
    if (!sameWork(state))
        return;
    state.SetItemsProcessed(state.iterations() * rowCount());
    state.counters["rows_per_s"]
        = benchmark::Counter(double(rowCount()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MiB"] = worst.peakMiB;
    if (worst.tableMiB > 0)
        state.counters["table_MiB"] = worst.tableMiB;
}

void LoadIntoMemTable(benchmark::State& state)
{
    benchmarkLoad<loadTable>(state, tableLoaded);
}

void PlainLoopIntoVectors(benchmark::State& state)
{
    benchmarkLoad<loadFloor>(state, floorLoaded);
}

// The sqlcipher command-line tool running the same query on the plain copy, output discarded.
void CommandLineToolOnPlainCopy(benchmark::State& state)
{
    Files& f = files();
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("sqlcipher"), { f.plain, kQuery + QLatin1Char(';') });
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            state.SkipWithError("the sqlcipher command-line tool is not available");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * rowCount());
    state.counters["rows_per_s"]
        = benchmark::Counter(double(rowCount()), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(LoadIntoMemTable)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(PlainLoopIntoVectors)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(CommandLineToolOnPlainCopy)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

namespace {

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

struct Side {
    Figures ms;
    Figures faults;
    double peakMiB = 0;
    double tableMiB = 0;
    Loaded loaded;

    // False when the load did not bring every row.
    bool add(const Run& run)
    {
        ms.values.push_back(run.ms);
        faults.values.push_back(double(run.minorFaults));
        peakMiB = std::max(peakMiB, run.peakMiB);
        tableMiB = run.tableMiB;
        return run.rows == rowCount();
    }
};

} // namespace

// After the rows above: the two sides interleaved, run by run, their order alternated, so a
// slow minute of the host weighs on both; the ratio is taken within each run.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const int runs = std::max(1, qEnvironmentVariableIntValue("CORVEL_BENCH_RUNS") ?: 5);
    // The file and the key, derived once per process, are ready before the first run.
    SqliteKeyCache::rawKeyText(files().encrypted, kKey);
    Side table, floor;
    Figures ratio;
    bool allRows = true;
    for (int i = 0; i < runs; ++i) {
        // The checksums of the first run prove the work; the others count rows.
        Loaded* tableCheck = i == 0 ? &table.loaded : nullptr;
        Loaded* floorCheck = i == 0 ? &floor.loaded : nullptr;
        Run ours, base;
        if (i % 2 == 0) {
            ours = loadTable(tableCheck);
            base = loadFloor(floorCheck);
        } else {
            base = loadFloor(floorCheck);
            ours = loadTable(tableCheck);
        }
        allRows = table.add(ours) && allRows;
        allRows = floor.add(base) && allRows;
        ratio.values.push_back(ours.ms / base.ms);
    }
    std::printf("\nload of %d rows x 8 columns, %d runs interleaved (best / median):\n", rowCount(), runs);
    std::printf("  MemTable       %9.1f / %9.1f ms  peak %6.1f MiB (table %.1f MiB), %.0f minor faults\n",
        table.ms.best(), table.ms.median(), table.peakMiB, table.tableMiB, table.faults.median());
    std::printf("  typed vectors  %9.1f / %9.1f ms  peak %6.1f MiB, %.0f minor faults\n", floor.ms.best(),
        floor.ms.median(), floor.peakMiB, floor.faults.median());
    std::printf("  ratio per run  %9.3f / %9.3f\n", ratio.best(), ratio.median());
    std::printf("  same work: %lld and %lld rows, checksums %016llx and %016llx\n",
        static_cast<long long>(table.loaded.rows), static_cast<long long>(floor.loaded.rows),
        static_cast<unsigned long long>(table.loaded.checksum),
        static_cast<unsigned long long>(floor.loaded.checksum));
    if (!allRows || table.loaded.rows != rowCount() || floor.loaded.rows != rowCount()
        || table.loaded.checksum != floor.loaded.checksum) {
        std::fprintf(stderr, "the table and the floor did not load the same rows and values\n");
        return 1;
    }
    return 0;
}
