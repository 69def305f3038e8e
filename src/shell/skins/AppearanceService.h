#pragma once

#include <QString>

namespace corvel {

// The main window's look: the selector "Apariencia" and a skin applied by name.
class AppearanceService {
public:
    virtual ~AppearanceService() = default;
    // Whether the selector is visible; false the first time fills the list and applies the
    // default look.
    virtual void setSkinSelectorVisible(bool visible) = 0;
    // A look applied by name (the session start of one customer's workspace).
    virtual void AplicarSkin(const QString& name) = 0;
};

} // namespace corvel
