// FormController: saving the record, or the layout while designing.
#include "documents/form/FormController.h"

#include "documents/customer/CrmRecordSave.h"
#include "documents/customer/CrmService.h"
#include "documents/customer/CustomerWorkspaces.h"
#include "documents/editors/DefinitionRow.h"
#include "documents/form/FormView.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "runtime/EventLog.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"

#include <QDateTime>

namespace corvel {

QString FormController::mensajeRegistroNoGrabado()
{
    return QStringLiteral("El registro ya no existe o fue cambiado");
}

FormController::ResultadoGrabacion FormController::Grabar()
{
    return FEstadoDiseno ? GrabarFormulario() : GrabarRegistro();
}

FormController::ResultadoGrabacion FormController::GrabarFormulario()
{
    // The central definition, and the cache's copy so the change shows at once.
    const QString columna = FTabla == QLatin1String("formulario")
        ? QStringLiteral("Datos_layout")
        : (FNombreCampo.isEmpty() ? QStringLiteral("Formulario") : FNombreCampo);
    try {
        DefinitionRow::session().write(
            FTabla, columna, int(FActualId), ObtenerDiseno(), DefinitionRow::Audit::Modification);
    } catch (const CorvelError&) {
        mostrarMensaje(mensajeRegistroNoGrabado());
        return ResultadoGrabacion::Fallido;
    }
    return ResultadoGrabacion::Grabado;
}

FormController::ResultadoGrabacion FormController::GrabarRegistro()
{
    if (m_registro->state() == TableState::Edit || m_registro->state() == TableState::Insert)
        m_registro->post();
    FScriptCancelarGrabacion = false;
    // Each save checks what the form declared on loading plus what this save's events add.
    FListaCamposObligatorios = m_obligatoriosAlCargar;
    EjecutarEvento(QStringLiteral("Formulario"), QStringLiteral("AntesDeGrabar"));
    if (FaltanCamposObligatorios(true))
        return ResultadoGrabacion::FaltanCampos;
    if (FScriptCancelarGrabacion)
        return ResultadoGrabacion::Cancelado;
    if (FIdRegistro != 0) {
        if (!ModificarRegistro()) {
            mostrarMensaje(mensajeRegistroNoGrabado());
            return ResultadoGrabacion::Fallido;
        }
    } else if (!AgregarRegistro()) {
        return ResultadoGrabacion::Fallido;
    }
    EjecutarEvento(QStringLiteral("Formulario"), QStringLiteral("DespuesDeGrabar"));
    return ResultadoGrabacion::Grabado;
}

bool FormController::FaltanCamposObligatorios(bool mostrarMensaje_)
{
    QStringList vacios;
    for (const QString& nombre : std::as_const(FListaCamposObligatorios)) {
        if (CampoVacio(m_registro->fieldByName(nombre)))
            vacios << nombre;
    }
    if (!vacios.isEmpty() && mostrarMensaje_)
        mostrarMensaje(QStringLiteral("Falta ingresar valor a los campos obligatorios: %1")
                           .arg(vacios.join(QStringLiteral(", "))));
    return !vacios.isEmpty();
}

bool FormController::CampoVacio(const MemField& campo)
{
    switch (campo.kind()) {
    case FieldKind::Text:
    case FieldKind::Memo:
        return campo.asString().isEmpty();
    case FieldKind::Int32:
    case FieldKind::Int64:
        return campo.asInteger() == 0;
    case FieldKind::Bool:
        return false;
    case FieldKind::Double:
        return campo.asFloat() == 0;
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
        return campo.isNull() || !campo.asDateTime().isValid();
    case FieldKind::Blob:
        // A loaded or newly given content is a value.
        return campo.isNull() || campo.asBytes().isEmpty();
    }
    return true;
}

bool FormController::registroCrm() const
{
    return FConexionRegistros == CustomerWorkspaces::OrigenCrm
        && CustomerWorkspaces::guardaConCrm(PControl.NombreEspacioTrabajo);
}

bool FormController::AgregarRegistro()
{
    if (registroCrm()) {
        CrmRecordSave crm(
            FTablaRegistros, TvxQuery::ObtenerParametrosConexion(FConexionRegistros), FCampoClave);
        CrmService servicio;
        const qint64 id = crm.insertar(
            FGrabarConServicioPivotal, servicio, [this](TvxQuery& q) { AgregarValoresConsulta(q); });
        if (id == 0) {
            EscribirLog(QStringLiteral("Error: No se ha podido crear el registro"), true);
            if (m_vista)
                m_vista->mostrarMensaje(
                    QStringLiteral("Error: No se ha podido crear el registro, intente nuevamente."));
            return false;
        }
        FIdRegistro = id;
        m_registro->edit();
        if (!FCampoClave.isEmpty() && m_registro->hasField(FCampoClave))
            m_registro->fieldByName(FCampoClave).setAsInteger(FIdRegistro);
        return true;
    }
    TvxQuery q;
    q.setParametrosConexion(TvxQuery::ObtenerParametrosConexion(FConexionRegistros));
    q.setTableName(FTablaRegistros);
    q.AddField(QStringLiteral("vx_Estado"), 1);
    q.AddField(QStringLiteral("vx_Usuario_creacion"), PControl.IdUsuario);
    q.AddField(QStringLiteral("vx_Fecha_creacion"), QDateTime::currentDateTime());
    q.AddField(QStringLiteral("vx_Usuario_modificacion"), PControl.IdUsuario);
    q.AddField(QStringLiteral("vx_Fecha_modificacion"), QDateTime::currentDateTime());
    AgregarValoresConsulta(q);
    q.Insert();
    FIdRegistro = q.LlaveInsertada();
    m_registro->edit();
    if (!FCampoClave.isEmpty() && m_registro->hasField(FCampoClave))
        m_registro->fieldByName(FCampoClave).setAsInteger(FIdRegistro);
    return true;
}

bool FormController::ModificarRegistro()
{
    TvxQuery q;
    q.setParametrosConexion(TvxQuery::ObtenerParametrosConexion(FConexionRegistros));
    q.setTableName(FTablaRegistros);
    if (registroCrm()) {
        CrmRecordSave(FTablaRegistros, q.ParametrosConexion(), FCampoClave).agregarColumnasEdicion(q);
        EscribirLog(QStringLiteral("MODIFICAR REGISTRO PIVOTAL: IdUsuario[%1] Tabla[%2] IdPivotal[%3]")
                        .arg(PControl.IdUsuario)
                        .arg(FTablaRegistros)
                        .arg(FIdRegistro),
            true);
    }
    AgregarValoresConsulta(q);
    q.AddFilter(FCampoClave.isEmpty() ? QStringLiteral("Id") : FCampoClave, FIdRegistro);
    if (q.Update() == 0)
        return false;
    EjecutarEvento(QStringLiteral("Formulario"), QStringLiteral("ModificarRegistro"));
    return true;
}

void FormController::mostrarMensaje(const QString& texto)
{
    if (m_vista)
        m_vista->mostrarMensaje(texto);
    log(texto);
}

} // namespace corvel
