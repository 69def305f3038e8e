/*
 * Hosts a WebView that fills the window and serves as the WebNavigator of its own controller,
 * passing each navigation call straight to the browser.
 */
#include "documents/webpage/TFrmMostrarPaginaWeb.h"

#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/WebView.h"

#include <QVBoxLayout>

namespace corvel {

TFrmMostrarPaginaWeb::TFrmMostrarPaginaWeb(QWidget* parent)
    : QWidget(parent)
    , m_browser(new WebView(this))
    , m_page(*this)
{
    auto* layout = new QVBoxLayout(this);
    // Zero margins let the browser fill the whole widget.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

void TFrmMostrarPaginaWeb::setActualId(qint64 id)
{
    // The busy cursor is restored when this scope ends, even when loading raises.
    BusyCursor busy;
    m_page.setActualId(id);
}

void TFrmMostrarPaginaWeb::allowRemoteContent()
{
    m_browser->allowRemoteContent();
}

void TFrmMostrarPaginaWeb::navigate(const QString& address)
{
    m_browser->navigate(address);
}
void TFrmMostrarPaginaWeb::back()
{
    m_browser->back();
}
void TFrmMostrarPaginaWeb::forward()
{
    m_browser->forward();
}
void TFrmMostrarPaginaWeb::reload()
{
    m_browser->reload();
}
void TFrmMostrarPaginaWeb::home()
{
    m_browser->home();
}

} // namespace corvel
