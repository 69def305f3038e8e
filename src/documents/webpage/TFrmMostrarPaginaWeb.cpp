#include "documents/webpage/TFrmMostrarPaginaWeb.h"

#include "platform/widgets/WebView.h"

#include <QGuiApplication>
#include <QVBoxLayout>

namespace corvel {

namespace {

struct OverrideWaitCursor {
    OverrideWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~OverrideWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    OverrideWaitCursor(const OverrideWaitCursor&) = delete;
    OverrideWaitCursor& operator=(const OverrideWaitCursor&) = delete;
};

} // namespace

TFrmMostrarPaginaWeb::TFrmMostrarPaginaWeb(QWidget* parent)
    : QWidget(parent)
    , m_browser(new WebView(this))
    , m_page(*this)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

void TFrmMostrarPaginaWeb::setActualId(qint64 id)
{
    OverrideWaitCursor waitLoop;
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
