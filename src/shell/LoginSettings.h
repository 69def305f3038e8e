#pragma once

#include <QString>

class QSettings;

namespace corvel {

// The nine values the login keeps for the next start (the password never among them), as
// strings under the user's settings "Vantix/Acceso".
struct LoginSettings {
    // Every member has an initializer, so a brace list may stop after any of them.
    int tipoSeguridad = 1;
    QString espacioTrabajo {};
    QString usuario {};
    int proxyTipo = 2;
    QString proxyServidor {};
    int proxyPuerto = 0;
    QString proxyUsuario {};
    QString proxyClave {};
    QString idioma = QStringLiteral("Español");

    // Missing values and numbers that do not read take the defaults above; an empty language
    // counts as missing.
    static LoginSettings leer(QSettings& settings);
    // Writes the nine values in their fixed order and flushes; raises CorvelError when the
    // store cannot be written.
    void grabar(QSettings& settings) const;
};

} // namespace corvel
