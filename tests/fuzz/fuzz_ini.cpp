// INI text: reading what was written gives the same text back.
#include "FuzzCheck.h"

#include "platform/text/IniDocument.h"

using namespace corvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const IniDocument first(fuzz::textOf(data, size));
    const QString written = first.toText();
    // Looks up every key of every section so the lookups run on fuzzed input; the values are
    // discarded.
    for (const QString& section : first.sections())
        for (const QString& key : first.keys(section))
            first.value(section, key);
    const IniDocument second(written);
    // The second text is compared with the first written text, not with the raw input, which need
    // not be in written form.
    fuzz::check(second.toText() == written, "INI text written and read again", written);
    fuzz::check(second.sections() == first.sections(), "INI sections after a round trip", written);
    return 0;
}
