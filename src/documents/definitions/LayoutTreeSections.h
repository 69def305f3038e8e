#pragma once

#include "documents/definitions/LayoutTree.h"

#include <QString>

namespace corvel {

class IniDocument;

// The layout's own sections of the form layout text, written before "Lista de Componentes":
//
//   [Distribucion]            Version=1, Raiz=<root group>
//   [Distribucion.Grupo <n>]  Titulo="<caption>", Orientacion=vertical|horizontal|pestanas,
//                             Oculto=0|1, Hijos=<child>,<child>...
//   [Distribucion.Item <n>]   Titulo="<caption>", Ancho=<n>, Alto=<n>
//
// and, only where they differ from the default, what the customisation panel changes:
// groups Borde, TituloVisible, Visible (0|1), Sangria, PestanaActiva; items Clase
// (espacio|separador|divisor), Visible, TituloVisible (0|1), PosicionTitulo
// (izquierda|arriba|derecha|abajo), AlineacionTitulo (inicio|centro|fin),
// AlineacionHorizontal and AlineacionVertical (inicio|centro|fin|llenar).
//
// Captions are quoted so blanks around them survive the INI reading.
class LayoutTreeSections {
public:
    static QString sectionName() { return QStringLiteral("Distribucion"); }
    // True for the sections written here.
    static bool isOwn(const QString& section);

    // Whether the text holds a layout of ours.
    static bool present(const IniDocument& ini);
    // The tree; a root-only tree when the sections are missing. Children that name nothing
    // or repeat are dropped, and groups or items the root does not reach are put at its end.
    static LayoutTree read(const IniDocument& ini);
    // The sections' text. A caption that spans lines raises CorvelError.
    static QString text(const LayoutTree& tree, const QString& lineEnd = QStringLiteral("\r\n"));
};

} // namespace corvel
