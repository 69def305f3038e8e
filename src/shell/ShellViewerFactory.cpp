#include "shell/ShellViewerFactory.h"

#include "shell/viewers/WebPageViewerAdapter.h"

namespace corvel {

WebPageViewer* ShellViewerFactory::crearPaginaWeb(TabKey tab)
{
    return new WebPageViewerAdapter(m_pageOf(tab)); // owned by the tab's page
}

} // namespace corvel
