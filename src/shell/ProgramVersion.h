#pragma once

#include <QString>
#include <array>

namespace corvel {

// The program's version (from the build), as the about box, the login and the status bar show it.
class ProgramVersion {
public:
    // major, minor, release, build
    static std::array<int, 4> parts();
    // "%d.%d.%d.%d"
    static QString text();
};

} // namespace corvel
