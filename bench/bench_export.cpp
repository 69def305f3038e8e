// Exporting a million-row, ten-column result: to CSV straight from the table (as the data-set
// viewer's text export does) and to .xlsx from the grid's view (typed cells, footer totals),
// beside libxlsxwriter writing the same cells alone from values prepared beforehand (the floor).
// Both spreadsheets are read back: the same cells with the same values, or the run fails; the
// CSV file of the full table must hold the very bytes it held before its formatting was sped up
// (their SHA-1 below), or the run fails.
#include "platform/data/MemTable.h"
#include "platform/data/MemTableColumn.h"
#include "platform/export/CsvWriter.h"
#include "platform/export/GridExportSheet.h"
#include "platform/export/TableExportSheet.h"
#include "platform/export/XlsxWriter.h"
#include "platform/model/GridEngine.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <vector>
#include <xlsxwriter.h>

using namespace corvel;

namespace {

// CORVEL_BENCH_ROWS takes a smaller table, e.g. for a run under callgrind.
const int Rows = qEnvironmentVariableIntValue("CORVEL_BENCH_ROWS") > 0
    ? qEnvironmentVariableIntValue("CORVEL_BENCH_ROWS")
    : 1000000;
constexpr int Columns = 10;

const MemTable& resultTable()
{
    static MemTable* table = [] {
        auto* t = new MemTable;
        t->addField(QStringLiteral("Id"), FieldKind::Int64);
        t->addField(QStringLiteral("Cliente"), FieldKind::Text, 40);
        t->addField(QStringLiteral("Ciudad"), FieldKind::Text, 30);
        t->addField(QStringLiteral("Producto"), FieldKind::Text, 30);
        t->addField(QStringLiteral("Cantidad"), FieldKind::Int32);
        t->addField(QStringLiteral("Precio"), FieldKind::Double);
        t->addField(QStringLiteral("Monto"), FieldKind::Double);
        t->addField(QStringLiteral("Descuento"), FieldKind::Double);
        t->addField(QStringLiteral("Fecha"), FieldKind::Date);
        t->addField(QStringLiteral("Activo"), FieldKind::Bool);
        t->open();
        t->reserveRows(Rows);
        const QDate start(2020, 1, 1);
        quint64 s = 88172645463325252ULL;
        auto next = [&] {
            s ^= s << 13;
            s ^= s >> 7;
            s ^= s << 17;
            return s;
        };
        for (int i = 0; i < Rows; ++i) {
            const int r = t->appendRow();
            const quint64 v = next();
            t->setInt64(r, 1, i + 1);
            t->setText(r, 2, QStringLiteral("Cliente %1").arg(v % 50000));
            t->setText(r, 3, QStringLiteral("Ciudad %1").arg(v % 300));
            t->setText(r, 4, QStringLiteral("Producto %1; tipo %2").arg(v % 2000).arg(v % 7));
            t->setInt64(r, 5, qint64(v % 100));
            t->setDouble(r, 6, double(v % 100000) / 100.0);
            t->setDouble(r, 7, double(v % 10000000) / 100.0);
            if (v % 5)
                t->setDouble(r, 8, double(v % 1000) / 10.0);
            t->setValue(r, 9, start.addDays(qint64(v % 2000)));
            t->setValue(r, 10, bool(v & 1));
        }
        return t;
    }();
    return *table;
}

const QString kTotalFormat = QStringLiteral("#,0.00");

// The SHA-1 of the CSV file of the full table (1,000,000 rows) as the row-by-row writer wrote
// it; every faster writer must give the same bytes.
constexpr char kCsvChecksum[] = "51c6234b236b6653d8489780021d9d57fe0f5268";

QByteArray sha1Of(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result().toHex();
}

struct Grid {
    GridEngine engine;
    Grid()
    {
        const MemTable& table = resultTable();
        GridState grid;
        grid.columns = GridEngine::columnsFor(table);
        grid.setSummaries(
            { { SummaryPlacement::Footer, SummaryKind::Sum, kTotalFormat, QStringLiteral("Campo7") } });
        engine.setTable(&table, grid);
    }
};

Grid& grid()
{
    static Grid g;
    return g;
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    // CORVEL_BENCH_KEEP=1 leaves the written files for a look.
    dir.setAutoRemove(qEnvironmentVariableIntValue("CORVEL_BENCH_KEEP") == 0);
    return dir;
}

void writeCsv(const QString& path)
{
    CsvWriter::Options options;
    options.decimalPoint = QStringLiteral(".");
    CsvWriter::write(TableExportSheet(resultTable()), path, options);
}

void writeXlsx(const QString& path)
{
    // Row by row as the floor writes (the default for a sheet this size, and for a smaller one
    // taken through CORVEL_BENCH_ROWS too).
    XlsxWriter::Options options;
    options.streamingCells = 0;
    XlsxWriter::write(GridExportSheet(grid().engine), path, options);
}

// The cells of the grid's sheet prepared for the library: UTF-8 texts (NUL-ended, in one
// buffer), numbers, day numbers; what the floor does not have to do.
struct PreparedCells {
    std::vector<char> texts;
    std::vector<std::size_t> at; // per cell: offset into texts, or the index of its number
    std::vector<double> numbers;
    std::vector<uint8_t> kind; // 0 empty, 1 number, 2 text, 3 date, 4 bool
    std::vector<std::string> captions;
    std::vector<double> widths;
    double total = 0;
};

const PreparedCells& prepared()
{
    static PreparedCells* cells = [] {
        auto* p = new PreparedCells;
        const MemTable& table = resultTable();
        const GridEngine& engine = grid().engine;
        std::vector<int> fields;
        for (int c : engine.shownColumns()) {
            fields.push_back(engine.fieldOf(c));
            p->captions.push_back(engine.state().columns[c].caption.toStdString());
            p->widths.push_back(std::max(0.0, (engine.state().columns[c].width - 5) / 7.0));
        }
        for (int32_t r : engine.orderedRows())
            for (int f : fields) {
                const MemTableColumn& column = table.column(f);
                if (column.isNull(r)) {
                    p->kind.push_back(0);
                    p->at.push_back(0);
                    continue;
                }
                switch (column.kind()) {
                case FieldKind::Text: {
                    p->kind.push_back(2);
                    p->at.push_back(p->texts.size());
                    const QByteArray utf8 = column.textAt(r).toUtf8();
                    p->texts.insert(p->texts.end(), utf8.begin(), utf8.end());
                    p->texts.push_back(0);
                    continue;
                }
                case FieldKind::Date:
                    p->kind.push_back(3);
                    p->numbers.push_back(double(column.intAt(r) - 2415019));
                    break;
                case FieldKind::Bool:
                    p->kind.push_back(4);
                    p->numbers.push_back(double(column.intAt(r)));
                    break;
                default:
                    p->kind.push_back(1);
                    p->numbers.push_back(column.doubleAt(r));
                    break;
                }
                p->at.push_back(p->numbers.size() - 1);
            }
        for (int32_t r : engine.orderedRows())
            if (!table.isNull(r, 7))
                p->total += table.doubleAt(r, 7);
        return p;
    }();
    return *cells;
}

// The floor: the same workbook with the same cells and formats, straight through the library.
void writeXlsxAlone(const QString& path)
{
    const PreparedCells& p = prepared();
    QByteArray tmp = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options {};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmp.data();
    options.use_zip64 = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Hoja1");
    worksheet_outline_settings(sheet, LXW_TRUE, LXW_FALSE, LXW_TRUE, LXW_FALSE);
    const auto columns = lxw_col_t(p.captions.size());
    for (lxw_col_t c = 0; c < columns; ++c)
        worksheet_set_column(sheet, c, c, p.widths[c], nullptr);
    lxw_format* header = workbook_add_format(book);
    format_set_bold(header);
    format_set_bottom(header, LXW_BORDER_THIN);
    for (lxw_col_t c = 0; c < columns; ++c)
        worksheet_write_string(sheet, 0, c, p.captions[c].c_str(), header);
    worksheet_freeze_panes(sheet, 1, 0);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd");
    std::size_t cell = 0;
    for (lxw_row_t row = 1; row <= lxw_row_t(Rows); ++row)
        for (lxw_col_t c = 0; c < columns; ++c, ++cell) {
            const std::size_t at = p.at[cell];
            switch (p.kind[cell]) {
            case 1:
                worksheet_write_number(sheet, row, c, p.numbers[at], nullptr);
                break;
            case 2:
                worksheet_write_string(sheet, row, c, p.texts.data() + at, nullptr);
                break;
            case 3:
                worksheet_write_number(sheet, row, c, p.numbers[at], date);
                break;
            case 4:
                worksheet_write_boolean(sheet, row, c, int(p.numbers[at]), nullptr);
                break;
            default:
                break;
            }
        }
    lxw_format* footer = workbook_add_format(book);
    format_set_bold(footer);
    format_set_top(footer, LXW_BORDER_THIN);
    lxw_format* total = workbook_add_format(book);
    format_set_num_format(total, "#,##0.00");
    format_set_bold(total);
    format_set_top(total, LXW_BORDER_THIN);
    const lxw_row_t last = lxw_row_t(Rows) + 1;
    for (lxw_col_t c = 0; c < columns; ++c)
        if (c == 6)
            worksheet_write_number(sheet, last, c, p.total, total);
        else
            worksheet_write_blank(sheet, last, c, footer);
    if (workbook_close(book) != LXW_NO_ERROR)
        throw std::runtime_error("the floor could not write its workbook");
}

// The cells of a written sheet: their count and a checksum of their references, types and
// values (style numbers left out, as each side numbers its formats in its own order).
struct SheetDigest {
    qint64 cells = 0;
    QByteArray checksum;
    bool operator==(const SheetDigest&) const = default;
};

SheetDigest digest(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("bash"),
        { QStringLiteral("-c"),
            QStringLiteral(
                "set -o pipefail; unzip -p \"$1\" xl/worksheets/sheet1.xml | sed -E 's/ s=\"[0-9]+\"//g' "
                "| tee >(tr '<' '\n' | grep -c '^c ' >&2) | sha1sum | cut -c1-40"),
            QStringLiteral("digest"), path });
    p.waitForFinished(-1);
    SheetDigest d;
    d.checksum = p.readAllStandardOutput().trimmed();
    d.cells = p.readAllStandardError().trimmed().toLongLong();
    return d;
}

