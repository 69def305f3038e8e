#pragma once

#include <QString>
#include <functional>

namespace corvel {

// The browser the taxpayer lookup drives: loads an address, fills and submits the page's
// first form, reads the page's body. Every answer comes later, on the same thread.
class TaxpayerPage {
public:
    virtual ~TaxpayerPage() = default;
    virtual void navigate(const QString& address) = 0;
    virtual void stop() = 0;
    // Runs a script in the loaded page and hands back its text result.
    virtual void runScript(const QString& script, std::function<void(const QString&)> done) = 0;

    // Called when the main document finished loading (never for its frames).
    std::function<void(bool ok, const QString& error)> loaded;
};

} // namespace corvel
