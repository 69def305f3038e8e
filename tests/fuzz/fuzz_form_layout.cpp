// Form layout text (INI and the older parameter line): the layout read, written and read
// again writes the same text.
#include "FuzzCheck.h"

#include "documents/definitions/FormLayoutText.h"
#include "platform/core/CorvelError.h"

using namespace corvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FormLayout layout;
    try {
        layout = FormLayoutText::read(fuzz::textOf(data, size));
    } catch (const CorvelError&) {
        return 0;
    }
    const QString written = FormLayoutText::write(layout);
    FormLayoutText::writeInLayoutOrder(layout);
    FormLayout again;
    try {
        again = FormLayoutText::read(written);
    } catch (const CorvelError& e) {
        fuzz::fail("a written layout is refused", e.message() + QLatin1Char('\n') + written);
    }
    fuzz::check(FormLayoutText::write(again) == written, "layout written twice", written);
    return 0;
}
