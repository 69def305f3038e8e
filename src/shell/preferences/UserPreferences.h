#pragma once

#include <QString>

namespace corvel {

class TvxQuery;
class PreferencesTarget;

// The user's preferences row in `configuracion_usuario` (Tipo_objeto 0, Id_objeto 0, empty
// Componente) holding INI text: the quick-access panel, the skin name, and the program's font
// and field spacing kept in PControl. On the local cache the row also carries the workspace
// name in `Espacio_trabajo`, so the cache keeps it across logins and no other workspace's
// user with the same Id reads it.
// A class used from the user-interface thread.
class UserPreferences {
public:
    explicit UserPreferences(PreferencesTarget& window)
        : m_window(window)
    {
    }

    // Reads the row of PControl.IdUsuario and applies it, then the font. Errors are written to
    // the log (whatever the logging switch) and end the loading; the values keep what they held.
    void CargarPreferencias();
    // Writes the row with those keys (inserted when missing). Errors reach the caller.
    void GrabarPreferencias(int userId, int objectType, int objectId, const QString& component);

    // The INI text of the window's and PControl's current values.
    static QString iniText(const PreferencesTarget& window);
    // Reads the INI text into the window and PControl, with the defaults for missing or
    // unreadable values.
    static void readIni(const QString& text, PreferencesTarget& window);
    // Stored bytes as text: UTF-8, else Windows-1252 (rows written by older clients).
    static QString decode(const QByteArray& data);

private:
    static int source();
    static void filter(TvxQuery& q, int userId, int objectType, int objectId, const QString& component);

    PreferencesTarget& m_window; // not owned
};

} // namespace corvel
