#pragma once

#include "documents/webpage/TFrmMostrarPaginaWeb.h"
#include "platform/widgets/WebView.h"
#include "shell/controller/WebPageViewer.h"

namespace corvel {

// The web-page document as the main window's logic drives it; the widget itself goes into
// the tab page (dynamic_cast<QWidget*> of the DocumentView).
class WebPageViewerAdapter : public TFrmMostrarPaginaWeb, public WebPageViewer {
    Q_OBJECT
public:
    explicit WebPageViewerAdapter(QWidget* parent = nullptr)
        : TFrmMostrarPaginaWeb(parent)
    {
    }

    // 0 until a stored page's row was found, as the window expects of a loaded document.
    void setActualId(qint64 id) override { TFrmMostrarPaginaWeb::setActualId(id); }
    qint64 actualId() const override { return Cargada() ? ActualId() : 0; }
    void setURL(const QString& url) override { TFrmMostrarPaginaWeb::setURL(url); }
    void allowRemoteContent() override { WebBrowser1()->allowRemoteContent(); }
    QString nombre() const override { return Nombre(); }
    void actualizar() override { Actualizar(); }
};

} // namespace corvel