void report(benchmark::State& state, const QString& path)
{
    const double bytes = double(QFileInfo(path).size());
    state.counters["rows_per_second"]
        = benchmark::Counter(double(Rows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["MB_per_second"]
        = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_MB"] = bytes / 1e6;
}

void BM_ExportCsv(benchmark::State& state)
{
    const QString path = folder().filePath(QStringLiteral("resultado.csv"));
    resultTable();
    for (auto _ : state)
        writeCsv(path);
    report(state, path);
}

void BM_ExportXlsx(benchmark::State& state)
{
    const QString path = folder().filePath(QStringLiteral("resultado.xlsx"));
    grid();
    for (auto _ : state)
        writeXlsx(path);
    report(state, path);
}

void BM_ExportXlsxLibraryAlone(benchmark::State& state)
{
    const QString path = folder().filePath(QStringLiteral("solo.xlsx"));
    prepared();
    for (auto _ : state)
        writeXlsxAlone(path);
    report(state, path);
}

} // namespace

BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExportXlsxLibraryAlone)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

namespace {

// What the process spent on one write: the host's speed swings from minute to minute, so the
// CPU time and the memory it touched afresh (minor faults) say more than the wall clock alone.
struct Usage {
    double userMs = 0;
    double systemMs = 0; // the kernel's side: page cache, file system
    long minorFaults = 0;
    long majorFaults = 0;
    long blockingWaits = 0; // voluntary context switches: waits on the disk or a thread
};

rusage usageNow()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u;
}

