#pragma once

#include <QString>

namespace corvel {

// Steps of the session start that other parts of the shell own.
class SessionSteps {
public:
    virtual ~SessionSteps() = default;
    virtual void applySkin(const QString& name) = 0;
    virtual void downloadLocalModel() = 0; // rebuild of the local definition cache
    virtual void loadPreferences() = 0;
    virtual void translate() = 0; // the main window's captions
    // Undoes what the login and a failed session start left behind (data source 1 back to
    // the central database, no user), before the login is shown again.
    virtual void resetSession() = 0;
};

} // namespace corvel
