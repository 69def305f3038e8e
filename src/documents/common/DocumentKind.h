#pragma once

namespace corvel {

// What a tab holds. Only the four viewers count as the active document; the permission editor
// is a page of its own that no ribbon command or state update sees, and an empty tab holds no
// document at all (no document reports that kind).
enum class DocumentKind {
    DataSet, // TFrmMostrarConjuntoDato
    Cube, // TFrmMostrarCubo
    WebPage, // TFrmMostrarPaginaWeb, by its stored Id or on an address
    Form, // TFrmMostrarFormulario
    PermissionEditor, // TFrmManPermiso01
    Empty, // MostrarPestanaVacia
};

inline bool isViewer(DocumentKind kind)
{
    return kind != DocumentKind::PermissionEditor && kind != DocumentKind::Empty;
}

} // namespace corvel
