// A million-row result in a pivot grid: two row fields by one column field with a sum and a
// count, from the loaded table to the finished cells; then the changes a user makes on it.
#include "SalesTable.h"
#include "platform/data/MemTable.h"
#include "platform/pivot/PivotEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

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
        field(QStringLiteral("Monto"), PivotArea::Data, 1, PivotSummaryType::Count) };
    return l;
}

// From the loaded table to the finished grid (keys, trees, leaf cells, lines, totals).
void BM_PivotTwoRowsOneColumnSumCount(benchmark::State& state)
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
BENCHMARK(BM_PivotTwoRowsOneColumnSumCount)->Unit(benchmark::kMillisecond);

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

double bestMs(int runs)
{
    const MemTable& table = salesTable();
    const PivotLayout layout = salesLayout();
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        PivotEngine engine;
        engine.setTable(&table, layout);
        benchmark::DoNotOptimize(engine.rowCount());
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double ms = bestMs(5);
    std::printf("\npivot of %d rows, two row fields x one column field, sum and count (best of 5):\n", Rows);
    std::printf("  PivotEngine  %8.1f ms  (%.1f M rows/s)\n", ms, Rows / ms / 1000.0);
    return 0;
}
