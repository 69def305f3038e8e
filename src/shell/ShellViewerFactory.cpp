#include "shell/ShellViewerFactory.h"

#include "shell/DataSetViewerTab.h"
#include "shell/viewers/WebPageViewerAdapter.h"

namespace corvel {

DataSetViewer* ShellViewerFactory::createDataSetViewer(TabKey tab)
{
    return new DataSetViewerTab(m_pageOf(tab)); // owned by the tab's page
}

WebPageViewer* ShellViewerFactory::createWebPageViewer(TabKey tab)
{
    return new WebPageViewerAdapter(m_pageOf(tab)); // owned by the tab's page
}

} // namespace corvel
