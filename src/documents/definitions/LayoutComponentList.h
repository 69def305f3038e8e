#pragma once

#include "documents/definitions/LayoutComponent.h"

#include <QList>
#include <QString>

namespace corvel {

class IniDocument;

// The section "Lista de Componentes" of the form layout text.
class LayoutComponentList {
public:
    static QString sectionName() { return QStringLiteral("Lista de Componentes"); }

    // Entries 1 to "Items" (missing: 0) that have a "TipoComponente%d" key, in number order.
    // A button without "TextoBoton%d" is captioned "Boton". A count past the highest
    // "TipoComponente%d" is cut to it.
    static QList<LayoutComponent> read(const IniDocument& ini);
    // The section's text: for each entry, numbered from 1 in list order, the keys
    // "TipoComponente", "NombreComponente", "NombreCampo", "TextoBoton", "AnchoComponente",
    // "AltoComponente", "IdConjuntoDeDatos", "ObligatorioCampo" (then "SoloLecturaCampo" for a
    // read-only field), and "Items" last. Field names and captions go only with their kinds.
    // A text that spans lines raises CorvelError.
    static QString text(
        const QList<LayoutComponent>& entries, const QString& lineEnd = QStringLiteral("\r\n"));
};

} // namespace corvel
