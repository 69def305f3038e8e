// Loading a 1,000,000-row, 8-column result from an encrypted SQLite file into a MemTable,
// beside the same query through the sqlcipher command-line tool on a plain copy and three bare
// C loops over the SQLite API: into typed vectors grown as they go, into typed vectors reserved
// beforehand (the tight loop: the CPU floor to approach), and stepping with a read of every value
// and no store (the wall-clock floor: what reading the file costs).
//
// Prints rows per second and the peak memory of each load, then a summary of CORVEL_BENCH_RUNS
// runs (5 by default) of the loads interleaved, their order rotated run by run, with the ratios
// taken within each run: CPU (user + system, every thread) to the tight loop's, wall time to the
// bare step-and-read's. CORVEL_BENCH_ROWS changes the size. The loops open the file as the
// connection does and must load the same rows with the same checksum of values as the table
// (the bare read: the same sum of integers and bytes of texts); otherwise the benchmarks report
// an error and the program fails.
#include "platform/data/MemTable.h"
#include "platform/data/SqliteConnection.h"
#include "platform/data/SqliteKeyCache.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <bit>
#include <cstdio>
#include <malloc.h>
#include <memory>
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
Loaded tableLoaded, floorLoaded, tightLoaded, bareLoaded;

// What the bare read sees: the rows, the sum of the integers and the bytes of the texts.
struct ReadSum {
    qint64 rows = 0;
    quint64 integers = 0;
    quint64 textBytes = 0;
    double reals = 0;
    bool operator==(const ReadSum&) const = default;
};
ReadSum tableReadSum, bareReadSum;

ReadSum readSumOf(const MemTable& t)
{
    ReadSum s;
    s.rows = t.rowCount();
    for (int r = 0; r < t.rowCount(); ++r) {
        s.integers += quint64(t.int64At(r, 1)) + quint64(t.int64At(r, 5)) + quint64(t.int64At(r, 8));
        for (int f : { 2, 3, 7 })
            s.textBytes += quint64(t.textViewAt(r, f).toUtf8().size());
        s.textBytes += 23; // "yyyy-MM-dd HH:mm:ss.zzz"
        s.reals += t.doubleAt(r, 4);
    }
    return s;
}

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

// Run after both loads: a side that did other work than the table reports an error. The bare
// read keeps no values: its rows and sums stand for the checksum.
bool sameWork(benchmark::State& state, const Loaded& other, bool bare = false)
{
    if (tableLoaded.rows < 0 || other.rows < 0)
        return true; // the other side has not run (yet) in this process
    if (tableLoaded.rows != rowCount() || other.rows != rowCount()) {
        state.SkipWithError(QStringLiteral("rows loaded: table %1, other side %2, expected %3")
                                .arg(tableLoaded.rows)
                                .arg(other.rows)
                                .arg(rowCount())
                                .toStdString()
                                .c_str());
        return false;
    }
    if (bare ? !(tableReadSum == bareReadSum) : tableLoaded.checksum != other.checksum) {
        state.SkipWithError("the table and the other side loaded different values");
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
    double cpuMs = 0; // user and system time of every thread of the process
};

long minorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

double cpuMsNow()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

class LoadTimer {
public:
    LoadTimer()
        : m_cpu(cpuMsNow())
    {
        m_clock.start();
    }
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
            minorFaults() - m_faults, cpuMsNow() - m_cpu };
    }

private:
    QElapsedTimer m_clock;
    double m_cpu = 0;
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
    if (loaded) {
        *loaded = { t.rowCount(), checksumOf(t) };
        tableReadSum = readSumOf(t);
    }
    return run;
}

[[noreturn]] void floorFailed(sqlite3* db)
{
    qFatal("the floor could not read the file: %s", sqlite3_errmsg(db));
}

// What the floor loads: typed vectors, one per column.
struct FloorColumns {
    std::vector<qint64> id, count, active;
    std::vector<double> amount;
    std::vector<QString> code, name, alta, note;

    quint64 checksum() const
    {
        Checksum c;
        for (std::size_t r = 0; r < id.size(); ++r) {
            c.add(quint64(id[r]));
            c.add(code[r]);
            c.add(name[r]);
            c.add(amount[r]);
            c.add(quint64(count[r]));
            c.add(alta[r]);
            c.add(note[r]);
            c.add(quint64(active[r]));
            c.endRow();
        }
        return c.sum;
    }
};

