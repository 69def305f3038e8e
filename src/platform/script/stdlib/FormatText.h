#pragma once

#include "platform/script/value/Value.h"

#include <vector>

namespace corvel::script::FormatText {

// Format(fmt, [args]): %[index:][-][width][.precision]type with d u e f g n m s x p and %%.
// Numbers always use "." as the decimal separator and "," between thousands.
QString format(const QString& fmt, const std::vector<Value>& args);

// FormatFloat(mask, value): sections "positive;negative;zero", with 0 # . , E+ and quoted text.
QString formatFloat(const QString& mask, double value);

// 1234567.891 -> "1,234,567.89" with the given decimals.
QString withThousands(double value, int decimals);

} // namespace corvel::script::FormatText
