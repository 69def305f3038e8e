// MemTable append and scan at result size: 1,000,000 rows x 10 mixed columns.
#include "platform/data/MemTable.h"

#include <QDate>
#include <benchmark/benchmark.h>

using namespace corvel;

namespace {

// The one size every benchmark is registered with; each reads it back through state.range(0).
constexpr int Rows = 1000000;

// The ten fields are added in a fixed order, and the setters and readers below address them by
// position 1 to 10 in that order, so Id is 1 and Nota is 10. Reordering these calls changes which
// column every index writes. open() comes only after the last addField.
void defineFields(MemTable& t)
{
    t.addField(QStringLiteral("Id"), FieldKind::Int64);
    t.addField(QStringLiteral("Cliente"), FieldKind::Int32);
    t.addField(QStringLiteral("Nombre"), FieldKind::Text, 40);
    t.addField(QStringLiteral("Ciudad"), FieldKind::Text, 30);
    t.addField(QStringLiteral("Monto"), FieldKind::Double);
    t.addField(QStringLiteral("Descuento"), FieldKind::Double);
    t.addField(QStringLiteral("Fecha"), FieldKind::Date);
    t.addField(QStringLiteral("Creado"), FieldKind::DateTime);
    t.addField(QStringLiteral("Activo"), FieldKind::Bool);
    t.addField(QStringLiteral("Nota"), FieldKind::Memo);
    t.open();
}

void fill(MemTable& t, int rows)
{
    // Static, so the four city strings are built once and not on every call; a row takes cities[i
    // % 4], so row 5 gets the second.
    static const QString cities[] = { QStringLiteral("Santiago"), QStringLiteral("Valparaíso"),
        QStringLiteral("Concepción"), QStringLiteral("Antofagasta") };
    const QDate day(2024, 1, 1);
    const QDateTime stamp(day, QTime(8, 30));
    QString name;
    // Called once, before any row is appended, with the full row count.
    t.reserveRows(rows);
    for (int i = 0; i < rows; ++i) {
        const int r = t.appendRow();
        name = QStringLiteral("Cliente número ") + QString::number(i);
        t.setInt64(r, 1, i);
        // The modulo keeps Cliente in 0..4999, so the values repeat every 5000 rows.
        t.setInt64(r, 2, i % 5000);
        t.setText(r, 3, name);
        t.setText(r, 4, cities[i % 4]);
        t.setDouble(r, 5, i * 1.25);
        // Skipped when i is a multiple of 10 (rows 0, 10, 20, ...), so Descuento is set on nine
        // rows in ten.
        if (i % 10)
            t.setDouble(r, 6, 0.05);
        // Fecha cycles over 365 days from 2024-01-01: row 400 gives 400 % 365 = 35, which is
        // 2024-02-05.
        t.setValue(r, 7, day.addDays(i % 365));
        t.setValue(r, 8, stamp);
        // Activo is true on even rows and false on odd ones.
        t.setValue(r, 9, i % 2 == 0);
        // Nota is written only on rows 0, 4, 8, ..., one row in four.
        if (i % 4 == 0)
            t.setText(r, 10, QStringLiteral("observación breve"));
    }
}

void BM_MemTableAppend(benchmark::State& state)
{
    const int rows = int(state.range(0));
    qint64 bytes = 0;
    // A new table is built in each iteration, so every timing covers defining and filling from
    // empty. Only the last iteration's size survives for the counter.
    for (auto _ : state) {
        MemTable t;
        defineFields(t);
        fill(t, rows);
        bytes = t.bytesUsed();
        benchmark::DoNotOptimize(bytes);
    }
    // An iteration-invariant rate multiplies rows by the iteration count and divides by the
    // elapsed time, which gives rows per second.
    state.counters["rows_per_second"]
        = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes_per_row"] = double(bytes) / rows;
}

// Text-protocol drivers hand every value over as text: the table parses it into the field kind.
void BM_MemTableLoadText(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QString cells[] = { QStringLiteral("123456"), QStringLiteral("4711"),
        QStringLiteral("Cliente número 123456"), QStringLiteral("Valparaíso"), QStringLiteral("15432.75"),
        QStringLiteral("0.05"), QStringLiteral("2024-03-15"), QStringLiteral("2024-03-15 08:30:00"),
        QStringLiteral("1"), QStringLiteral("observación breve") };
    qint64 bytes = 0;
    for (auto _ : state) {
        MemTable t;
        defineFields(t);
        t.reserveRows(rows);
        // Every field gets text, including the integer, double, date and bool ones, so each
        // setText on those fields includes the parse. Every row carries the same ten cells.
        for (int i = 0; i < rows; ++i) {
            const int r = t.appendRow();
            for (int f = 0; f < 10; ++f)
                t.setText(r, f + 1, cells[f]);
        }
        bytes = t.bytesUsed();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["rows_per_second"]
        = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes_per_row"] = double(bytes) / rows;
}

void BM_MemTableScan(benchmark::State& state)
{
    const int rows = int(state.range(0));
    // The table is filled once, outside the timed loop, so only the reads are measured.
    MemTable t;
    defineFields(t);
    fill(t, rows);
    for (auto _ : state) {
        qint64 ids = 0;
        double total = 0;
        qsizetype chars = 0;
        // Each row reads Id, Monto and Nombre by index; the length of the text view adds Nombre's
        // character count.
        for (int r = 0; r < t.rowCount(); ++r) {
            ids += t.int64At(r, 1);
            total += t.doubleAt(r, 5);
            chars += t.textViewAt(r, 3).size();
        }
        benchmark::DoNotOptimize(ids);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(chars);
    }
    state.counters["rows_per_second"]
        = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes_per_row"] = double(t.bytesUsed()) / rows;
}

void BM_MemTableCursorScan(benchmark::State& state)
{
    const int rows = int(state.range(0));
    MemTable t;
    defineFields(t);
    fill(t, rows);
    for (auto _ : state) {
        qint64 ids = 0;
        // This is the cursor form of the same walk: first, eof and next move a current row, and
        // field(1) reads Id there.
        for (t.first(); !t.eof(); t.next())
            ids += t.field(1).asInteger();
        benchmark::DoNotOptimize(ids);
    }
    state.counters["rows_per_second"]
        = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_MemTableAppend)->Arg(Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemTableLoadText)->Arg(Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemTableScan)->Arg(Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemTableCursorScan)->Arg(Rows)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
