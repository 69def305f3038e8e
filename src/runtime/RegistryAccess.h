#pragma once

#include <QString>

namespace corvel {

// Where a registry value lives: the user's settings or the machine's.
enum class RegistryRoot {
    CurrentUser,
    LocalMachine,
};

// Text values kept under a "\"-separated key path and a value name (names ignore case), in the
// program's settings file (~/.config/Corvel/registro.ini, or the system one for LocalMachine).
// Reading gives empty text on any error; writing creates the key and raises CorvelError when
// the value could not be stored.
QString LeerRegistro(RegistryRoot root, const QString& keyPath, const QString& valueName);
void EscribirRegistro(
    RegistryRoot root, const QString& keyPath, const QString& valueName, const QString& text);

} // namespace corvel
