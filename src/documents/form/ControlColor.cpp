#include "documents/form/ControlColor.h"

namespace corvel {

std::optional<QColor> ControlColor::padding(qint64 value)
{
    // Stored as a signed 32-bit number by some writers, unsigned by others.
    const quint32 bits = quint32(value);
    if (bits == 0 || (bits & 0xFF000000u) != 0)
        return std::nullopt;
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

qint64 ControlColor::value(const QColor& color)
{
    return qint64(color.red()) | (qint64(color.green()) << 8) | (qint64(color.blue()) << 16);
}

} // namespace corvel
