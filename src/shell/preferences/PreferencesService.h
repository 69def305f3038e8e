#pragma once

#include <QString>

namespace corvel {

// The user's preferences: loaded after the cache rebuild at sign-in, saved at close.
class PreferencesService {
public:
    virtual ~PreferencesService() = default;
    virtual void CargarPreferencias() = 0;
    virtual void GrabarPreferencias(int userId, int objectType, int objectId, const QString& component) = 0;
};

} // namespace corvel
