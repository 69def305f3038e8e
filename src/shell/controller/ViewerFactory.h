#pragma once

#include "shell/controller/DocumentTabs.h"

namespace corvel {

class CubeViewer;
class DataSetViewer;
class DocumentView;
class FormViewer;
class WebPageViewer;

// Creates the documents the main window opens, each owned by the page of the given tab and
// not yet shown; one method per row of the document kind table. A null answer (the default)
// means this factory has no such viewer: the controller then shows a placeholder page
// instead, which is not a document.
class ViewerFactory {
public:
    virtual ~ViewerFactory() = default;
    virtual DataSetViewer* createDataSetViewer(TabKey) { return nullptr; }
    virtual CubeViewer* createCubeViewer(TabKey) { return nullptr; }
    virtual WebPageViewer* createWebPageViewer(TabKey) { return nullptr; }
    virtual FormViewer* createFormViewer(TabKey) { return nullptr; }
    virtual DocumentView* createPermissionEditor(TabKey) { return nullptr; }
};

} // namespace corvel
