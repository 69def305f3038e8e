// FormController: the design state, the controls the designer adds and the font size.
#include "documents/form/FieldChooser.h"
#include "documents/form/FormController.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/model/LayoutEngine.h"

namespace corvel {

QString FormController::tituloEstado(bool diseno)
{
    return diseno ? QStringLiteral("En modo de diseño") : QStringLiteral("En modo de edicion");
}

void FormController::setEstadoDiseno(bool diseno)
{
    FEstadoDiseno = diseno;
    if (!m_registro->isActive())
        return;
    if (diseno) {
        if (m_registro->state() == TableState::Edit || m_registro->state() == TableState::Insert)
            m_registro->post();
    } else if (m_registro->state() == TableState::Browse && m_registro->currentRow() >= 0) {
        m_registro->edit();
    }
}

void FormController::Configurar()
{
    m_distribucion->setCustomizing(true);
}

QString FormController::CrearComponente(const FieldChooser& eleccion)
{
    if (const QString falta = eleccion.faltante(); !falta.isEmpty())
        throw CorvelError(falta);
    switch (eleccion.TipoComponente) {
    case FieldChooser::Campo: {
        // The label goes only with its field: a field without a control adds neither.
        if (!campoConControl(eleccion.NombreCampo()))
            throw CorvelError(QStringLiteral("El campo %1 no tiene un control en este formulario")
                                  .arg(eleccion.NombreCampo()));
        const bool conEtiqueta = eleccion.CrearEtiqueta;
        if (conEtiqueta)
            AgregarEtiqueta(
                0, 0, 50, 17, QString(), QString(), eleccion.NombreEtiqueta, 0, eleccion.CampoEtiqueta);
        return AgregarCampo(conEtiqueta ? 100 : 0, 0, 121, 21, QString(), QString(), eleccion.NombreCampo(),
            eleccion.CampoSoloLectura, eleccion.CampoObligatorio);
    }
    case FieldChooser::Etiqueta:
        return AgregarEtiqueta(0, 0, 50, 17, QString(), QString(), eleccion.TextoEtiqueta,
            eleccion.ColorEtiqueta, eleccion.CampoEtiqueta);
    case FieldChooser::Paginas:
        return AgregarPaginas(0, 0, 400, 200, QString(), QString(), eleccion.ListaPestanas(), QString());
    case FieldChooser::ConjuntoDatos:
        return AgregarConjuntoDeDatos(0, 0, 50, 17, QString(), QString(), eleccion.IdConjuntoDeDatos());
    default:
        return AgregarBoton(0, 0, 75, 21, QString(), QString(), eleccion.TextoBoton);
    }
}

void FormController::CambiarTamano(bool mayor)
{
    if (mayor && (FTamano == 8 || FTamano == 10 || FTamano == 12))
        FTamano += 2;
    else if (!mayor && (FTamano == 10 || FTamano == 12 || FTamano == 14))
        FTamano -= 2;
}

} // namespace corvel
