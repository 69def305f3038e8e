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

const QString AccesoRapido = QStringLiteral("Acceso Rapido");
const QString Apariencia = QStringLiteral("Apariencia");
const QString Vantix = QStringLiteral("Vantix");
const QString Tabla = QStringLiteral("configuracion_usuario");

} // namespace

int UserPreferences::origen()
{
    return PControl.ModeloNegocioLocal ? 1 : 2;
}

void UserPreferences::filtrar(
    TvxQuery& q, int idUsuario, int tipoObjeto, int idObjeto, const QString& componente)
{
    q.AddFilter(QStringLiteral("Id_empleado"), idUsuario);
    q.AddFilter(QStringLiteral("Tipo_objeto"), tipoObjeto);
    q.AddFilter(QStringLiteral("Id_objeto"), idObjeto);
    q.AddFilter(QStringLiteral("Componente"), componente);
    if (PControl.ModeloNegocioLocal)
        q.AddFilter(QStringLiteral("Espacio_trabajo"), PControl.NombreEspacioTrabajo);
}

QString UserPreferences::textoIni(const PreferencesTarget& ventana)
{
    IniDocument ini;
    ini.setBool(AccesoRapido, QStringLiteral("Ocultar Automaticamente"), ventana.ocultarAutomaticamente());
    ini.setInt(AccesoRapido, QStringLiteral("Ancho"), ventana.anchoAccesoRapido());
    ini.setValue(Apariencia, QStringLiteral("Nombre"), ventana.apariencia());
    ini.setValue(Vantix, QStringLiteral("NombreLetra"), PControl.NombreLetra);
    ini.setInt(Vantix, QStringLiteral("TamanoLetra"), PControl.TamanoLetra);
    ini.setBool(Vantix, QStringLiteral("SeparacionCampos"), PControl.SeparacionCampos);
    return ini.toText();
}

void UserPreferences::leerIni(const QString& texto, PreferencesTarget& ventana)
{
    const IniDocument ini(texto);
    ventana.setOcultarAutomaticamente(
        ini.boolValue(AccesoRapido, QStringLiteral("Ocultar Automaticamente"), false));
    ventana.setAnchoAccesoRapido(int(ini.intValue(AccesoRapido, QStringLiteral("Ancho"), 200)));
    PControl.NombreLetra = ini.value(Vantix, QStringLiteral("NombreLetra"), QStringLiteral("Arial"));
    PControl.TamanoLetra = int(ini.intValue(Vantix, QStringLiteral("TamanoLetra"), 10));
    PControl.SeparacionCampos = ini.boolValue(Vantix, QStringLiteral("SeparacionCampos"), true);
}

QString UserPreferences::decodificar(const QByteArray& datos)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8(datos);
    if (!utf8.hasError())
        return texto;
    QStringDecoder windows("windows-1252");
    return windows.isValid() ? QString(windows(datos)) : QString::fromLatin1(datos);
}

void UserPreferences::CargarPreferencias()
{
    try {
        TvxQuery q;
        q.EstablecerConexion(origen());
        q.Close();
        q.setTableName(Tabla);
        q.AddField(QStringLiteral("Datos"));
        filtrar(q, PControl.IdUsuario, 0, 0, QString());
        q.Open();
        if (!q.Eof())
            leerIni(decodificar(q.FieldByName(QStringLiteral("Datos")).asBytes()), m_ventana);
    } catch (const std::exception& e) {
        EscribirLog(QStringLiteral("Excepcion: Cargar preferencias: %1").arg(errorText(e)), true);
        return;
    }
    m_ventana.AplicarLetra();
}

void UserPreferences::GrabarPreferencias(
    int idUsuario, int tipoObjeto, int idObjeto, const QString& componente)
{
    const QString texto = textoIni(m_ventana);
    {
        TvxQuery cuenta;
        cuenta.EstablecerConexion(origen());
        cuenta.Close();
        cuenta.setTableName(Tabla);
        cuenta.AddField(QStringLiteral("count(*) as Total"));
        filtrar(cuenta, idUsuario, tipoObjeto, idObjeto, componente);
        cuenta.Open();
        if (cuenta.FieldByName(QStringLiteral("Total")).asInteger() == 0) {
            TvxQuery alta;
            alta.EstablecerConexion(origen());
            alta.Close();
            alta.setTableName(Tabla);
            alta.AddField(QStringLiteral("Id_empleado"), idUsuario);
            alta.AddField(QStringLiteral("Tipo_objeto"), tipoObjeto);
            alta.AddField(QStringLiteral("Id_objeto"), idObjeto);
            alta.AddField(QStringLiteral("Componente"), componente);
            if (PControl.ModeloNegocioLocal)
                alta.AddField(QStringLiteral("Espacio_trabajo"), PControl.NombreEspacioTrabajo);
            alta.Insert();
        }
    }
    TvxQuery cambio;
    cambio.EstablecerConexion(origen());
    cambio.Close();
    cambio.setTableName(Tabla);
    cambio.AddField(QStringLiteral("Datos"), texto);
    filtrar(cambio, idUsuario, tipoObjeto, idObjeto, componente);
    cambio.Update();
}

} // namespace corvel