// A text column as the table keeps one: UTF-16 units one after another, and where each ends;
// room made beforehand for `units` per row (the longest text of the column).
class TextVector {
public:
    TextVector(std::size_t rows, std::size_t units)
        : m_capacity(rows * units)
        , m_units(std::make_unique_for_overwrite<QChar[]>(m_capacity))
    {
        m_ends.reserve(rows);
    }
    void append(QStringDecoder& decoder, const unsigned char* utf8, int bytes)
    {
        if (m_capacity - m_used < std::size_t(bytes)) {
            m_capacity = std::max(m_capacity * 2, m_used + std::size_t(bytes));
            auto grown = std::make_unique_for_overwrite<QChar[]>(m_capacity);
            std::copy_n(m_units.get(), m_used, grown.get());
            m_units = std::move(grown);
        }
        // ASCII widened here, the rest (if any) through the library's decoder.
        QChar* out = m_units.get() + m_used;
        const unsigned char* end = utf8 + bytes;
        while (utf8 < end && *utf8 < 0x80)
            *out++ = QChar(char16_t(*utf8++));
        if (utf8 < end)
            out = decoder.appendToBuffer(
                out, QByteArrayView(reinterpret_cast<const char*>(utf8), qsizetype(end - utf8)));
        m_used = std::size_t(out - m_units.get());
        m_ends.push_back(quint32(m_used));
    }
    QStringView at(std::size_t r) const
    {
        const std::size_t begin = r ? m_ends[r - 1] : 0;
        return QStringView(m_units.get() + begin, qsizetype(m_ends[r] - begin));
    }

private:
    std::size_t m_capacity;
    std::size_t m_used = 0;
    std::unique_ptr<QChar[]> m_units;
    std::vector<quint32> m_ends;
};

// "yyyy-MM-dd HH:mm:ss.zzz" as milliseconds from the Julian day 0, as the table keeps a
// date-time; the bench's texts all have this form.
qint64 wallClockMs(const unsigned char* p)
{
    auto n = [p](int at, int digits) {
        int v = 0;
        for (int i = 0; i < digits; ++i)
            v = v * 10 + (p[at + i] - '0');
        return v;
    };
    // Julian day of a civil date, by arithmetic.
    const int a = (14 - n(5, 2)) / 12;
    const qint64 y = n(0, 4) + 4800 - a;
    const int m = n(5, 2) + 12 * a - 3;
    const qint64 day = n(8, 2) + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
    return day * 86400000 + ((n(11, 2) * 60 + n(14, 2)) * 60 + n(17, 2)) * 1000 + n(20, 3);
}

QString wallClockText(qint64 ms)
{
    return QDateTime(QDate::fromJulianDay(ms / 86400000), QTime::fromMSecsSinceStartOfDay(int(ms % 86400000)))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// What the tight loop loads: typed vectors reserved for every row, texts and date-times as the
// table keeps them.
struct TightColumns {
    explicit TightColumns(std::size_t rows)
        : code(rows, 8)
        , name(rows, 22)
        , note(rows, 27)
    {
        for (auto* ints : { &id, &count, &alta, &active })
            ints->reserve(rows);
        amount.reserve(rows);
    }
    std::vector<qint64> id, count, alta, active;
    std::vector<double> amount;
    TextVector code, name, note;

    quint64 checksum() const
    {
        Checksum c;
        for (std::size_t r = 0; r < id.size(); ++r) {
            c.add(quint64(id[r]));
            c.add(code.at(r));
            c.add(name.at(r));
            c.add(amount[r]);
            c.add(quint64(count[r]));
            c.add(QStringView(wallClockText(alta[r])));
            c.add(note.at(r));
            c.add(quint64(active[r]));
            c.endRow();
        }
        return c.sum;
    }
};

// The tight loop, apart so that a profile shows it alone.
Q_NEVER_INLINE void stepTight(sqlite3_stmt* st, TightColumns& v)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    auto text = [&](TextVector& into, int c) {
        const unsigned char* utf8 = sqlite3_column_text(st, c);
        into.append(decoder, utf8, sqlite3_column_bytes(st, c));
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        v.id.push_back(sqlite3_column_int64(st, 0));
        text(v.code, 1);
        text(v.name, 2);
        v.amount.push_back(sqlite3_column_double(st, 3));
        v.count.push_back(sqlite3_column_int64(st, 4));
        v.alta.push_back(wallClockMs(sqlite3_column_text(st, 5)));
        text(v.note, 6);
        v.active.push_back(sqlite3_column_int64(st, 7));
    }
}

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
        v.code.push_back(textColumn(st, 1));
        v.name.push_back(textColumn(st, 2));
        v.amount.push_back(sqlite3_column_double(st, 3));
        v.count.push_back(sqlite3_column_int64(st, 4));
        v.alta.push_back(textColumn(st, 5));
        v.note.push_back(textColumn(st, 6));
        v.active.push_back(sqlite3_column_int64(st, 7));
    }
    return v;
}

