#pragma once

#include "shell/controller/ViewerFactory.h"

namespace corvel {

// A factory for a build without viewers: every document opens as a placeholder page.
class PlaceholderViewerFactory : public ViewerFactory {
public:
    DataSetViewer* createDataSetViewer(TabKey) override { return nullptr; }
    CubeViewer* createCubeViewer(TabKey) override { return nullptr; }
    WebPageViewer* createWebPageViewer(TabKey) override { return nullptr; }
    FormViewer* createFormViewer(TabKey) override { return nullptr; }
    DocumentView* createPermissionEditor(TabKey) override { return nullptr; }
};

} // namespace corvel
