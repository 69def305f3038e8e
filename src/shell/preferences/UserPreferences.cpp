/*
 * Stores and restores one user's preferences as INI text in a single table row. CargarPreferencias
 * runs a query narrowed by filter, decodes the Datos bytes with decode and hands the text to
 * readIni, which sets the window and PControl; the font is then applied. GrabarPreferencias builds
 * the text with iniText, inserts a keyed row when a count finds none, and then updates that row's
 * Datos. source and filter give the queries the same connection and key columns, so the load, the
 * count, the insert and the update address the same row.
 */
#include "shell/preferences/UserPreferences.h"

#include "platform/core/CorvelError.h"
#include "platform/core/ErrorText.h"
#include "platform/text/IniDocument.h"
#include "runtime/EventLog.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"
#include "shell/preferences/PreferencesTarget.h"

#include <QStringDecoder>

namespace corvel {

namespace {

// Section names of the INI text; iniText and readIni must use the same names, or loaded values
// fall back to their defaults.
const QString QuickAccess = QStringLiteral("Acceso Rapido");
const QString Appearance = QStringLiteral("Apariencia");
const QString Vantix = QStringLiteral("Vantix");
const QString Tabla = QStringLiteral("configuracion_usuario");

} // namespace

int UserPreferences::source()
{
    // The connection number handed to EstablecerConexion: 1 with the local business model, 2
    // otherwise.
    return PControl.ModeloNegocioLocal ? 1 : 2;
}

void UserPreferences::filter(TvxQuery& q, int userId, int objectType, int objectId, const QString& component)
{
    q.AddFilter(QStringLiteral("Id_empleado"), userId);
    q.AddFilter(QStringLiteral("Tipo_objeto"), objectType);
    q.AddFilter(QStringLiteral("Id_objeto"), objectId);
    q.AddFilter(QStringLiteral("Componente"), component);
    // The workspace is part of the key only on the local model; GrabarPreferencias adds it to the
    // insert under the same condition.
    if (PControl.ModeloNegocioLocal)
        q.AddFilter(QStringLiteral("Espacio_trabajo"), PControl.NombreEspacioTrabajo);
}

QString UserPreferences::iniText(const PreferencesTarget& window)
{
    IniDocument ini;
    ini.setBool(QuickAccess, QStringLiteral("Ocultar Automaticamente"), window.autoHide());
    ini.setInt(QuickAccess, QStringLiteral("Ancho"), window.quickAccessWidth());
    // readIni does not read this key back.
    ini.setValue(Appearance, QStringLiteral("Nombre"), window.appearance());
    ini.setValue(Vantix, QStringLiteral("NombreLetra"), PControl.NombreLetra);
    ini.setInt(Vantix, QStringLiteral("TamanoLetra"), PControl.TamanoLetra);
    ini.setBool(Vantix, QStringLiteral("SeparacionCampos"), PControl.SeparacionCampos);
    return ini.toText();
}

void UserPreferences::readIni(const QString& text, PreferencesTarget& window)
{
    const IniDocument ini(text);
    // Missing or unreadable keys take the defaults: no Ancho gives width 200, no TamanoLetra gives
    // 10, no NombreLetra gives Arial.
    window.setAutoHide(ini.boolValue(QuickAccess, QStringLiteral("Ocultar Automaticamente"), false));
    window.setQuickAccessWidth(int(ini.intValue(QuickAccess, QStringLiteral("Ancho"), 200)));
    PControl.NombreLetra = ini.value(Vantix, QStringLiteral("NombreLetra"), QStringLiteral("Arial"));
    PControl.TamanoLetra = int(ini.intValue(Vantix, QStringLiteral("TamanoLetra"), 10));
    PControl.SeparacionCampos = ini.boolValue(Vantix, QStringLiteral("SeparacionCampos"), true);
}

QString UserPreferences::decode(const QByteArray& data)
{
    // Stateless, so each call decodes the whole array on its own; hasError then tells whether any
    // byte sequence was invalid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(data);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows("windows-1252");
    // Windows-1252 when Qt provides that codec; otherwise Latin-1, which maps every byte to a
    // character and cannot fail.
    return windows.isValid() ? QString(windows(data)) : QString::fromLatin1(data);
}

void UserPreferences::CargarPreferencias()
{
    try {
        TvxQuery q;
        q.EstablecerConexion(source());
        q.Close();
        q.setTableName(Tabla);
        q.AddField(QStringLiteral("Datos"));
        // Type 0, id 0 and an empty component pick the user's general preferences row.
        filter(q, PControl.IdUsuario, 0, 0, QString());
        q.Open();
        // With no row for this user the window and PControl keep their values; the font is still
        // applied below.
        if (!q.Eof())
            readIni(decode(q.FieldByName(QStringLiteral("Datos")).asBytes()), m_window);
    } catch (const std::exception& e) {
        // A std::exception from the query or the decoding is logged and ends the load before
        // AplicarLetra, so the fonts are not reapplied.
        EscribirLog(QStringLiteral("Excepcion: Cargar preferencias: %1").arg(errorText(e)), true);
        return;
    }
    m_window.AplicarLetra();
}

void UserPreferences::GrabarPreferencias(int userId, int objectType, int objectId, const QString& component)
{
    // Built before any query, so the text holds the values at the moment of the call.
    const QString text = iniText(m_window);
    {
        TvxQuery count;
        count.EstablecerConexion(source());
        count.Close();
        count.setTableName(Tabla);
        count.AddField(QStringLiteral("count(*) as Total"));
        filter(count, userId, objectType, objectId, component);
        count.Open();
        // Zero means no row with these keys yet; one is inserted with just the key columns so the
        // update below has a row to change.
        if (count.FieldByName(QStringLiteral("Total")).asInteger() == 0) {
            TvxQuery alta;
            alta.EstablecerConexion(source());
            alta.Close();
            alta.setTableName(Tabla);
            alta.AddField(QStringLiteral("Id_empleado"), userId);
            alta.AddField(QStringLiteral("Tipo_objeto"), objectType);
            alta.AddField(QStringLiteral("Id_objeto"), objectId);
            alta.AddField(QStringLiteral("Componente"), component);
            if (PControl.ModeloNegocioLocal)
                alta.AddField(QStringLiteral("Espacio_trabajo"), PControl.NombreEspacioTrabajo);
            alta.Insert();
        }
    }
    TvxQuery change;
    change.EstablecerConexion(source());
    change.Close();
    change.setTableName(Tabla);
    change.AddField(QStringLiteral("Datos"), text);
    filter(change, userId, objectType, objectId, component);
    // Datos is always written through an update, for a new row as well as an existing one.
    change.Update();
}

} // namespace corvel
