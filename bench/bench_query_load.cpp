// Loading a 1,000,000-row, 8-column result from an encrypted SQLite file into a MemTable,
// beside the same query through the sqlcipher command-line tool on a plain copy and a bare C loop
// over the SQLite API into typed vectors (the floor to approach).
//
// Prints rows per second and the peak memory of each load. CORVEL_BENCH_ROWS changes the size.
// The floor opens the file as the connection does and must load the same rows with the same
// checksum of values as the table; otherwise both benchmarks report an error.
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

void LoadIntoMemTable(benchmark::State& state)
{
    Files& f = files();
    double peak = 0, base = 0, tableMiB = 0;
    for (auto _ : state) {
        SqliteConnection c(f.encrypted, SqliteOptions { f.encrypted, kKey, false });
        c.open();
        malloc_trim(0);
        base = statusMiB("VmRSS:");
        resetPeak();
        MemTable t;
        c.query(kQuery, {}, t);
        peak = std::max(peak, statusMiB("VmHWM:") - base);
        tableMiB = double(t.bytesUsed()) / (1024.0 * 1024.0);
        benchmark::DoNotOptimize(t.recordCount());
        if (state.iterations() + 1 == state.max_iterations) {
            state.PauseTiming();
            tableLoaded = { t.rowCount(), checksumOf(t) };
            state.ResumeTiming();
        }
    }
    if (!sameWork(state))
        return;
    state.SetItemsProcessed(state.iterations() * rowCount());
    state.counters["rows_per_s"]
        = benchmark::Counter(double(rowCount()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MiB"] = peak;
    state.counters["table_MiB"] = tableMiB;
}

[[noreturn]] void floorFailed(sqlite3* db)
{
    qFatal("the floor could not read the file: %s", sqlite3_errmsg(db));
}

// The floor: a plain loop over the SQLite C API into typed vectors. The file is opened as the
// connection opens it (the key derived once per process, 4 KB cipher pages, one thread per
// handle).
void PlainLoopIntoVectors(benchmark::State& state)
{
    Files& f = files();
    double peak = 0;
    for (auto _ : state) {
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
        malloc_trim(0);
        const double base = statusMiB("VmRSS:");
        resetPeak();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, kQuery.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            floorFailed(db);
        std::vector<qint64> id, cantidad, activo;
        std::vector<double> monto;
        std::vector<QString> codigo, nombre, alta, nota;
        while (sqlite3_step(st) == SQLITE_ROW) {
            id.push_back(sqlite3_column_int64(st, 0));
            codigo.push_back(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1)));
            nombre.push_back(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), sqlite3_column_bytes(st, 2)));
            monto.push_back(sqlite3_column_double(st, 3));
            cantidad.push_back(sqlite3_column_int64(st, 4));
            alta.push_back(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(st, 5)), sqlite3_column_bytes(st, 5)));
            nota.push_back(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(st, 6)), sqlite3_column_bytes(st, 6)));
            activo.push_back(sqlite3_column_int64(st, 7));
        }
        if (sqlite3_finalize(st) != SQLITE_OK)
            floorFailed(db);
        sqlite3_close(db);
        peak = std::max(peak, statusMiB("VmHWM:") - base);
        benchmark::DoNotOptimize(id.size());
        if (state.iterations() + 1 == state.max_iterations) {
            state.PauseTiming();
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
            floorLoaded = { qint64(id.size()), c.sum };
            state.ResumeTiming();
        }
    }
    if (!sameWork(state))
        return;
    state.SetItemsProcessed(state.iterations() * rowCount());
    state.counters["rows_per_s"]
        = benchmark::Counter(double(rowCount()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MiB"] = peak;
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

BENCHMARK(LoadIntoMemTable)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(PlainLoopIntoVectors)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(CommandLineToolOnPlainCopy)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK_MAIN();
