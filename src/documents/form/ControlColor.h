#pragma once

#include <QColor>
#include <optional>

namespace corvel {

// The colours a form's layout, its designer and its scripts give controls: stored as $00BBGGRR
// (blue in the high byte, so $0000FF is red). 0 and the system's button-face colour leave the
// control as the system draws it; so does any other system colour (high byte set).
class ControlColor {
public:
    // The colour to fill with, nothing for the system's own.
    static std::optional<QColor> padding(qint64 value);
    // The value a colour is stored as.
    static qint64 value(const QColor& color);
};

} // namespace corvel
