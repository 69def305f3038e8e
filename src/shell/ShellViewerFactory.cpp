#include "shell/ShellViewerFactory.h"

#include "shell/DataSetViewerTab.h"
#include "shell/FormViewerTab.h"
#include "shell/permission/TFrmManPermiso01.h"
#include "shell/viewers/CubeViewerAdapter.h"
#include "shell/viewers/WebPageViewerAdapter.h"

namespace corvel {

DataSetViewer* ShellViewerFactory::createDataSetViewer(TabKey tab)
{
    auto* viewer = new DataSetViewerTab(m_pageOf(tab)); // owned by the tab's page
    viewer->setParameterForms(&m_parameterForms);
    return viewer;
}

CubeViewer* ShellViewerFactory::createCubeViewer(TabKey tab)
{
    return new CubeViewerAdapter(m_pageOf(tab)); // owned by the tab's page
}

WebPageViewer* ShellViewerFactory::createWebPageViewer(TabKey tab)
{
    return new WebPageViewerAdapter(m_pageOf(tab)); // owned by the tab's page
}

FormViewer* ShellViewerFactory::createFormViewer(TabKey tab)
{
    auto* viewer = new FormViewerTab(m_pageOf(tab)); // owned by the tab's page
    viewer->setDataSetPicker(&m_dataSetPicker);
    return viewer;
}

DocumentView* ShellViewerFactory::createPermissionEditor(TabKey tab)
{
    return new TFrmManPermiso01(m_pageOf(tab)); // owned by the tab's page
}

} // namespace corvel