// Every value read as its column's type, nothing kept.
Q_NEVER_INLINE ReadSum stepAndRead(sqlite3_stmt* st)
{
    ReadSum s;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++s.rows;
        s.integers += quint64(sqlite3_column_int64(st, 0)) + quint64(sqlite3_column_int64(st, 4))
            + quint64(sqlite3_column_int64(st, 7));
        for (int c : { 1, 2, 5, 6 }) {
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            s.textBytes += quint64(sqlite3_column_bytes(st, c));
        }
        s.reals += sqlite3_column_double(st, 3);
    }
    return s;
}

// The file opened as the connection opens it (the key derived once per process, 4 KB cipher
// pages, one thread per handle).
sqlite3* openAsTheConnection()
{
    Files& f = files();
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
    return db;
}

// A plain loop over the SQLite C API: into typed vectors (when `reserved`, reserved for every
// row, texts in UTF-16 one after another as the table keeps them; else QStrings), or reading
// every value and keeping none (`sum` given).
Run loadPlain(Loaded* loaded, bool reserved, ReadSum* sum = nullptr)
{
    LoadTimer timer;
    sqlite3* db = openAsTheConnection();
    timer.startMemory();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kQuery.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        floorFailed(db);
    FloorColumns v;
    std::unique_ptr<TightColumns> tight;
    ReadSum read;
    if (sum) {
        read = stepAndRead(st);
    } else if (reserved) {
        tight = std::make_unique<TightColumns>(std::size_t(rowCount()));
        stepTight(st, *tight);
    } else {
        v = stepAll(st);
    }
    if (sqlite3_finalize(st) != SQLITE_OK)
        floorFailed(db);
    sqlite3_close(db);
    const qint64 rows = sum ? read.rows : qint64(tight ? tight->id.size() : v.id.size());
    const Run run = timer.finish(rows);
    if (loaded)
        *loaded = { rows, tight ? tight->checksum() : v.checksum() };
    if (sum)
        *sum = read;
    return run;
}

// The floor: typed vectors grown as they go.
Run loadFloor(Loaded* loaded)
{
    return loadPlain(loaded, false);
}

// The tight loop: typed vectors reserved for every row, texts kept as the table keeps them.
Run loadTight(Loaded* loaded)
{
    return loadPlain(loaded, true);
}

// The bare step-and-read; its sum stands for the checksum.
Run loadBare(Loaded* loaded)
{
    ReadSum sum;
    const Run run = loadPlain(nullptr, false, &sum);
    if (loaded) {
        bareReadSum = sum;
        *loaded = { sum.rows, 0 };
    }
    return run;
}

// Google Benchmark rows: the time of each load without its checksum.
template <Run (*load)(Loaded*)>
void benchmarkLoad(benchmark::State& state, Loaded& loaded, const Loaded& other, bool bare = false)
{
    Run worst;
    for (auto _ : state) {
        const bool last = state.iterations() + 1 == state.max_iterations;
        const Run run = load(last ? &loaded : nullptr);
        state.SetIterationTime(run.ms / 1000.0);
        worst.peakMiB = std::max(worst.peakMiB, run.peakMiB);
        worst.tableMiB = run.tableMiB;
    }
    if (!sameWork(state, other, bare))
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
    benchmarkLoad<loadTable>(state, tableLoaded, floorLoaded);
}

void PlainLoopIntoVectors(benchmark::State& state)
{
    benchmarkLoad<loadFloor>(state, floorLoaded, floorLoaded);
}

void TightLoopIntoReservedVectors(benchmark::State& state)
{
    benchmarkLoad<loadTight>(state, tightLoaded, tightLoaded);
}

