#pragma once

#include <QString>

class QSettings;

namespace corvel {

// The nine values the login keeps for the next start (the password never among them), as
// strings under the user's settings "Vantix/Acceso".
struct LoginSettings {
    // Every member has an initializer, so a brace list may stop after any of them.
    int securityType = 1;
    QString workspace {};
    QString usuario {};
    int proxyType = 2;
    QString proxyServer {};
    int proxyPort = 0;
    QString proxyUser {};
    QString proxyPassword {};
    QString language = QStringLiteral("Español");

    // Missing values and numbers that do not read take the defaults above; an empty language
    // counts as missing.
    static LoginSettings read(QSettings& settings);
    // Writes the nine values in their fixed order and flushes; raises CorvelError when the
    // store cannot be written.
    void save(QSettings& settings) const;
};

} // namespace corvel
