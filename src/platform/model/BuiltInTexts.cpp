/*
 * Hands out the single process-wide text set, created on first use.
 */
#include "platform/model/BuiltInTexts.h"

namespace corvel {

BuiltInTexts& BuiltInTexts::current()
{
    static BuiltInTexts texts;
    return texts;
}

} // namespace corvel
