#pragma once

#include "shell/controller/ViewerFactory.h"

namespace corvel {

// A factory for a build without viewers: every document opens as a placeholder page.
class PlaceholderViewerFactory : public ViewerFactory {
public:
    DataSetViewer* crearConjuntoDato(TabKey) override { return nullptr; }
    CubeViewer* crearCubo(TabKey) override { return nullptr; }
    WebPageViewer* crearPaginaWeb(TabKey) override { return nullptr; }
    FormViewer* crearFormulario(TabKey) override { return nullptr; }
    DocumentView* crearEditorPermisos(TabKey) override { return nullptr; }
};

} // namespace corvel
