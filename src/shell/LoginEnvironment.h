#pragma once

#include <QString>

namespace corvel {

// What the login tells the workspace service about the client.
struct LoginEnvironment {
    QString clientVersion; // "%d.%d.%d.%d"
    QString computerName;
    QString computerUser;

    // The program's version, the host name and the account running the program.
    static LoginEnvironment systemOwned();
};

} // namespace corvel
