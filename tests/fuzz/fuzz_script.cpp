// Script compile, the editor's outline, and a run of what compiles. Inputs are kept under 1 KB:
// deeper nesting is the parser's own limit to enforce, not the fuzzer's to find as a native
// stack overflow. A run has 100 ms and a budget of 4 MB, so that endless and hungry scripts end
// with their stop or "Out of memory" within the replay's time.
#include "FuzzCheck.h"

#include "platform/core/CorvelError.h"
#include "platform/script/api/ScriptEngine.h"
#include "platform/script/editor/ScriptOutline.h"
#include "platform/script/value/CellBudget.h"

#include <QElapsedTimer>

using namespace corvel;
using namespace corvel::script;

namespace {

class RunClock : public ScriptWatch {
public:
    void started() override { m_clock.start(); }
    QString check() override { return m_clock.elapsed() >= 100 ? QStringLiteral("stopped") : QString(); }
    void finished() override { }

private:
    QElapsedTimer m_clock;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1024)
        return 0;
    static const bool budgetSet = [] {
        CellBudget::setLimit(CellBudget::live() + (qint64(4) << 20) / 32);
        return true;
    }();
    (void)budgetSet;
    const QString source = fuzz::textOf(data, size);
    QString error;
    ScriptOutline::declarations(source, &error);
    ScriptEngine engine;
    RunClock clock;
    engine.setWatch(&clock);
    engine.setSource(source);
    try {
        engine.compile();
        engine.run();
    } catch (const CorvelError&) {
    }
    return 0;
}
