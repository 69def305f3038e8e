#pragma once

#include <QString>

namespace corvel {

// A layout item: holds one control, named "Item" followed by the control's name.
struct LayoutItem {
    QString nombre;
    QString titulo; // caption shown beside the control
    int ancho = 0;
    int alto = 0;

    // The control's name, or empty when the item is not named after one.
    QString nombreControl() const
    {
        return nombre.startsWith(QLatin1String("Item")) ? nombre.mid(4) : QString();
    }

    bool operator==(const LayoutItem&) const = default;
};

} // namespace corvel
