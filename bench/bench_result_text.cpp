// Reading 100 MB of HTTP query result text into the in-memory table.
#include "runtime/TWebQuery2.h"
#include "runtime/webquery/ResultTextReader.h"
#include "runtime/webquery/ResultTextWriter.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray resultText(qint64 bytes)
{
    using namespace corvel;
    ResultTextWriter w;
    w.header({},
        { { "Id", "int", ResultType::Int }, { "Nombre", "string", ResultType::String },
            { "Saldo", "real", ResultType::Real }, { "Alta", "datetime", ResultType::DateTime },
            { "Nota", "string", ResultType::String } });
    const QDateTime alta(QDate(2023, 3, 4), QTime(10, 30));
    for (qint64 i = 0; w.result().size() < bytes; ++i) {
        w.beginRow();
        w.integer(i);
        w.text(QStringLiteral("Cliente número %1; sucursal").arg(i));
        w.real(double(i) * 0.25);
        w.dateTime(alta.addSecs(i));
        if (i % 7 == 0)
            w.null();
        else
            w.text(QStringLiteral("Observación de la fila %1 con algo más de texto").arg(i));
        w.endRow();
    }
    return w.take();
}

// The same text for every benchmark, built once. CORVEL_RESULT_TEXT_MB sets its size (100 by
// default; a few MB are enough under valgrind).
const QByteArray& sharedText()
{
    static const QByteArray text = [] {
        const int mb = qEnvironmentVariableIsSet("CORVEL_RESULT_TEXT_MB")
            ? qEnvironmentVariableIntValue("CORVEL_RESULT_TEXT_MB")
            : 100;
        return resultText(qint64(mb) * 1024 * 1024);
    }();
    return text;
}

void BM_ReadResultText(benchmark::State& state)
{
    const QByteArray& text = sharedText();
    for (auto _ : state) {
        corvel::TWebQuery2 q;
        q.LeerResultado(text);
        benchmark::DoNotOptimize(q.recordCount());
        state.counters["rows"] = q.recordCount();
    }
    state.SetBytesProcessed(qint64(state.iterations()) * text.size());
    state.counters["MB/s"] = benchmark::Counter(
        double(text.size()) / (1024.0 * 1024.0), benchmark::Counter::kIsIterationInvariantRate);
}

// The reader alone, into a sink that only counts: what the text costs without the table.
struct CountingSink : corvel::ResultTextSink {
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
    const QByteArray& text = sharedText();
    for (auto _ : state) {
        CountingSink sink;
        corvel::ResultTextReader(sink).read(text);
        benchmark::DoNotOptimize(sink.cells);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * text.size());
    state.counters["MB/s"] = benchmark::Counter(
        double(text.size()) / (1024.0 * 1024.0), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_ParseResultTextOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadResultText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
