#pragma once

#include <QString>

namespace corvel {

// One entry of the section "Lista de Componentes": a control the form viewer creates before
// the layout places it. Texts are kept as read; numbers default to 0.
struct LayoutComponent {
    static QString campo() { return QStringLiteral("campo"); }
    static QString conjuntoDatos() { return QStringLiteral("conjunto-datos"); }
    static QString boton() { return QStringLiteral("boton"); }

    QString tipo; // "campo", "conjunto-datos", "boton"; other kinds are not built
    QString nombre; // control name
    QString nombreCampo; // bound record field ("campo")
    QString textoBoton; // caption ("boton")
    int ancho = 0;
    int alto = 0;
    int idConjuntoDeDatos = 0; // "conjunto-datos"
    bool obligatorio = false; // the layout's mandatory mark ("campo")
    bool soloLectura = false; // "campo": read-only; kept beside the eight keys peers write

    // Whether the viewer builds a control: a "campo" with both names, a "conjunto-datos" with
    // a name, every "boton" (an unnamed one gets a new name); kinds compared exactly.
    bool seConstruye() const;
    // The layout item that holds the control.
    QString nombreItem() const { return QStringLiteral("Item") + nombre; }

    bool operator==(const LayoutComponent&) const = default;
};

} // namespace corvel
