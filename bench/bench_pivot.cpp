// A million-row result in a pivot grid: two row fields by one column field with five aggregates
// of one measure (sum, count, average, minimum, maximum), subtotals and grand totals, from the
// loaded table to the finished cells; then the changes a user makes on it. The same pivot in
// pandas runs in the same program (bench/pivot_pandas.py on the same rows); every side must
// give the same cells: counts, minimums and maximums exactly, sums to the cent (the amounts
// have two decimals), averages to a relative 1e-9 (the sides add in different orders).
#include "SalesTable.h"
#include "platform/data/GridColumnKeysCache.h"
#include "platform/data/MemTable.h"
#include "platform/export/CsvWriter.h"
#include "platform/export/TableExportSheet.h"
#include "platform/pivot/PivotEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

using namespace corvel;

namespace {

using corvel::bench::salesTable;
constexpr int Rows = corvel::bench::SalesRows;

PivotField field(
    const QString& name, PivotArea area, int index, PivotSummaryType type = PivotSummaryType::Sum)
{
    PivotField f;
    f.fieldName = name;
    f.area = area;
    f.areaIndex = index;
    f.visible = true;
    f.summaryType = type;
    return f;
}

PivotLayout salesLayout()
{
    PivotLayout l;
    l.fields = { field(QStringLiteral("Region"), PivotArea::Row, 0),
        field(QStringLiteral("Producto"), PivotArea::Row, 1),
        field(QStringLiteral("Anio"), PivotArea::Column, 0),
        field(QStringLiteral("Monto"), PivotArea::Data, 0),
        field(QStringLiteral("Monto"), PivotArea::Data, 1, PivotSummaryType::Count),
        field(QStringLiteral("Monto"), PivotArea::Data, 2, PivotSummaryType::Average),
        field(QStringLiteral("Monto"), PivotArea::Data, 3, PivotSummaryType::Min),
        field(QStringLiteral("Monto"), PivotArea::Data, 4, PivotSummaryType::Max) };
    return l;
}

// The keys of the table's fields, coded once for every engine over it.
std::shared_ptr<GridColumnKeysCache> keysCache()
{
    static auto cache = std::make_shared<GridColumnKeysCache>();
    return cache;
}

// From the loaded table to the finished grid (trees, leaf cells, lines, totals), the fields'
// keys coded by an earlier engine over the same table.
void BM_PivotFiveAggregates(benchmark::State& state)
{
    const MemTable& table = salesTable();
    const PivotLayout layout = salesLayout();
    PivotEngine first;
    first.setKeysCache(keysCache());
    first.setTable(&table, layout);
    for (auto _ : state) {
        PivotEngine engine;
        engine.setKeysCache(keysCache());
        engine.setTable(&table, layout);
        benchmark::DoNotOptimize(engine.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_PivotFiveAggregates)->Unit(benchmark::kMillisecond);

// The same with the keys coded too (the first pivot over a freshly loaded table).
void BM_PivotFiveAggregatesFirstOverTheTable(benchmark::State& state)
{
    const MemTable& table = salesTable();
    const PivotLayout layout = salesLayout();
    for (auto _ : state) {
        PivotEngine engine;
        engine.setTable(&table, layout);
        benchmark::DoNotOptimize(engine.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_PivotFiveAggregatesFirstOverTheTable)->Unit(benchmark::kMillisecond);

// Swapping rows and columns: keys are kept, the rows are read again.
void BM_PivotSwapAreas(benchmark::State& state)
{
    const MemTable& table = salesTable();
    PivotLayout layout = salesLayout();
    PivotEngine engine;
    engine.setTable(&table, layout);
    for (auto _ : state) {
        layout.swapRowsAndColumns();
        engine.setLayout(layout);
        benchmark::DoNotOptimize(engine.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_PivotSwapAreas)->Unit(benchmark::kMillisecond);

// Collapsing and expanding everything: lines and totals only, no row is read.
void BM_PivotCollapseExpandAll(benchmark::State& state)
{
    const MemTable& table = salesTable();
    PivotLayout layout = salesLayout();
    PivotEngine engine;
    engine.setTable(&table, layout);
    bool collapsed = false;
    for (auto _ : state) {
        collapsed = !collapsed;
        collapsed ? layout.collapseAll() : layout.expandAll();
        engine.setLayout(layout);
        benchmark::DoNotOptimize(engine.rowCount());
    }
}
BENCHMARK(BM_PivotCollapseExpandAll)->Unit(benchmark::kMillisecond);

// The rows behind the grand total (every row) for the drill-down window.
void BM_PivotDrillDownGrandTotal(benchmark::State& state)
{
    const MemTable& table = salesTable();
    PivotEngine engine;
    engine.setTable(&table, salesLayout());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine.drillDownRows(engine.rowCount() - 1, engine.columnCount() - 1).size());
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_PivotDrillDownGrandTotal)->Unit(benchmark::kMillisecond);

struct Times {
    std::vector<double> ms;
    double best() const { return *std::min_element(ms.begin(), ms.end()); }
    double median() const
    {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    }
};

Times engineTimes(int runs, const std::shared_ptr<GridColumnKeysCache>& cache)
{
    const MemTable& table = salesTable();
    const PivotLayout layout = salesLayout();
    Times t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        PivotEngine engine;
        engine.setKeysCache(cache);
        engine.setTable(&table, layout);
        benchmark::DoNotOptimize(engine.rowCount());
        t.ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return t;
}

// What the grid computed, in the form the pandas side prints it.
QByteArray checksum(const PivotEngine& engine)
{
    qint64 cells = 0;
    qint64 counts = 0;
    for (int r = 0; r < engine.rowCount(); ++r)
        for (int c = 0; c < engine.columnCount(); ++c) {
            const QVariant v = engine.cellValue(r, c);
            if (v.isNull())
                continue;
            ++cells;
            if (engine.dataFieldOfColumn(c) == 1)
                counts += v.toLongLong();
        }
    const int row = engine.rowCount() - 1;
    const int column = engine.columnCount() - 5;
    auto grand = [&](int d) { return engine.cellValue(row, column + d).toDouble(); };
    return QStringLiteral("cells=%1 counts=%2 rows=%3 sum=%4 mean=%5 min=%6 max=%7")
        .arg(cells)
        .arg(counts)
        .arg(engine.cellValue(row, column + 1).toLongLong())
        .arg(grand(0), 0, 'f', 2)
        .arg(grand(2), 0, 'f', 6)
        .arg(grand(3), 0, 'f', 2)
        .arg(grand(4), 0, 'f', 2)
        .toUtf8();
}

using Cells = std::map<QByteArray, double>; // "Region|Producto|Anio|aggregate" -> value

// Every non-empty cell of the grid, keyed as the pandas side writes them ("*" for a total).
Cells cellsOf(const PivotEngine& engine)
{
    static const char* const aggregates[] = { "sum", "count", "mean", "min", "max" };
    auto path = [&](PivotAxis axis, int line) {
        const PivotAxisTree& tree = engine.tree(axis);
        QStringList names;
        if (tree.line(line).node >= 0)
            names = engine.nodePath(axis, tree.line(line).node);
        while (names.size() < tree.levelCount())
            names.append(QStringLiteral("*"));
        return names.join(QLatin1Char('|'));
    };
    Cells cells;
    for (int r = 0; r < engine.rowCount(); ++r)
        for (int c = 0; c < engine.columnCount(); ++c) {
            const QVariant v = engine.cellValue(r, c);
            const int data = engine.dataFieldOfColumn(c);
            if (v.isNull() || data < 0 || data >= int(std::size(aggregates)))
                continue;
            const QByteArray key = (path(PivotAxis::Rows, r) + QLatin1Char('|')
                                       + path(PivotAxis::Columns, engine.columnLine(c)))
                                       .toUtf8()
                + '|' + aggregates[data];
            cells[key] = data == 0 ? double(std::llround(v.toDouble() * 100)) : v.toDouble();
        }
    return cells;
}

Cells readCells(const QString& path)
{
    QFile file(path);
    Cells cells;
    if (!file.open(QIODevice::ReadOnly))
        return cells;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int space = line.lastIndexOf(' ');
        if (space > 0)
            cells[line.left(space)] = line.mid(space + 1).toDouble();
    }
    return cells;
}

// Prints the first cell the sides disagree on; true when they agree on every cell.
bool sameCells(const Cells& ours, const Cells& theirs, const char* side)
{
    if (ours.size() != theirs.size()) {
        std::fprintf(stderr, "%s has %zu cells, PivotEngine %zu\n", side, theirs.size(), ours.size());
        return false;
    }
    for (const auto& [key, value] : ours) {
        const auto it = theirs.find(key);
        const bool mean = key.endsWith("|mean");
        if (it == theirs.end()
            || (mean ? std::abs(it->second - value) > 1e-9 * std::max(1.0, std::abs(value))
                     : it->second != value)) {
            std::fprintf(stderr, "%s differs on %s: PivotEngine %.17g, %s %.17g\n", side, key.constData(),
                value, side, it == theirs.end() ? NAN : it->second);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const int runs = std::max(1, qEnvironmentVariableIntValue("CORVEL_BENCH_RUNS") ?: 7);
    const Times cold = engineTimes(runs, nullptr);
    const Times warm = engineTimes(runs, keysCache());
    PivotEngine engine;
    engine.setTable(&salesTable(), salesLayout());
    const QByteArray ours = checksum(engine);

    // The pandas side reads the same rows from a CSV file written here (not timed).
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("ventas.csv"));
    CsvWriter::Options options;
    options.decimalPoint = QStringLiteral(".");
    CsvWriter::write(TableExportSheet(salesTable()), csv, options);
    QProcess pandas;
    pandas.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral(CORVEL_BENCH_SOURCE_DIR "/pivot_pandas.py"), csv, QString::number(runs),
            dir.filePath(QStringLiteral("cells")) });
    pandas.waitForFinished(-1);
    const QList<QByteArray> lines = pandas.readAllStandardOutput().trimmed().split('\n');
    if (pandas.exitCode() != 0 || lines.size() != 2) {
        std::fprintf(stderr, "the pandas side failed: %s\n", pandas.readAllStandardError().constData());
        return 1;
    }
    struct Side {
        double best = 0, median = 0;
        QByteArray checksum;
    };
    auto side = [&](const QByteArray& line) {
        Side s;
        const QList<QByteArray> words = line.split(' ');
        s.best = words.value(1).mid(8).toDouble();
        s.median = words.value(2).mid(10).toDouble();
        s.checksum = words.mid(3).join(' ');
        return s;
    };
    const Side grouped = side(lines[0]);
    const Side pivotTable = side(lines[1]);

    std::printf("\npivot of %d rows, two row fields x one column field, five aggregates, subtotals and "
                "grand totals, %d runs (best / median):\n",
        Rows, runs);
    std::printf("  PivotEngine, keys coded    %9.1f / %9.1f ms\n", warm.best(), warm.median());
    std::printf("  PivotEngine, first pivot   %9.1f / %9.1f ms\n", cold.best(), cold.median());
    std::printf("  pandas, groupby per level  %9.1f / %9.1f ms\n", grouped.best, grouped.median);
    std::printf("  pandas, pivot_table        %9.1f / %9.1f ms (at most 3 runs)\n", pivotTable.best,
        pivotTable.median);
    std::printf("  ratio to pandas groupby    %9.3f / %9.3f (keys coded), %.3f / %.3f (first pivot)\n",
        warm.best() / grouped.best, warm.median() / grouped.median, cold.best() / grouped.best,
        cold.median() / grouped.median);
    std::printf("  PivotEngine:         %s\n  pandas groupby:      %s\n  pandas pivot_table:  %s\n",
        ours.constData(), grouped.checksum.constData(), pivotTable.checksum.constData());
    const Cells cells = cellsOf(engine);
    if (!sameCells(cells, readCells(dir.filePath(QStringLiteral("cells.groupby"))), "pandas groupby")
        || !sameCells(
            cells, readCells(dir.filePath(QStringLiteral("cells.pivot_table"))), "pandas pivot_table")) {
        std::fprintf(stderr, "the sides computed different pivots\n");
        return 1;
    }
    std::printf("  all three sides agree on every one of the %zu cells\n", cells.size());
    return 0;
}
