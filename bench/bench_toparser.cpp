// Parameter line of 10,000 items: reading (sorted and not), writing and lookups by name.
#include "runtime/TOParser.h"

#include <benchmark/benchmark.h>

using corvel::TOParser;

namespace {

// Each item looks like "Campo3=valor 21\;con separador", with a backslash before the semicolon
// inside the value. TOParser::Join joins the items into one line.
QString makeLine(int items)
{
    QStringList list;
    list.reserve(items);
    for (int i = 0; i < items; ++i)
        list << QStringLiteral("Campo%1=valor %2\\;con separador").arg(i).arg(i * 7);
    return TOParser::Join(list);
}

void ParseSorted(benchmark::State& state)
{
    const QString line = makeLine(int(state.range(0)));
    for (auto _ : state) {
        // The second argument is the only difference between this benchmark and ParseUnsorted.
        TOParser p(line, true);
        benchmark::DoNotOptimize(p.StringList().count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Bytes are UTF-16 units times the two bytes of a QChar.
    state.SetBytesProcessed(state.iterations() * line.size() * qsizetype(sizeof(QChar)));
}

void ParseUnsorted(benchmark::State& state)
{
    const QString line = makeLine(int(state.range(0)));
    for (auto _ : state) {
        TOParser p(line, false);
        benchmark::DoNotOptimize(p.StringList().count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * line.size() * qsizetype(sizeof(QChar)));
}

void Write(benchmark::State& state)
{
    // The line is parsed once, before the loop, so only Text() is timed.
    TOParser p(makeLine(int(state.range(0))), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(p.Text());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Lookup(benchmark::State& state, bool sorted)
{
    const int items = int(state.range(0));
    TOParser p(makeLine(items), sorted);
    QStringList names;
    for (int i = 0; i < 1000; ++i)
        names << QStringLiteral("CAMPO%1").arg((i * 7919) % items);
    for (auto _ : state) {
        for (const QString& name : names)
            benchmark::DoNotOptimize(p.FieldByName(name).AsString());
    }
    // Each iteration makes 1000 lookups.
    state.SetItemsProcessed(state.iterations() * names.size());
}

void LookupSorted(benchmark::State& state)
{
    Lookup(state, true);
}
void LookupUnsorted(benchmark::State& state)
{
    Lookup(state, false);
}

} // namespace

BENCHMARK(ParseSorted)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseUnsorted)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Write)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(LookupSorted)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LookupUnsorted)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
