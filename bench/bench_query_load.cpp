// Loading a 1,000,000-row, 8-column result from an encrypted SQLite file into a MemTable,
// beside the same query through the sqlcipher command-line tool on a plain copy and a bare C loop
// over the SQLite API into typed vectors (the floor to approach).
//
// Prints rows per second and the peak memory of each load. CORVEL_BENCH_ROWS changes the size.
#include "platform/data/MemTable.h"
#include "platform/data/SqliteConnection.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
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
    }
    state.SetItemsProcessed(state.iterations() * rowCount());
    state.counters["rows_per_s"]
        = benchmark::Counter(double(rowCount()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MiB"] = peak;
    state.counters["table_MiB"] = tableMiB;
}

// The floor: a plain loop over the SQLite C API into typed vectors.
void PlainLoopIntoVectors(benchmark::State& state)
{
    Files& f = files();
    double peak = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(f.encrypted.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(db, ("PRAGMA key = '" + kKey.toStdString() + "'").c_str(), nullptr, nullptr, nullptr);
        malloc_trim(0);
        const double base = statusMiB("VmRSS:");
        resetPeak();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kQuery.toUtf8().constData(), -1, &st, nullptr);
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
        sqlite3_finalize(st);
        sqlite3_close(db);
        peak = std::max(peak, statusMiB("VmHWM:") - base);
        benchmark::DoNotOptimize(id.size());
    }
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
