#pragma once

#include <QString>
#include <memory>

namespace corvel {

// Opens a file or address with the desktop's default program. Tests and headless runs
// install their own.
class ShellService {
public:
    virtual ~ShellService() = default;
    // True when the program was started.
    virtual bool open(const QString& target, const QString& parameters, const QString& folder) = 0;

    // The service in use (by default: executables are started with the parameters, anything
    // else goes to xdg-open).
    static ShellService& current();
    // Installs `service`; an empty pointer restores the default.
    static void install(std::shared_ptr<ShellService> service);
};

} // namespace corvel
