#pragma once

#include <QString>
#include <optional>

namespace corvel::script::NumberText {

// Number texts of scripts always use "." as the decimal separator, whatever the locale.
QString fromDouble(double d); // shortest form with up to 15 significant digits
QString fromDouble(double d, int precision, bool fixed);
std::optional<qint64> parseInt(QStringView text); // decimal or $hex, blanks around allowed
std::optional<double> parseDouble(QStringView text);

} // namespace corvel::script::NumberText
