#pragma once

#include <QByteArray>

namespace corvel::test {

// The web engine refuses to start as root with its sandbox, and there is no GPU here; both must
// be set before the first view exists, so they are set when the test program starts.
inline const bool kWebEngineEnvironment = [] {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    return true;
}();

} // namespace corvel::test
