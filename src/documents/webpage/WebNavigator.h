#pragma once

#include <QString>

namespace corvel {

// The browser as the web-page viewer drives it.
class WebNavigator {
public:
    virtual ~WebNavigator() = default;
    virtual void navigate(const QString& address) = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void reload() = 0;
    virtual void home() = 0;
};

} // namespace corvel
