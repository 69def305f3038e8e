#pragma once

#include <QString>

namespace corvel {

// A layout item: holds one control, named "Item" followed by the control's name.
struct LayoutItem {
    QString nombre;
    QString titulo; // caption shown beside the control
    int ancho = 0;
    int alto = 0;
    // What the customisation panel changes; written only when not the default.
    QString clase; // "" an item holding a control; "espacio", "separador", "divisor"
    bool visible = true;
    bool tituloVisible = true;
    QString posicionTitulo = QStringLiteral("izquierda"); // "arriba", "derecha", "abajo"
    QString alineacionTitulo = QStringLiteral("inicio"); // "centro", "fin"
    QString alineacionHorizontal = QStringLiteral("llenar"); // "inicio", "centro", "fin"
    QString alineacionVertical = QStringLiteral("inicio"); // "centro", "fin", "llenar"

    // The control's name, or empty when the item is not named after one.
    QString nombreControl() const
    {
        return clase.isEmpty() && nombre.startsWith(QLatin1String("Item")) ? nombre.mid(4) : QString();
    }

    bool operator==(const LayoutItem&) const = default;
};

} // namespace corvel
