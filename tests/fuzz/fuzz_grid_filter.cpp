// Grid filter text: a filter read from its text and written reads back as the same filter.
#include "FuzzCheck.h"

#include "platform/model/GridFilter.h"

using namespace corvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<GridFilter> filter = GridFilter::fromText(fuzz::textOf(data, size));
    if (!filter)
        return 0;
    filter->describe();
    const QString written = filter->toText();
    const std::optional<GridFilter> again = GridFilter::fromText(written);
    fuzz::check(again.has_value(), "a written filter is refused", written);
    fuzz::check(*again == *filter, "filter after a round trip", written);
    return 0;
}
