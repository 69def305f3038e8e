/*
 * Adapts a WebView to the TaxpayerPage interface: page loads are forwarded to the loaded callback,
 * stop goes to the inner web engine view, and script results are converted from QVariant to text.
 */
#include "documents/customer/WebTaxpayerPage.h"

#include "platform/widgets/WebView.h"

#include <QWebEngineView>

namespace corvel {

WebTaxpayerPage::WebTaxpayerPage()
    : m_view(std::make_unique<WebView>())
{
    // The connection uses the view as its context, so it ends when m_view is destroyed; a load
    // with no callback set is dropped.
    QObject::connect(m_view.get(), &WebView::pageLoaded, m_view.get(), [this](bool ok, const QString& error) {
        if (loaded)
            loaded(ok, error);
    });
}

WebTaxpayerPage::~WebTaxpayerPage() = default;

void WebTaxpayerPage::navigate(const QString& address)
{
    m_view->navigate(address);
}

void WebTaxpayerPage::stop()
{
    m_view->view()->stop();
}

void WebTaxpayerPage::runScript(const QString& script, std::function<void(const QString&)> done)
{
    // The script's result is converted with QVariant::toString before done receives it.
    m_view->runScript(script, [done = std::move(done)](const QVariant& v) { done(v.toString()); });
}

} // namespace corvel
