#include "documents/customer/WebTaxpayerPage.h"

#include "platform/widgets/WebView.h"

#include <QWebEngineView>

namespace corvel {

WebTaxpayerPage::WebTaxpayerPage()
    : m_vista(std::make_unique<WebView>())
{
    QObject::connect(
        m_vista.get(), &WebView::pageLoaded, m_vista.get(), [this](bool ok, const QString& error) {
            if (cargada)
                cargada(ok, error);
        });
}

WebTaxpayerPage::~WebTaxpayerPage() = default;

void WebTaxpayerPage::navegar(const QString& direccion)
{
    m_vista->navigate(direccion);
}

void WebTaxpayerPage::detener()
{
    m_vista->view()->stop();
}

void WebTaxpayerPage::ejecutarScript(const QString& script, std::function<void(const QString&)> listo)
{
    m_vista->runScript(script, [listo = std::move(listo)](const QVariant& v) { listo(v.toString()); });
}

} // namespace corvel
