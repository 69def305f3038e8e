#include "shell/ShellViewerFactory.h"

#include "shell/VisorConjuntoDato.h"
#include "shell/viewers/CubeViewerAdapter.h"
#include "shell/viewers/WebPageViewerAdapter.h"

namespace corvel {

DataSetViewer* ShellViewerFactory::crearConjuntoDato(TabKey tab)
{
    return new VisorConjuntoDato(m_pageOf(tab)); // owned by the tab's page
}

CubeViewer* ShellViewerFactory::crearCubo(TabKey tab)
{
    return new CubeViewerAdapter(m_pageOf(tab)); // owned by the tab's page
}

WebPageViewer* ShellViewerFactory::crearPaginaWeb(TabKey tab)
{
    return new WebPageViewerAdapter(m_pageOf(tab)); // owned by the tab's page
}

} // namespace corvel