double ms(const timeval& t)
{
    return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
}

struct Times {
    std::vector<double> ms;
    std::vector<Usage> usage;
    double best() const { return *std::min_element(ms.begin(), ms.end()); }
    double median() const { return medianOf(ms); }
    template <typename F> double medianUsage(F&& field) const
    {
        std::vector<double> values;
        for (const Usage& u : usage)
            values.push_back(double(field(u)));
        return medianOf(values);
    }
    static double medianOf(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
};

template <typename F> void timed(Times& times, F&& f)
{
    const rusage before = usageNow();
    QElapsedTimer t;
    t.start();
    f();
    times.ms.push_back(double(t.nsecsElapsed()) / 1e6);
    const rusage after = usageNow();
    times.usage.push_back({ ms(after.ru_utime) - ms(before.ru_utime),
        ms(after.ru_stime) - ms(before.ru_stime), after.ru_minflt - before.ru_minflt,
        after.ru_majflt - before.ru_majflt, after.ru_nvcsw - before.ru_nvcsw });
}

void printUsage(const char* name, const Times& times)
{
    std::printf("  %-13s %8.1f + %6.1f ms user + system, %6.0f minor / %.0f major faults, %5.0f waits\n",
        name, times.medianUsage([](const Usage& u) { return u.userMs; }),
        times.medianUsage([](const Usage& u) { return u.systemMs; }),
        times.medianUsage([](const Usage& u) { return u.minorFaults; }),
        times.medianUsage([](const Usage& u) { return u.majorFaults; }),
        times.medianUsage([](const Usage& u) { return u.blockingWaits; }));
}

// Reads every page a write will read. This host takes back memory left idle for a few seconds
// and makes its next touch cost many times a warm one (a desktop keeps it); between the summary's
// 17-second writes each side's input would idle, so each is read again before its timing.
quint64 touchTable()
{
    const MemTable& table = resultTable();
    quint64 sum = 0;
    for (int f = 1; f < table.fieldCount(); ++f) {
        const MemTableColumn& column = table.column(f);
        for (int r = 0; r < table.rowCount(); ++r) {
            if (column.isNull(r))
                continue;
            if (column.kind() == FieldKind::Text)
                sum += column.textAt(r).size();
            else if (column.kind() == FieldKind::Double)
                sum += quint64(column.doubleAt(r));
            else
                sum += quint64(column.intAt(r));
        }
    }
    for (int32_t r : grid().engine.orderedRows())
        sum += quint64(r);
    return sum;
}

template <typename T> quint64 touchPages(const std::vector<T>& v)
{
    quint64 sum = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(v.data());
    for (std::size_t i = 0; i < v.size() * sizeof(T); i += 4096)
        sum += bytes[i];
    return sum;
}

quint64 touchPrepared()
{
    const PreparedCells& p = prepared();
    return touchPages(p.texts) + touchPages(p.at) + touchPages(p.numbers) + touchPages(p.kind);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // An even count lets each side go first as often as the other. CORVEL_BENCH_RUNS=0 leaves
    // the summary out (for the benchmarks alone, or a tracer).
    const int runs = qEnvironmentVariableIsSet("CORVEL_BENCH_RUNS")
        ? std::max(0, qEnvironmentVariableIntValue("CORVEL_BENCH_RUNS"))
        : 6;
    if (runs == 0)
        return 0;
    const QString csv = folder().filePath(QStringLiteral("resultado.csv"));
    const QString ours = folder().filePath(QStringLiteral("resultado.xlsx"));
    const QString alone = folder().filePath(QStringLiteral("solo.xlsx"));
    grid();
    prepared();
    Times csvTimes, oursTimes, aloneTimes;
    // Every .xlsx write follows a CSV write, so both sides start from the same state of the
    // file system and memory; which side goes first alternates, for the host's drift.
    auto afterCsv = [&](Times& times, void (*write)(const QString&), const QString& path) {
        benchmark::DoNotOptimize(touchTable());
        timed(csvTimes, [&] { writeCsv(csv); });
        benchmark::DoNotOptimize(write == writeXlsx ? touchTable() : touchPrepared());
        timed(times, [&] { write(path); });
    };
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            afterCsv(oursTimes, writeXlsx, ours);
            afterCsv(aloneTimes, writeXlsxAlone, alone);
        } else {
            afterCsv(aloneTimes, writeXlsxAlone, alone);
            afterCsv(oursTimes, writeXlsx, ours);
        }
    }
    const SheetDigest a = digest(ours);
    const SheetDigest b = digest(alone);
    const double mb = double(QFileInfo(csv).size()) / 1e6;
    std::printf("\nexport of %d rows x %d columns, %d runs of each .xlsx side, %d of CSV (best / median):\n",
        Rows, Columns, runs, 2 * runs);
    const double csvWorst = *std::max_element(csvTimes.ms.begin(), csvTimes.ms.end());
    std::printf("  CSV           %8.1f / %8.1f ms  %6.1f / %6.1f MB/s (%.1f MB), slowest %.1f MB/s\n",
        csvTimes.best(), csvTimes.median(), mb / csvTimes.best() * 1000, mb / csvTimes.median() * 1000, mb,
        mb / csvWorst * 1000);
    std::printf("  .xlsx         %8.1f / %8.1f ms\n", oursTimes.best(), oursTimes.median());
    std::printf("  library alone %8.1f / %8.1f ms\n", aloneTimes.best(), aloneTimes.median());
    std::printf("  ratio         %8.3f / %8.3f\n", oursTimes.best() / aloneTimes.best(),
        oursTimes.median() / aloneTimes.median());
    // The two .xlsx writes of a run are seconds apart, so their ratio is less at the mercy of
    // the host's swings than the ratio of the separate medians.
    std::vector<double> pairRatios;
    for (int i = 0; i < runs; ++i)
        pairRatios.push_back(oursTimes.ms[std::size_t(i)] / aloneTimes.ms[std::size_t(i)]);
    std::printf("  ratio of the runs' pairs, median %.3f\n", Times::medianOf(pairRatios));
    std::printf("medians of what each write spent:\n");
    printUsage("CSV", csvTimes);
    printUsage(".xlsx", oursTimes);
    printUsage("library alone", aloneTimes);
    if (qEnvironmentVariableIntValue("CORVEL_BENCH_KEEP"))
        std::printf("  files in %s\n", qPrintable(folder().path()));
    std::printf("  same cells: %lld and %lld, checksums %s and %s\n", a.cells, b.cells,
        a.checksum.constData(), b.checksum.constData());
    const QByteArray csvChecksum = sha1Of(csv);
    std::printf("  CSV bytes: SHA-1 %s%s\n", csvChecksum.constData(),
        Rows == 1000000 ? (csvChecksum == kCsvChecksum ? " (as before)" : " (NOT as before)") : "");
    if (Rows == 1000000 && csvChecksum != kCsvChecksum) {
        std::fprintf(stderr, "the CSV file's bytes changed (SHA-1 was %s)\n", kCsvChecksum);
        return 1;
    }
    if (!(a == b) || a.cells == 0) {
        std::fprintf(stderr, "the .xlsx and the floor wrote different cells\n");
        return 1;
    }
    return 0;
}
