#pragma once

#include "documents/dataset/DataSetPickerDialog.h"
#include "documents/form/EmbeddedParameterFormFactory.h"
#include "shell/controller/ViewerFactory.h"

#include <functional>
#include <memory>

class QString;
class QWidget;

namespace corvel {

class TabWidgetPage;

// The program's viewers, each created inside its tab's page; a kind this factory does not make
// opens as a placeholder page.
class ShellViewerFactory : public ViewerFactory {
public:
    using PageOf = std::function<QWidget*(TabKey)>;
    // A caption a document gives its own tab (a script's); empty: straight to the tab widget.
    using SetCaption = std::function<void(TabKey, const QString&)>;
    explicit ShellViewerFactory(PageOf pageOf, SetCaption setCaption = {})
        : m_pageOf(std::move(pageOf))
        , m_setCaption(std::move(setCaption))
    {
    }

    DataSetViewer* createDataSetViewer(TabKey tab) override;
    CubeViewer* createCubeViewer(TabKey tab) override;
    WebPageViewer* createWebPageViewer(TabKey tab) override;
    FormViewer* createFormViewer(TabKey tab) override;
    DocumentView* createPermissionEditor(TabKey tab) override;

private:
    std::unique_ptr<TabWidgetPage> pageFor(QWidget* page, TabKey tab) const;

    PageOf m_pageOf;
    SetCaption m_setCaption;
    // The viewers that open one another inside themselves: a data set's parameter form is a
    // form viewer, and a form picks records in a data-set viewer.
    EmbeddedParameterFormFactory m_parameterForms { &m_dataSetPicker };
    DataSetPickerDialog m_dataSetPicker { &m_parameterForms };
};

} // namespace corvel
