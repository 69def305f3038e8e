// Reading 100 MB of HTTP query result text into the in-memory table.
#include "platform/data/MemTableColumn.h"
#include "runtime/TWebQuery2.h"
#include "runtime/webquery/ResultTextReader.h"
#include "runtime/webquery/ResultTextWriter.h"

#include <benchmark/benchmark.h>

namespace {

// What a table must hold after reading the text: its rows and a checksum of every column.
struct Expected {
    // Count of rows written, which the table or the reader must report back.
    qint64 rows = 0;
    // Sum of rowChecksum over every row in write order; BM_ReadResultText compares it with exact
    // equality, so the table must give back the same values for each row.
    double checksum = 0;
};

struct Sample {
    QByteArray text;
    Expected expected;
};

// Ids, balances, seconds after the first stamp, text lengths and the count of NULL notes.
double rowChecksum(qint64 id, double balance, qint64 seconds, qsizetype name, qsizetype note, bool noteNull)
{
    // The note length counts three times and a NULL note adds 7, so swapped text columns or a lost
    // NULL change the sum. Row 0: 0 + 0 + 0 + 26 (length of "Cliente número 0; sucursal") + 0 + 7
    // = 33.
    return double(id) + balance + double(seconds) + double(name) + 3.0 * double(note)
        + (noteNull ? 7.0 : 0.0);
}

// Row i's Alta is this stamp plus i seconds, so the seconds term of its checksum is i.
const QDateTime kAlta(QDate(2023, 3, 4), QTime(10, 30));

Sample resultText(qint64 bytes)
{
    using namespace corvel;
    ResultTextWriter w;
    w.header({},
        { { "Id", "int", ResultType::Int }, { "Nombre", "string", ResultType::String },
            { "Saldo", "real", ResultType::Real }, { "Alta", "datetime", ResultType::DateTime },
            { "Nota", "string", ResultType::String } });
    Expected expected;
    // The size is checked before each row, so the last row can carry the text past bytes. A size
    // of zero or less writes no rows.
    for (qint64 i = 0; w.result().size() < bytes; ++i) {
        const QString name = QStringLiteral("Cliente número %1; sucursal").arg(i);
        const QString note = QStringLiteral("Observación de la fila %1 con algo más de texto").arg(i);
        // Rows 0, 7, 14 and so on get a NULL note.
        const bool noteNull = i % 7 == 0;
        w.beginRow();
        w.integer(i);
        w.text(name);
        w.real(double(i) * 0.25);
        w.dateTime(kAlta.addSecs(i));
        if (noteNull)
            w.null();
        else
            w.text(note);
        w.endRow();
        ++expected.rows;
        expected.checksum
            += rowChecksum(i, double(i) * 0.25, i, name.size(), noteNull ? 0 : note.size(), noteNull);
    }
    return { w.take(), expected };
}

// The same text for every benchmark, built once. CORVEL_RESULT_TEXT_MB sets its size (100 by
// default; a few MB are enough under valgrind).
const Sample& sharedSample()
{
    static const Sample sample = [] {
        // qEnvironmentVariableIntValue gives 0 for a value that is not a number, which asks for a
        // 0 MB target.
        const int mb = qEnvironmentVariableIsSet("CORVEL_RESULT_TEXT_MB")
            ? qEnvironmentVariableIntValue("CORVEL_RESULT_TEXT_MB")
            : 100;
        // Widened to qint64 before multiplying so large sizes do not overflow int.
        return resultText(qint64(mb) * 1024 * 1024);
    }();
    return sample;
}

// The checksum of what the table holds, column by column.
double tableChecksum(const corvel::MemTable& t)
{
    // Alta as milliseconds, built from its Julian day and its time of day; subtracting this from a
    // stored Alta cell and dividing by 1000 gives back the row's i.
    const qint64 altaMs = kAlta.date().toJulianDay() * 86400000 + kAlta.time().msecsSinceStartOfDay();
    double sum = 0;
    for (int row = 0; row < t.rowCount(); ++row) {
        const qint64 seconds = (t.column(4).intAt(row) - altaMs) / 1000;
        // Columns are read at indices 1 to 5 in the header's order (Id, Nombre, Alta at 4, Saldo,
        // Nota); index 0 is not read.
        sum += rowChecksum(t.int64At(row, 1), t.doubleAt(row, 3), seconds, t.textViewAt(row, 2).size(),
            t.textViewAt(row, 5).size(), t.isNull(row, 5));
    }
    return sum;
}

void BM_ReadResultText(benchmark::State& state)
{
    const Sample& sample = sharedSample();
    const QByteArray& text = sample.text;
    for (auto _ : state) {
        // A new query each iteration reads into an empty table, and its construction is timed too.
        corvel::TWebQuery2 q;
        q.ReadResult(text);
        benchmark::DoNotOptimize(q.recordCount());
        // The check walks every row, so it runs with the timer paused.
        state.PauseTiming();
        state.counters["rows"] = q.recordCount();
        if (q.recordCount() != sample.expected.rows || tableChecksum(q) != sample.expected.checksum)
            state.SkipWithError("the table does not hold the rows written");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(qint64(state.iterations()) * text.size());
    // kIsIterationInvariantRate multiplies the MB by the iterations and divides by the time,
    // giving MB per second.
    state.counters["MB/s"] = benchmark::Counter(
        double(text.size()) / (1024.0 * 1024.0), benchmark::Counter::kIsIterationInvariantRate);
}

// The reader alone, into a sink that only counts: what the text costs without the table.
struct CountingSink : corvel::ResultTextSink {
    // One count per value callback, NULL cells included.
    qint64 cells = 0;
    void status(const corvel::ResultStatus&) override { }
    void columns(const corvel::ResultColumns&) override { }
    void beginRow() override { }
    void setNull(int) override { ++cells; }
    void setInt(int, qint64) override { ++cells; }
    void setReal(int, double) override { ++cells; }
    void setText(int, QByteArrayView) override { ++cells; }
    void setDate(int, QDate) override { ++cells; }
    void setDateTime(int, QDate, QTime) override { ++cells; }
    void setBytes(int, QByteArray&&) override { ++cells; }
    void endRow() override { }
};

void BM_ParseResultTextOnly(benchmark::State& state)
{
    const Sample& sample = sharedSample();
    const QByteArray& text = sample.text;
    for (auto _ : state) {
        CountingSink sink;
        corvel::ResultTextReader(sink).read(text);
        benchmark::DoNotOptimize(sink.cells);
        // Five columns per row.
        if (sink.cells != sample.expected.rows * 5)
            state.SkipWithError("the reader did not report every cell");
    }
    state.SetBytesProcessed(qint64(state.iterations()) * text.size());
    state.counters["MB/s"] = benchmark::Counter(
        double(text.size()) / (1024.0 * 1024.0), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

// Each iteration reads the whole sample, 100 MB by default, so the count is fixed at three.
BENCHMARK(BM_ParseResultTextOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadResultText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
