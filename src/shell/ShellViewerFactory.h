#pragma once

#include "documents/dataset/DataSetPickerDialog.h"
#include "documents/form/EmbeddedParameterFormFactory.h"
#include "shell/controller/ViewerFactory.h"

#include <functional>

class QWidget;

namespace corvel {

// The program's viewers, each created inside its tab's page; a kind this factory does not make
// opens as a placeholder page.
class ShellViewerFactory : public ViewerFactory {
public:
    using PageOf = std::function<QWidget*(TabKey)>;
    explicit ShellViewerFactory(PageOf pageOf)
        : m_pageOf(std::move(pageOf))
    {
    }

    DataSetViewer* createDataSetViewer(TabKey tab) override;
    CubeViewer* createCubeViewer(TabKey tab) override;
    WebPageViewer* createWebPageViewer(TabKey tab) override;
    FormViewer* createFormViewer(TabKey tab) override;
    DocumentView* createPermissionEditor(TabKey tab) override;

private:
    PageOf m_pageOf;
    // The viewers that open one another inside themselves: a data set's parameter form is a
    // form viewer, and a form picks records in a data-set viewer.
    EmbeddedParameterFormFactory m_parameterForms { &m_dataSetPicker };
    DataSetPickerDialog m_dataSetPicker { &m_parameterForms };
};

} // namespace corvel