void BareStepAndRead(benchmark::State& state)
{
    benchmarkLoad<loadBare>(state, bareLoaded, bareLoaded, true);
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
BENCHMARK(TightLoopIntoReservedVectors)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BareStepAndRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(CommandLineToolOnPlainCopy)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

namespace {

struct Figures {
    std::vector<double> values;
    double best() const { return *std::min_element(values.begin(), values.end()); }
    double worst() const { return *std::max_element(values.begin(), values.end()); }
    double median() const
    {
        std::vector<double> s = values;
        std::sort(s.begin(), s.end());
        return s.size() % 2 ? s[s.size() / 2] : (s[s.size() / 2 - 1] + s[s.size() / 2]) / 2;
    }
};

struct Side {
    Side(const char* sideName, Run (*sideLoad)(Loaded*))
        : name(sideName)
        , load(sideLoad)
    {
    }

    const char* name;
    Run (*load)(Loaded*);
    Figures ms;
    Figures cpuMs;
    Figures faults;
    double peakMiB = 0;
    double tableMiB = 0;
    Loaded loaded;
    std::vector<Run> runs;

    // False when the load did not bring every row.
    bool add(const Run& run)
    {
        runs.push_back(run);
        ms.values.push_back(run.ms);
        cpuMs.values.push_back(run.cpuMs);
        faults.values.push_back(double(run.minorFaults));
        peakMiB = std::max(peakMiB, run.peakMiB);
        tableMiB = run.tableMiB;
        return run.rows == rowCount();
    }
    void print() const
    {
        std::printf("  %-15s %8.1f / %8.1f ms, CPU %8.1f / %8.1f ms  peak %6.1f MiB", name, ms.best(),
            ms.median(), cpuMs.best(), cpuMs.median(), peakMiB);
        if (tableMiB > 0)
            std::printf(" (table %.1f MiB)", tableMiB);
        std::printf(", %.0f minor faults\n", faults.median());
    }
};

// The ratio of the table's figure to another side's, run by run: median and spread.
void printRatio(const char* what, const Side& table, const Side& other, double Run::*figure)
{
    Figures ratio;
    for (std::size_t i = 0; i < table.runs.size(); ++i)
        ratio.values.push_back(table.runs[i].*figure / other.runs[i].*figure);
    std::printf("  %-44s median %6.3f (%.3f to %.3f)\n", what, ratio.median(), ratio.best(), ratio.worst());
}

} // namespace

// After the rows above: the sides interleaved, run by run, their order rotated, so a slow
// minute of the host weighs on all; the ratios are taken within each run.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const int runs = std::max(1, qEnvironmentVariableIntValue("CORVEL_BENCH_RUNS") ?: 5);
    // The file and the key, derived once per process, are ready before the first run.
    SqliteKeyCache::rawKeyText(files().encrypted, kKey);
    Side sides[] = { { "MemTable", loadTable }, { "typed vectors", loadFloor },
        { "reserved vectors", loadTight }, { "step and read", loadBare } };
    constexpr int count = int(std::size(sides));
    bool allRows = true;
    for (int i = 0; i < runs; ++i)
        for (int k = 0; k < count; ++k) {
            Side& side = sides[(i + k) % count];
            // The checksums of the first run prove the work; the others count rows.
            allRows = side.add(side.load(i == 0 ? &side.loaded : nullptr)) && allRows;
        }
    const Side& table = sides[0];
    std::printf("\nload of %d rows x 8 columns, %d runs interleaved (best / median):\n", rowCount(), runs);
    for (const Side& side : sides)
        side.print();
    printRatio("wall, MemTable to typed vectors", table, sides[1], &Run::ms);
    printRatio("CPU, MemTable to reserved vectors (tight loop)", table, sides[2], &Run::cpuMs);
    printRatio("wall, MemTable to step and read", table, sides[3], &Run::ms);
    std::printf("  same work: %lld rows; checksums %016llx, %016llx, %016llx; sums read %s\n",
        static_cast<long long>(table.loaded.rows), static_cast<unsigned long long>(table.loaded.checksum),
        static_cast<unsigned long long>(sides[1].loaded.checksum),
        static_cast<unsigned long long>(sides[2].loaded.checksum),
        tableReadSum == bareReadSum ? "equal" : "DIFFERENT");
    bool same = allRows && tableReadSum == bareReadSum;
    for (const Side& side : sides)
        same = same && side.loaded.rows == rowCount();
    same = same && table.loaded.checksum == sides[1].loaded.checksum
        && table.loaded.checksum == sides[2].loaded.checksum;
    if (!same) {
        std::fprintf(stderr, "the table and the loops did not load the same rows and values\n");
        return 1;
    }
    return 0;
}
