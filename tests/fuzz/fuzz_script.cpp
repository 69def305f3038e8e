// Script compile and the editor's outline. Scripts are compiled, never run. Inputs are kept
// under 1 KB: deeper nesting is the parser's own limit to enforce, not the fuzzer's to find
// as a native stack overflow.
#include "FuzzCheck.h"

#include "platform/core/CorvelError.h"
#include "platform/script/api/ScriptEngine.h"
#include "platform/script/editor/ScriptOutline.h"

using namespace corvel;
using namespace corvel::script;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1024)
        return 0;
    const QString source = fuzz::textOf(data, size);
    QString error;
    ScriptOutline::declarations(source, &error);
    ScriptEngine engine;
    engine.setSource(source);
    try {
        engine.compile();
    } catch (const CorvelError&) {
    }
    return 0;
}
