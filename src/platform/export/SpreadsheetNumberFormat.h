#pragma once

#include <QString>
#include <optional>

namespace corvel {

// Translates a grid display mask (NumberMask: "#,0.00", "0.0 'kg'", "0;(0);'cero'") into the
// number format of a spreadsheet cell that shows the same text. Literal text is quoted, so a
// "%" or "E" in a mask stays a character. None when the spreadsheet cannot show the mask the
// same way (text between digits); the writer then writes the shown text. An empty mask is the
// general format (empty result).
class SpreadsheetNumberFormat {
public:
    static std::optional<QString> fromMask(const QString& mask);
};

} // namespace corvel
