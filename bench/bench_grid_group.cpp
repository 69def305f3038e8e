// Grouping a million-row result by two columns with a sum and a count, as the grid does it
// (dictionary keys, counting sorts, group tree, totals), beside pandas doing the same groupby
// on the same data in the same run. Fails when the two sides disagree on any group, its count
// or its sum (in cents: the amounts have two decimals, so both sums round to the same cents).
#include "SalesTable.h"
#include "platform/data/MemTable.h"
#include "platform/model/GridEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryFile>
#include <QTextStream>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

using namespace corvel;

namespace {

constexpr int Rows = corvel::bench::SalesRows;
constexpr int Regions = corvel::bench::SalesRegions;
constexpr int Years = corvel::bench::SalesYears;

const MemTable& salesTable()
{
    return corvel::bench::salesTable(false);
}

GridState groupingState(const MemTable& table)
{
    GridState s;
    s.columns = GridEngine::columnsFor(table);
    s.setGrouping({ QStringLiteral("Campo1"), QStringLiteral("Campo2") });
    s.setSummaries({ { SummaryPlacement::Group, SummaryKind::Sum, QStringLiteral("#,0.00"),
                         QStringLiteral("Campo3") },
        { SummaryPlacement::Group, SummaryKind::Count, QStringLiteral("#,0"), QStringLiteral("Campo3") } });
    return s;
}

// From the loaded table to groups with totals: keys, order, group tree, sums and counts.
void BM_GridGroupTwoColumnsSumCount(benchmark::State& state)
{
    const MemTable& table = salesTable();
    const GridState s = groupingState(table);
    for (auto _ : state) {
        GridEngine engine;
        engine.setTable(&table, s);
        benchmark::DoNotOptimize(engine.groupCount());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_GridGroupTwoColumnsSumCount)->Unit(benchmark::kMillisecond);

// The user adds a total to a grid already grouped: keys and order are kept.
void BM_GridRegroupAfterTotalsChange(benchmark::State& state)
{
    const MemTable& table = salesTable();
    GridState s = groupingState(table);
    GridEngine engine;
    engine.setTable(&table, s);
    bool withMax = false;
    for (auto _ : state) {
        GridState next = s;
        withMax = !withMax;
        if (withMax)
            next.summaries.append(
                { SummaryPlacement::Group, SummaryKind::Max, {}, QStringLiteral("Campo3") });
        engine.setState(next);
        benchmark::DoNotOptimize(engine.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_GridRegroupAfterTotalsChange)->Unit(benchmark::kMillisecond);

// Sorting by a double column from the header (fresh engine: keys built once per change).
void BM_GridSortByAmount(benchmark::State& state)
{
    const MemTable& table = salesTable();
    GridState s;
    s.columns = GridEngine::columnsFor(table);
    s.sort = { { QStringLiteral("Campo3"), true } };
    for (auto _ : state) {
        GridEngine engine;
        engine.setTable(&table, s);
        benchmark::DoNotOptimize(engine.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_GridSortByAmount)->Unit(benchmark::kMillisecond);

// A filter of five regions and the later years on the grouped grid: conditions tested once
// per distinct value, then rows looked up by key.
void BM_GridFilterGrouped(benchmark::State& state)
{
    const MemTable& table = salesTable();
    GridState s = groupingState(table);
    GridEngine engine;
    engine.setTable(&table, s);
    GridState filtered = s;
    filtered.filter.setValues(QStringLiteral("Region"),
        { QStringLiteral("Region 01"), QStringLiteral("Region 07"), QStringLiteral("Region 13"),
            QStringLiteral("Region 29"), QStringLiteral("Region 41") });
    filtered.filter.setColumnNode(QStringLiteral("Anio"),
        GridFilterNode::leaf({ QStringLiteral("Anio"), FilterOperator::Greater, QStringLiteral("2010") }));
    bool on = false;
    for (auto _ : state) {
        on = !on;
        engine.setState(on ? filtered : s);
        benchmark::DoNotOptimize(engine.dataRowCount());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_GridFilterGrouped)->Unit(benchmark::kMillisecond);

double bestGridMs(int runs)
{
    const MemTable& table = salesTable();
    const GridState s = groupingState(table);
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        GridEngine engine;
        engine.setTable(&table, s);
        benchmark::DoNotOptimize(engine.groupCount());
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

// Every group as "region|year count cents", sorted: what both sides must agree on.
QByteArray groupLines(const GridEngine& engine, const GridState& s)
{
    const MemTable& table = *engine.table();
    QList<QByteArray> lines;
    for (int g = 0; g < engine.groupCount(); ++g) {
        const GridEngine::Group& group = engine.group(g);
        if (group.level != 1)
            continue;
        const int row = engine.orderedRows()[std::size_t(group.begin)];
        const double sum = engine.summaryValue(s.summaries[0], g).value_or(NAN);
        const double count = engine.summaryValue(s.summaries[1], g).value_or(-1);
        lines.append(QStringLiteral("%1|%2 %3 %4")
                         .arg(table.textViewAt(row, 1))
                         .arg(table.int64At(row, 2))
                         .arg(qint64(count))
                         .arg(std::llround(sum * 100))
                         .toUtf8());
    }
    std::sort(lines.begin(), lines.end());
    return lines.join('\n');
}

struct PandasSide {
    enum class Outcome { Ran, Absent, Failed };
    Outcome outcome = Outcome::Failed;
    QByteArray error; // why it failed
    double ms = 0;
    QByteArray groups;
};

// The script's exit status when pandas itself is not installed; any other failure of a pandas
// that is there (a missing dependency, an error, a wrong group count) fails the benchmark.
constexpr int PandasAbsent = 3;

// pandas on the same rows, timing the groupby alone.
PandasSide pandasSide(int runs)
{
    using Outcome = PandasSide::Outcome;
    const auto failed = [](const QByteArray& why) { return PandasSide { Outcome::Failed, why, 0, {} }; };
    const MemTable& table = salesTable();
    QTemporaryFile csv;
    if (!csv.open())
        return failed("cannot write the rows for pandas: " + csv.errorString().toUtf8());
    {
        QTextStream out(&csv);
        out << "region,anio,monto\n";
        for (int r = 0; r < Rows; ++r)
            out << table.textViewAt(r, 1) << ',' << table.int64At(r, 2) << ','
                << QString::number(table.doubleAt(r, 3), 'f', 2) << '\n';
    }
    csv.flush();
    const QString script
        = QStringLiteral("import sys, time\n"
                         "try:\n"
                         "    import pandas as pd\n"
                         "except ModuleNotFoundError as e:\n"
                         "    if e.name != 'pandas':\n"
                         "        raise\n"
                         "    sys.exit(%2)\n"
                         "df = pd.read_csv(sys.argv[1], float_precision='round_trip')\n"
                         "best = 1e30\n"
                         "for _ in range(int(sys.argv[2])):\n"
                         "    t = time.perf_counter()\n"
                         "    g = df.groupby(['region', 'anio'])['monto'].agg(['sum', 'count'])\n"
                         "    best = min(best, time.perf_counter() - t)\n"
                         "assert len(g) == %1, f'{len(g)} groups'\n"
                         "print(best * 1000.0)\n"
                         "for (region, anio), row in g.iterrows():\n"
                         "    print(f'{region}|{anio} {int(row[\"count\"])} {round(row[\"sum\"] * 100)}')\n")
              .arg(Regions * Years)
              .arg(PandasAbsent);
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"), script, csv.fileName(), QString::number(runs) });
    if (!python.waitForStarted())
        return { Outcome::Absent, {}, 0, {} }; // no Python at all
    if (!python.waitForFinished(300000))
        return failed("pandas did not finish within 5 minutes");
    if (python.exitStatus() == QProcess::NormalExit && python.exitCode() == PandasAbsent)
        return { Outcome::Absent, {}, 0, {} };
    if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        return failed(python.readAllStandardError().trimmed());
    QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    bool ok = false;
    PandasSide side;
    side.outcome = Outcome::Ran;
    side.ms = lines.takeFirst().toDouble(&ok);
    if (!ok)
        return failed("pandas printed no time");
    std::sort(lines.begin(), lines.end());
    side.groups = lines.join('\n');
    return side;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double grid = bestGridMs(5);
    const PandasSide pandasRun = pandasSide(5);
    std::printf("\ngroup %d rows by two columns with a sum and a count (best of 5):\n", Rows);
    std::printf("  GridEngine  %8.1f ms  (%.1f M rows/s)\n", grid, Rows / grid / 1000.0);
    switch (pandasRun.outcome) {
    case PandasSide::Outcome::Absent:
        std::printf("  pandas      not available (/usr/bin/python3 with python3-pandas)\n");
        return 0;
    case PandasSide::Outcome::Failed:
        std::fprintf(stderr, "the pandas side failed: %s\n", pandasRun.error.constData());
        return 1;
    case PandasSide::Outcome::Ran:
        break;
    }
    const double pandas = pandasRun.ms;
    std::printf("  pandas      %8.1f ms  (%.1f M rows/s)  -> GridEngine is %.2fx pandas' speed\n", pandas,
        Rows / pandas / 1000.0, pandas / grid);
    GridEngine engine;
    const GridState s = groupingState(salesTable());
    engine.setTable(&salesTable(), s);
    const QByteArray ours = groupLines(engine, s);
    if (ours != pandasRun.groups || ours.isEmpty()) {
        std::fprintf(stderr, "the sides computed different groups, counts or sums\n");
        return 1;
    }
    std::printf("  both sides agree on all %d groups' counts and sums (to the cent)\n", Regions * Years);
    return 0;
}
