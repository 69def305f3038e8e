#pragma once

#include <QString>

namespace corvel {

// One entry of the section "Lista de Componentes": a control the form viewer creates before
// the layout places it. Texts are kept as read; numbers default to 0.
struct LayoutComponent {
    static QString campo() { return QStringLiteral("campo"); }
    static QString dataSet() { return QStringLiteral("conjunto-datos"); }
    static QString button() { return QStringLiteral("boton"); }
    // Kinds our designer adds beside the three every reader knows; peers skip them.
    static QString label() { return QStringLiteral("etiqueta"); }
    static QString pages() { return QStringLiteral("paginas"); }

    QString type; // "campo", "conjunto-datos", "boton", "etiqueta", "paginas"; others are not built
    QString name; // control name
    QString fieldName; // bound record field ("campo")
    QString buttonText; // caption ("boton")
    int width = 0;
    int height = 0;
    int dataSetId = 0; // "conjunto-datos"
    bool required = false; // the layout's mandatory mark ("campo")
    bool readOnly = false; // "campo": read-only; kept beside the eight keys peers write
    QString labelText; // "etiqueta": caption
    qint64 labelColor = 0; // "etiqueta": colour, 0 the standard one
    QString labelField; // "etiqueta": the field whose record the label opens
    QString pageTitles; // "paginas": page captions separated by ","
    QString pageNames; // "paginas": page names separated by ","

    // Whether the viewer builds a control: a "campo" with both names, a "conjunto-datos" with
    // a name, every "boton" (an unnamed one gets a new name), an "etiqueta" or "paginas" with
    // a name; kinds compared exactly.
    bool isBuilt() const;
    // The layout item that holds the control.
    QString itemName() const { return QStringLiteral("Item") + name; }

    bool operator==(const LayoutComponent&) const = default;
};

} // namespace corvel
