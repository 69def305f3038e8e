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
    qint64 ActualId() const override { return Loaded() ? m_page.ActualId() : 0; }
    bool Loaded() const { return m_page.Loaded(); }
    void setURL(const QString& url) override { m_page.setURL(url); }
    QString URL() const { return m_page.URL(); }
    void allowRemoteContent() override;
    QString Nombre() const override { return m_page.Nombre(); }
    QString Funcionalidades() const { return WebPageController::Funcionalidades(); }
    void Actualizar() override { m_page.Actualizar(); }
    void PaginaInicio() { m_page.PaginaInicio(); }
    void PaginaAnterior() { m_page.PaginaAnterior(); }
    void PaginaSiguiente() { m_page.PaginaSiguiente(); }

    WebView* WebBrowser1() const { return m_browser; }

private:
    void navigate(const QString& address) override;
    void back() override;
    void forward() override;
    void reload() override;
    void home() override;

    WebView* m_browser;
    WebPageController m_page;
};

} // namespace corvel
