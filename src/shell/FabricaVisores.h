#pragma once

#include "shell/controller/ViewerFactory.h"

namespace corvel {

// The viewers this build has: the data-set viewer; the others open as placeholders. A viewer
// is made without parent: the window puts it into its tab's page.
class FabricaVisores : public ViewerFactory {
public:
    DataSetViewer* crearConjuntoDato(TabKey tab) override;
    CubeViewer* crearCubo(TabKey) override { return nullptr; }
    WebPageViewer* crearPaginaWeb(TabKey) override { return nullptr; }
    FormViewer* crearFormulario(TabKey) override { return nullptr; }
    DocumentView* crearEditorPermisos(TabKey) override { return nullptr; }
};

} // namespace corvel
