// Building the quick-access navigator at sign-in: 10,000 definitions per table against a
// permission table of 100,000 rows, then one filter pass.

#include "shell/controller/NavigatorBuilder.h"
#include "shell/controller/PermissionTable.h"

#include <benchmark/benchmark.h>

using namespace corvel;

namespace {

// The build counters count kDefinitions * 3 items per pass.
constexpr int kDefinitions = 10000;

PermissionTable permissions()
{
    PermissionTable table;
    table.reset();
    // This gives ids 1 to 30000 with codes 1 to 3 each, or 90,000 rows. The first value is chosen
    // by id % 3; for example id 4 gives 6, and 4 / 3 + 1 gives 2.
    for (int id = 1; id <= kDefinitions * 3; ++id) {
        for (int code = 1; code <= 3; ++code)
            table.append({ (id % 3 == 0) ? 1 : (id % 3 == 1 ? 6 : 12), id / 3 + 1, code, 1 });
    }
    // This adds 10,000 rows with code 4 and last value 0, bringing the table to 100,000 rows.
    for (int i = 0; i < 10000; ++i)
        table.append({ 6, i, 4, 0 });
    return table;
}

QVector<NavigatorDefinition> definitions()
{
    QVector<NavigatorDefinition> rows;
    // Groups repeat with id % 40, so the 10,000 definitions fall into groups 0 to 39.
    for (int id = 1; id <= kDefinitions; ++id)
        rows.append({ id, QStringLiteral("Definición %1").arg(id), QStringLiteral("Grupo %1").arg(id % 40) });
    return rows;
}

void BM_BuildNavigator(benchmark::State& state)
{
    // Both inputs are built once, outside the timed loop.
    const PermissionTable table = permissions();
    const QVector<NavigatorDefinition> rows = definitions();
    for (auto _ : state) {
        // A fresh model is used in each iteration, so every pass builds from empty.
        NavigatorModel model;
        for (const NavigatorSource& source : NavigatorBuilder::sources())
            NavigatorBuilder::addSource(model, source, rows, table);
        benchmark::DoNotOptimize(model.groups().size());
    }
    state.SetItemsProcessed(state.iterations() * kDefinitions * 3);
    state.counters["definitions/s"]
        = benchmark::Counter(double(kDefinitions) * 3, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BuildNavigator)->Unit(benchmark::kMillisecond);

void BM_FilterNavigator(benchmark::State& state)
{
    const PermissionTable table = permissions();
    NavigatorModel model;
    // The model is built once, untimed; definitions() is called again for each source.
    for (const NavigatorSource& source : NavigatorBuilder::sources())
        NavigatorBuilder::addSource(model, source, definitions(), table);
    for (auto _ : state)
        model.filter(QStringLiteral("ción 12"));
    state.counters["items/s"]
        = benchmark::Counter(double(kDefinitions) * 3, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FilterNavigator)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
