// Number masks: the first eight bytes are the value, the rest the mask. No writer to compare
// with: the mask must format without fault and its sections must put it back together.
#include "FuzzCheck.h"

#include "platform/text/NumberMask.h"

#include <cstring>

using namespace corvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < sizeof(double))
        return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const QString mask = fuzz::textOf(data + sizeof value, size - sizeof value);
    NumberMask::format(value, mask);
    NumberMask::format(value, mask, { u'.', u',' });
    NumberMask::format(-value, mask);
    NumberMask::format(0.0, mask);
    const QStringList sections = NumberMask::sections(mask);
    if (!mask.isEmpty())
        fuzz::check(sections.join(QLatin1Char(';')) == mask, "mask sections joined again", mask);
    return 0;
}
