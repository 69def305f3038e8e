#pragma once

namespace corvel {

// What a tab holds. Only the four viewers count as the active document; the permission editor
// is a page of its own that no ribbon command or state update sees.
enum class DocumentKind {
    DataSet, // TFrmMostrarConjuntoDato
    Cube, // TFrmMostrarCubo
    WebPage, // TFrmMostrarPaginaWeb
    Form, // TFrmMostrarFormulario
    PermissionEditor, // TFrmManPermiso01
};

inline bool isViewer(DocumentKind kind)
{
    return kind != DocumentKind::PermissionEditor;
}

} // namespace corvel
