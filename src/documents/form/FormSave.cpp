// FormController: saving the record, or the layout while designing.
#include "documents/editors/DefinitionRow.h"
#include "documents/form/FormController.h"
#include "documents/form/FormView.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"

namespace corvel {

FormController::ResultadoGrabacion FormController::Grabar()
{
    return m_design.state() ? GrabarFormulario() : GrabarRegistro();
}

FormController::ResultadoGrabacion FormController::GrabarFormulario()
{
    // The central definition, and the cache's copy so the change shows at once.
    DefinitionRow::session().write(m_record.table(), m_record.layoutColumn(), int(FActualId), ObtenerDiseno(),
        DefinitionRow::Audit::Modification);
    return ResultadoGrabacion::Grabado;
}

FormController::ResultadoGrabacion FormController::GrabarRegistro()
{
    if (m_registro->state() == TableState::Edit || m_registro->state() == TableState::Insert)
        m_registro->post();
    m_writer.setCancelled(false);
    EjecutarEvento(QStringLiteral("Formulario"), QStringLiteral("AntesDeGrabar"));
    if (FaltanCamposObligatorios(true))
        return ResultadoGrabacion::FaltanCampos;
    if (m_writer.cancelled())
        return ResultadoGrabacion::Cancelado;
    if (m_record.recordId() != 0) {
        if (!m_writer.update())
            throw CorvelError(QStringLiteral("No existe el registro %1 de %2: no se grabaron los cambios")
                                  .arg(m_record.recordId())
                                  .arg(m_record.recordsTable()));
        EjecutarEvento(QStringLiteral("Formulario"), QStringLiteral("ModificarRegistro"));
    } else if (!m_writer.insert()) {
        if (m_vista)
            m_vista->mostrarMensaje(
                QStringLiteral("Error: No se ha podido crear el registro, intente nuevamente."));
        return ResultadoGrabacion::Fallido;
    }
    EjecutarEvento(QStringLiteral("Formulario"), QStringLiteral("DespuesDeGrabar"));
    return ResultadoGrabacion::Grabado;
}

bool FormController::FaltanCamposObligatorios(bool mostrarMensaje_)
{
    const QStringList vacios = m_writer.emptyMandatory();
    if (!vacios.isEmpty() && mostrarMensaje_)
        mostrarMensaje(QStringLiteral("Falta ingresar valor a los campos obligatorios: %1")
                           .arg(vacios.join(QStringLiteral(", "))));
    return !vacios.isEmpty();
}

bool FormController::CampoVacio(const MemField& campo)
{
    return FormRecordWriter::isEmpty(campo);
}

void FormController::mostrarMensaje(const QString& texto)
{
    if (m_vista)
        m_vista->mostrarMensaje(texto);
    log(texto);
}

} // namespace corvel
