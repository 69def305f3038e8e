// The data-set text scripts pass tables in: writing and reading tables of 100,000 rows of an
// integer, a text with separators to escape, a number and a date-time.
#include "runtime/DataSetText.h"
#include "runtime/TvxTable.h"

#include <benchmark/benchmark.h>

using corvel::DataSetText;
using corvel::FieldKind;
using corvel::TvxTable;

namespace {

// Fields are addressed by their order of adding, from 1: Id is 1, Nombre 2, Saldo 3, Alta 4. Every
// tenth row (i % 10 == 0) puts ';' and '|' in its name, so the writer has separators to escape.
// Saldo runs from -500 in steps of 1.25 and reaches 0 at row 400. Alta moves 61 seconds per row,
// so row 99,999 lies about 70 days after the start.
void fill(TvxTable& t, int rows)
{
    t.addField(QStringLiteral("Id"), FieldKind::Int32);
    t.addField(QStringLiteral("Nombre"), FieldKind::Text, 40);
    t.addField(QStringLiteral("Saldo"), FieldKind::Double);
    t.addField(QStringLiteral("Alta"), FieldKind::DateTime);
    t.open();
    t.reserveRows(rows);
    const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
    for (int i = 0; i < rows; ++i) {
        const int row = t.appendRow();
        t.setInt64(row, 1, i);
        t.setText(row, 2,
            i % 10 == 0 ? QStringLiteral("Cliente %1; sucursal | norte").arg(i)
                        : QStringLiteral("Cliente %1").arg(i));
        t.setDouble(row, 3, i * 1.25 - 500.0);
        t.setValue(row, 4, start.addSecs(i * 61));
    }
}

// The table is filled once, outside the timed loop. bytes keeps the last text's size in UTF-16
// bytes (two per QChar), which is the same in every iteration.
void Write(benchmark::State& state)
{
    TvxTable t;
    fill(t, int(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QString text = DataSetText::write(t);
        bytes = text.size() * qsizetype(sizeof(QChar));
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The text is written once, untimed. Each iteration reads into a fresh table, so every read starts
// from an empty one.
void Read(benchmark::State& state)
{
    TvxTable source;
    fill(source, int(state.range(0)));
    const QString text = DataSetText::write(source);
    for (auto _ : state) {
        TvxTable t;
        DataSetText::read(text, t);
        benchmark::DoNotOptimize(t.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
}

} // namespace

BENCHMARK(Write)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Read)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
