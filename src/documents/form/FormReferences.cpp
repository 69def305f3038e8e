// FormController: reference fields, link labels and related grids.
#include "documents/form/FormController.h"
#include "documents/form/FormView.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/script/editor/ScriptOutline.h"
#include "runtime/PControl.h"
#include "runtime/TFrmEjecutarScript.h"
#include "runtime/TvxQuery.h"

#include <QScopeGuard>

namespace corvel {

// Delegates to the resolver, which reads the record table's definition.
QString FormController::referencedTable(const QString& campo) const
{
    return m_references.referencedTable(campo);
}

QString FormController::ExpresionDescriptiva(TvxQuery& query, const QString& expresion)
{
    return FormReferenceResolver::describe(query, expresion);
}

// --- reference controls ----------------------------------------------------------------------

void FormController::BotonReferencia(int referencia, int boton)
{
    // The last matching reference control gives the field; none leaves the click unanswered.
    QString campo;
    for (const FormControl& c : m_controles) {
        if (c.kind == FormControlKind::Reference && c.referencia == referencia)
            campo = c.campo;
    }
    if (campo.isEmpty())
        return;
    switch (boton) {
    case 0:
        AbrirReferencia(campo);
        break;
    case 1:
        SeleccionarReferencia(campo);
        break;
    case 2:
        LimpiarReferencia(campo);
        break;
    default:
        break;
    }
}

void FormController::AbrirReferencia(const QString& campo)
{
    const qint64 valor = m_recordTable->fieldByName(campo).asInteger();
    // 0 goes on as it is: the referenced table's form opens on a new record.
    MostrarFormularioDeTabla(referencedTable(campo), valor);
}

bool FormController::hasRoutine(const QString& name) const
{
    if (m_record.scriptCode().isEmpty())
        return false;
    for (const script::ScriptDeclaration& d : script::ScriptOutline::declarations(m_record.scriptCode())) {
        const bool routine = d.kind == script::ScriptDeclaration::Kind::Procedure
            || d.kind == script::ScriptDeclaration::Kind::Function;
        if (routine && d.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void FormController::SeleccionarReferencia(const QString& campo)
{
    ActualizarConjuntoDeDatosGlobal();
    QString sentencia;
    if (hasRoutine(QStringLiteral("ObtenerSentenciaParaSeleccionar"))) {
        m_userId = PControl.IdUsuario;
        sentencia
            = FScript->RunRoutine(QStringLiteral("ObtenerSentenciaParaSeleccionar"), { script::Value(campo) })
                  .toString();
    }
    sentencia = sentencia.trimmed();
    if (sentencia.isEmpty()) {
        AsignarReferencia(campo, 0, true);
        return;
    }
    // The record picker runs the statement on the record's connection; Cancel changes nothing.
    const std::optional<qint64> elegido = m_references.pickRecord(sentencia);
    if (!elegido)
        return;
    if (hasRoutine(QStringLiteral("CamposReferenciaAsignarValor"))) {
        m_userId = PControl.IdUsuario;
        FScript->RunRoutine(QStringLiteral("CamposReferenciaAsignarValor"),
            { script::Value(campo), script::Value(*elegido) });
    } else {
        AsignarReferencia(campo, *elegido, false);
    }
}

void FormController::LimpiarReferencia(const QString& campo)
{
    AsignarReferencia(campo, 0, false);
}

void FormController::AsignarReferencia(const QString& campo, qint64 id, bool conSelector)
{
    // choose raises for a field without a table reference or an unregistered table, before
    // anything changes.
    const std::optional<qint64> eleccion = m_references.choose(campo, id, conSelector);
    if (!eleccion)
        return;
    const qint64 elegido = *eleccion;
    // The description is read before the record changes: a failure leaves both as they were.
    TvxQuery query;
    const QString descripcion = m_references.description(campo, elegido, query);
    // Only a record in Browse is put into edit; one already in another state is written as it is.
    if (m_recordTable->state() == TableState::Browse)
        m_recordTable->edit();
    const qint64 anterior = m_recordTable->fieldByName(campo).asInteger();
    m_recordTable->fieldByName(campo).setAsInteger(elegido);
    QStringList cambiados;
    for (FormControl& c : m_controles) {
        if (c.kind != FormControlKind::Reference || c.campo != campo)
            continue;
        // Queued only when the value or the shown text changed and the control has a Cambio event.
        if ((anterior != elegido || c.descripcion != descripcion)
            && c.eventos.contains(QStringLiteral("Cambio")))
            cambiados << c.name;
        c.descripcion = descripcion;
        c.error.clear();
        // Without a view only the control list is updated.
        if (m_view)
            m_view->setPropiedad(c.name, QStringLiteral("Text"), descripcion);
    }
    // The control's text is set here, not typed: its change routine is raised as a typed
    // change would be, once per change (a routine assigning its own field does not loop).
    for (const QString& name : std::as_const(cambiados)) {
        if (m_changing.contains(name))
            continue;
        m_changing.insert(name);
        // The guard clears the name even if CambioComponente throws, so the control can raise its
        // routine again later.
        const auto fin = qScopeGuard([&] { m_changing.remove(name); });
        CambioComponente(name);
    }
}

// --- link labels -------------------------------------------------------------------------------

void FormController::ClickEtiqueta(const QString& etiqueta)
{
    const FormControl* label = control(etiqueta);
    if (!label || label->linkField.isEmpty() || !m_recordTable->hasField(label->linkField))
        return;
    const QString campo = label->linkField;
    const QString tabla = m_references.labelTable(campo);
    const qint64 valor = m_recordTable->fieldByName(campo).asInteger();
    // A value of 0 opens nothing from a label, whereas the reference's open button opens a new
    // record.
    if (valor != 0 && !tabla.isEmpty())
        MostrarFormularioDeTabla(tabla, valor);
}

// --- related grids -----------------------------------------------------------------------------

void FormController::DobleClicGrilla(const QString& grilla, int row)
{
    const FormControl* c = control(grilla);
    if (!c || c->kind != FormControlKind::Grid)
        return;
    const qint64 recordId = m_queries.rowId(c->query, row);
    // Needs a bound data set, a record on the row and permission 4 on the data set.
    if (c->dataSetId != 0 && recordId != 0 && permiso(typeCode(ObjectType::DataSet), c->dataSetId, 4)) {
        TvxQuery* q = query(c->query);
        MostrarFormularioDeConjunto(c->dataSetId, recordId, q ? q->DataSet() : nullptr, row);
    }
}

void FormController::BotonNavegadorGrilla(const QString& grilla, NavigatorButton boton, int row)
{
    const FormControl* c = control(grilla);
    if (!c || c->kind != FormControlKind::Grid || c->dataSetId == 0)
        return;
    const qint64 dataSetId = c->dataSetId;
    TvxQuery* q = query(c->query);
    MemTable* datos = q ? q->DataSet() : nullptr;
    switch (boton) {
    case NavigatorButton::Insertar:
        showMessage(QStringLiteral("Agregando"));
        break;
    case NavigatorButton::Agregar:
        // Adding needs this record to have an Id; the related form then opens on record Id 0.
        if (m_record.recordId() != 0)
            MostrarFormularioDeConjunto(dataSetId, 0, datos, row);
        else
            showMessage(QStringLiteral(
                "Debe grabar el registro actual antes de crear un registro relacionado en otra tabla"));
        break;
    case NavigatorButton::Eliminar:
        if (const qint64 id = m_queries.rowId(c->query, row); id != 0)
            EliminarRegistroRelacionado(dataSetId, id);
        break;
    case NavigatorButton::Modificar:
        if (const qint64 id = m_queries.rowId(c->query, row); id != 0)
            MostrarFormularioDeConjunto(dataSetId, id, datos, row);
        break;
    case NavigatorButton::Otro:
        break;
    }
}

void FormController::openForm(qint64 formId, qint64 recordId)
{
    if (formId == 0)
        return;
    PControl.Variables = QStringLiteral("IdRegistro=%1").arg(recordId);
    // Without a principal callback the record Id is still written to the globals, but no form
    // opens.
    if (FCAllBackPrincipal)
        FCAllBackPrincipal(QStringLiteral("Accion=MostrarFormulario;Tabla=%1;Id=%2;Disenando=%3")
                               .arg(QStringLiteral("formulario"))
                               .arg(formId)
                               .arg(0));
}

void FormController::MostrarFormularioDeTabla(const QString& tabla, qint64 recordId)
{
    openForm(m_references.formOfTable(tabla), recordId);
}

void FormController::MostrarFormularioDeConjunto(qint64 dataSetId, qint64 recordId, MemTable* datos, int row)
{
    openForm(m_references.formOfDataSet(dataSetId, datos, row), recordId);
}

void FormController::EliminarRegistroRelacionado(qint64 dataSetId, qint64 recordId)
{
    const std::optional<QString> resultado = m_references.removeRelated(dataSetId, recordId);
    if (!resultado)
        return;
    if (!resultado->isEmpty())
        showMessage(*resultado);
    // Refreshes after every confirmed delete attempt, successful or not.
    ActualizarTodosLosConjuntosDeDatos();
}

void FormController::ActualizarTodosLosConjuntosDeDatos()
{
    ActualizarVariables();
    // `incidentes` is true only for form 19 in one named workspace; every other form passes false.
    const bool incidentes
        = PControl.NombreEspacioTrabajo.toUpper() == QLatin1String("QUENDA-CHILE") && FActualId == 19;
    // Failures come back as a list: the grids are redrawn first, and only then does the call
    // raise, with one line per failure.
    const QStringList fallidos = m_queries.refresh(incidentes, m_record.recordId());
    if (m_view) {
        for (const FormControl& c : m_controles) {
            // Each grid control is handed to the view again so it shows the refreshed rows.
            if (c.kind == FormControlKind::Grid)
                m_view->controlAgregado(c);
        }
    }
    if (!fallidos.isEmpty())
        throw CorvelError(QStringLiteral("No se pudieron actualizar los conjuntos de datos:\n%1")
                              .arg(fallidos.join(QLatin1Char('\n'))));
}

} // namespace corvel
