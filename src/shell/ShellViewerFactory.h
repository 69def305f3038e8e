#pragma once

#include "shell/controller/PlaceholderViewerFactory.h"

#include <functional>

class QWidget;

namespace corvel {

// The viewers that exist, each created inside its tab's page; kinds without a viewer yet
// open as placeholder pages.
class ShellViewerFactory : public PlaceholderViewerFactory {
public:
    using PageOf = std::function<QWidget*(TabKey)>;
    explicit ShellViewerFactory(PageOf pageOf)
        : m_pageOf(std::move(pageOf))
    {
    }

    DataSetViewer* crearConjuntoDato(TabKey tab) override;
    CubeViewer* crearCubo(TabKey tab) override;
    WebPageViewer* crearPaginaWeb(TabKey tab) override;

private:
    PageOf m_pageOf;
};

} // namespace corvel
