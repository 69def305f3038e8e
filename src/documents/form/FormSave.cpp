// FormController: saving the record, or the layout while designing.
#include "documents/editors/DefinitionRow.h"
#include "documents/form/FormController.h"
#include "documents/form/FormView.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"

namespace corvel {

FormController::SaveResult FormController::Grabar()
{
    return m_design.EstadoDiseno() ? GrabarFormulario() : GrabarRegistro();
}

FormController::SaveResult FormController::GrabarFormulario()
{
    // The central definition, and the cache's copy so the change shows at once.
    DefinitionRow::session().write(m_record.Tabla(), m_record.layoutColumn(), int(FActualId), ObtenerDiseno(),
        DefinitionRow::Audit::Modification);
    return SaveResult::Grabado;
}

FormController::SaveResult FormController::GrabarRegistro()
{
    if (m_recordTable->state() == TableState::Edit || m_recordTable->state() == TableState::Insert)
        m_recordTable->post();
    m_writer.setCancelled(false);
    EjecutarEvento(QStringLiteral("Formulario"), QStringLiteral("AntesDeGrabar"));
    if (FaltanCamposObligatorios(true))
        return SaveResult::MissingFields;
    if (m_writer.cancelled())
        return SaveResult::Cancelado;
    if (m_record.recordId() != 0) {
        if (!m_writer.ModificarRegistro())
            throw CorvelError(QStringLiteral("No existe el registro %1 de %2: no se grabaron los cambios")
                                  .arg(m_record.recordId())
                                  .arg(m_record.TablaRegistros()));
        EjecutarEvento(QStringLiteral("Formulario"), QStringLiteral("ModificarRegistro"));
    } else if (!m_writer.AgregarRegistro()) {
        if (m_view)
            m_view->showMessage(
                QStringLiteral("Error: No se ha podido crear el registro, intente nuevamente."));
        return SaveResult::Fallido;
    }
    EjecutarEvento(QStringLiteral("Formulario"), QStringLiteral("DespuesDeGrabar"));
    return SaveResult::Grabado;
}

bool FormController::FaltanCamposObligatorios(bool showMessage_)
{
    const QStringList vacios = m_writer.emptyMandatory();
    if (!vacios.isEmpty() && showMessage_)
        showMessage(QStringLiteral("Falta ingresar valor a los campos obligatorios: %1")
                        .arg(vacios.join(QStringLiteral(", "))));
    return !vacios.isEmpty();
}

bool FormController::CampoVacio(const MemField& campo)
{
    return FormRecordWriter::isEmpty(campo);
}

void FormController::showMessage(const QString& texto)
{
    if (m_view)
        m_view->showMessage(texto);
    log(texto);
}

} // namespace corvel
