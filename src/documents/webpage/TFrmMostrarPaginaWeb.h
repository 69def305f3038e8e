#pragma once

#include "documents/webpage/WebNavigator.h"
#include "documents/webpage/WebPageController.h"
#include "documents/webpage/WebPageViewer.h"

#include <QWidget>

namespace corvel {

class WebView;

// The web-page document: the embedded browser filling the window, driven by WebPageController.
class TFrmMostrarPaginaWeb : public QWidget, public WebPageViewer, private WebNavigator {
    Q_OBJECT
public:
    explicit TFrmMostrarPaginaWeb(QWidget* parent = nullptr);

    void setActualId(qint64 id) override; // hourglass while the row loads; errors raise CorvelError
    // 0 until a stored page's row was found.
    qint64 ActualId() const override { return Cargada() ? m_pagina.ActualId() : 0; }
    bool Cargada() const { return m_pagina.Cargada(); }
    void setURL(const QString& url) override { m_pagina.setURL(url); }
    QString URL() const { return m_pagina.URL(); }
    void allowRemoteContent() override;
    QString Nombre() const override { return m_pagina.Nombre(); }
    QString Funcionalidades() const { return WebPageController::Funcionalidades(); }
    void Actualizar() override { m_pagina.Actualizar(); }
    void PaginaInicio() { m_pagina.PaginaInicio(); }
    void PaginaAnterior() { m_pagina.PaginaAnterior(); }
    void PaginaSiguiente() { m_pagina.PaginaSiguiente(); }

    WebView* WebBrowser1() const { return m_browser; }

private:
    void navigate(const QString& address) override;
    void back() override;
    void forward() override;
    void reload() override;
    void home() override;

    WebView* m_browser;
    WebPageController m_pagina;
};

} // namespace corvel
