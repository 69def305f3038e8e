// A large form: 1,000 controls placed in the layout tree and walked in order, and the layout
// widget drawing 300 of them again after a change.

#include "platform/model/LayoutEngine.h"
#include "platform/widgets/LayoutWidget.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

using namespace corvel;

namespace {

// Each iteration times a fresh engine, so items from earlier iterations never add to the cost; the
// additions sit between beginUpdate and endUpdate, and the ordered walk's size goes through
// DoNotOptimize so the walk is not dropped.
void BM_PlaceControls(benchmark::State& state)
{
    const int controls = int(state.range(0));
    for (auto _ : state) {
        LayoutEngine engine;
        engine.beginUpdate();
        for (int i = 1; i <= controls; ++i)
            engine.addItemForControl(
                QStringLiteral("Campo%1").arg(i), QStringLiteral("Campo %1").arg(i), 121, 21);
        engine.endUpdate();
        benchmark::DoNotOptimize(engine.itemsInOrder().size());
    }
    // With kIsIterationInvariantRate the library multiplies the value by the iteration count and
    // divides by elapsed time: 1,000 controls at 2 ms per iteration reports 500,000 controls/s.
    state.counters["controls/s"]
        = benchmark::Counter(double(controls), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PlaceControls)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_DrawLayout(benchmark::State& state)
{
    const int controls = int(state.range(0));
    LayoutEngine engine;
    // The widget, its 300 editors and the engine's items are built once outside the loop, so only
    // rebuild and event handling are timed.
    LayoutWidget widget(&engine);
    for (int i = 1; i <= controls; ++i) {
        const QString name = QStringLiteral("Campo%1").arg(i);
        widget.setControl(name, new QLineEdit);
        engine.addItemForControl(name, name, 121, 21);
    }
    for (auto _ : state) {
        widget.rebuild();
        QCoreApplication::processEvents(); // lets the previous tree go
    }
    state.counters["controls/s"]
        = benchmark::Counter(double(controls), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DrawLayout)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used unless the caller already chose one, so the widget benchmarks
    // run without a display; QApplication is created before any widget.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
