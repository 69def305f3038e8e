#pragma once

#include <QString>

namespace corvel {

// A layout item: holds one control, named "Item" followed by the control's name.
struct LayoutItem {
    QString name;
    QString caption; // shown beside the control
    int width = 0;
    int height = 0;
    // What the customisation panel changes; written only when not the default.
    QString className; // "" an item holding a control; "espacio", "separador", "divisor"
    bool visible = true;
    bool captionVisible = true;
    QString captionPosition = QStringLiteral("izquierda"); // "arriba", "derecha", "abajo"
    QString captionAlignment = QStringLiteral("inicio"); // "centro", "fin"
    QString horizontalAlignment = QStringLiteral("llenar"); // "inicio", "centro", "fin"
    QString verticalAlignment = QStringLiteral("inicio"); // "centro", "fin", "llenar"

    // The control's name, or empty when the item is not named after one.
    QString controlName() const
    {
        return className.isEmpty() && name.startsWith(QLatin1String("Item")) ? name.mid(4) : QString();
    }

    bool operator==(const LayoutItem&) const = default;
};

} // namespace corvel
