#pragma once

#include <QString>

namespace corvel {

// One entry of the section "Lista de Componentes": a control the form viewer creates before
// the layout places it. Texts are kept as read; numbers default to 0.
struct LayoutComponent {
    static QString campo() { return QStringLiteral("campo"); }
    static QString conjuntoDatos() { return QStringLiteral("conjunto-datos"); }
    static QString boton() { return QStringLiteral("boton"); }
    // Kinds our designer adds beside the three every reader knows; peers skip them.
    static QString etiqueta() { return QStringLiteral("etiqueta"); }
    static QString paginas() { return QStringLiteral("paginas"); }

    QString tipo; // "campo", "conjunto-datos", "boton", "etiqueta", "paginas"; others are not built
    QString nombre; // control name
    QString nombreCampo; // bound record field ("campo")
    QString textoBoton; // caption ("boton")
    int ancho = 0;
    int alto = 0;
    int idConjuntoDeDatos = 0; // "conjunto-datos"
    bool obligatorio = false; // the layout's mandatory mark ("campo")
    bool soloLectura = false; // "campo": read-only; kept beside the eight keys peers write
    QString textoEtiqueta; // "etiqueta": caption
    qint64 colorEtiqueta = 0; // "etiqueta": colour, 0 the standard one
    QString campoEtiqueta; // "etiqueta": the field whose record the label opens
    QString titulosPaginas; // "paginas": page captions separated by ","
    QString nombresPaginas; // "paginas": page names separated by ","

    // Whether the viewer builds a control: a "campo" with both names, a "conjunto-datos" with
    // a name, every "boton" (an unnamed one gets a new name), an "etiqueta" or "paginas" with
    // a name; kinds compared exactly.
    bool seConstruye() const;
    // The layout item that holds the control.
    QString nombreItem() const { return QStringLiteral("Item") + nombre; }

    bool operator==(const LayoutComponent&) const = default;
};

} // namespace corvel
