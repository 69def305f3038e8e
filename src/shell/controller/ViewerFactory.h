#pragma once

#include "shell/controller/DocumentTabs.h"

namespace corvel {

class CubeViewer;
class DataSetViewer;
class DocumentView;
class FormViewer;
class WebPageViewer;

// Creates the documents the main window opens, each owned by the page of the given tab and
// not yet shown. A null answer means this build has no such viewer: the controller then shows
// a placeholder page instead, which is not a document.
class ViewerFactory {
public:
    virtual ~ViewerFactory() = default;
    virtual DataSetViewer* createDataSetViewer(TabKey tab) = 0;
    virtual CubeViewer* createCubeViewer(TabKey tab) = 0;
    virtual WebPageViewer* createWebPageViewer(TabKey tab) = 0;
    virtual FormViewer* createFormViewer(TabKey tab) = 0;
    virtual DocumentView* createPermissionEditor(TabKey tab) = 0;
};

} // namespace corvel
