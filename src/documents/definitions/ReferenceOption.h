#pragma once

#include <QString>
#include <optional>

namespace corvel {

// One option of a field's list: the integer an integer field stores, the text that is shown
// (and that a text field stores). The integer is empty only for a row of the reference dialog
// whose number cell was left blank; documents always carry a number.
struct ReferenceOption {
    std::optional<int> integerValue;
    QString textValue;

    int integer() const { return integerValue.value_or(0); }
    bool operator==(const ReferenceOption&) const = default;
};

} // namespace corvel
