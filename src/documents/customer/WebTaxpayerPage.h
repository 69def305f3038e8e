#pragma once

#include "documents/customer/TaxpayerPage.h"

#include <memory>

namespace corvel {

class WebView;

// The taxpayer lookup's browser: a web view that is never shown and raises no box.
class WebTaxpayerPage : public TaxpayerPage {
public:
    WebTaxpayerPage();
    ~WebTaxpayerPage() override;

    void navigate(const QString& address) override;
    void stop() override;
    void runScript(const QString& script, std::function<void(const QString&)> done) override;

private:
    std::unique_ptr<WebView> m_view;
};

} // namespace corvel
