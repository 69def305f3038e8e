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

QString FormController::tablaReferida(const QString& campo) const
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
    const qint64 valor = m_registro->fieldByName(campo).asInteger();
    // 0 goes on as it is: the referenced table's form opens on a new record.
    MostrarFormularioDeTabla(tablaReferida(campo), valor);
}

bool FormController::existeRutina(const QString& nombre) const
{
    if (m_record.scriptCode().isEmpty())
        return false;
    for (const script::ScriptDeclaration& d : script::ScriptOutline::declarations(m_record.scriptCode())) {
        const bool rutina = d.kind == script::ScriptDeclaration::Kind::Procedure
            || d.kind == script::ScriptDeclaration::Kind::Function;
        if (rutina && d.name.compare(nombre, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void FormController::SeleccionarReferencia(const QString& campo)
{
    ActualizarConjuntoDeDatosGlobal();
    QString sentencia;
    if (existeRutina(QStringLiteral("ObtenerSentenciaParaSeleccionar"))) {
        m_idUsuario = PControl.IdUsuario;
        sentencia = FScript
                        ->EjecutarRutina(
                            QStringLiteral("ObtenerSentenciaParaSeleccionar"), { script::Value(campo) })
                        .toString();
    }
    sentencia = sentencia.trimmed();
    if (sentencia.isEmpty()) {
        AsignarReferencia(campo, 0, true);
        return;
    }
    const std::optional<qint64> elegido = m_references.pickRecord(sentencia);
    if (!elegido)
        return;
    if (existeRutina(QStringLiteral("CamposReferenciaAsignarValor"))) {
        m_idUsuario = PControl.IdUsuario;
        FScript->EjecutarRutina(QStringLiteral("CamposReferenciaAsignarValor"),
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
    const std::optional<qint64> eleccion = m_references.choose(campo, id, conSelector);
    if (!eleccion)
        return;
    const qint64 elegido = *eleccion;
    // The description is read before the record changes: a failure leaves both as they were.
    TvxQuery consulta;
    const QString descripcion = m_references.description(campo, elegido, consulta);
    if (m_registro->state() == TableState::Browse)
        m_registro->edit();
    const qint64 anterior = m_registro->fieldByName(campo).asInteger();
    m_registro->fieldByName(campo).setAsInteger(elegido);
    QStringList cambiados;
    for (FormControl& c : m_controles) {
        if (c.kind != FormControlKind::Reference || c.campo != campo)
            continue;
        if ((anterior != elegido || c.descripcion != descripcion)
            && c.eventos.contains(QStringLiteral("Cambio")))
            cambiados << c.nombre;
        c.descripcion = descripcion;
        c.error.clear();
        if (m_vista)
            m_vista->setPropiedad(c.nombre, QStringLiteral("Text"), descripcion);
    }
    // The control's text is set here, not typed: its change routine is raised as a typed
    // change would be, once per change (a routine assigning its own field does not loop).
    for (const QString& nombre : std::as_const(cambiados)) {
        if (m_enCambio.contains(nombre))
            continue;
        m_enCambio.insert(nombre);
        const auto fin = qScopeGuard([&] { m_enCambio.remove(nombre); });
        CambioComponente(nombre);
    }
}

// --- link labels -------------------------------------------------------------------------------

void FormController::ClickEtiqueta(const QString& etiqueta)
{
    const FormControl* label = control(etiqueta);
    if (!label || label->campoEnlace.isEmpty() || !m_registro->hasField(label->campoEnlace))
        return;
    const QString campo = label->campoEnlace;
    const QString tabla = m_references.labelTable(campo);
    const qint64 valor = m_registro->fieldByName(campo).asInteger();
    if (valor != 0 && !tabla.isEmpty())
        MostrarFormularioDeTabla(tabla, valor);
}

// --- related grids -----------------------------------------------------------------------------

void FormController::DobleClicGrilla(const QString& grilla, int fila)
{
    const FormControl* c = control(grilla);
    if (!c || c->kind != FormControlKind::Grid)
        return;
    const qint64 idRegistro = m_queries.rowId(c->consulta, fila);
    if (c->idConjuntoDeDatos != 0 && idRegistro != 0 && permiso(6, c->idConjuntoDeDatos, 4)) {
        TvxQuery* q = consulta(c->consulta);
        MostrarFormularioDeConjunto(c->idConjuntoDeDatos, idRegistro, q ? q->DataSet() : nullptr, fila);
    }
}

void FormController::BotonNavegadorGrilla(const QString& grilla, BotonNavegador boton, int fila)
{
    const FormControl* c = control(grilla);
    if (!c || c->kind != FormControlKind::Grid || c->idConjuntoDeDatos == 0)
        return;
    const qint64 idConjunto = c->idConjuntoDeDatos;
    TvxQuery* q = consulta(c->consulta);
    MemTable* datos = q ? q->DataSet() : nullptr;
    switch (boton) {
    case BotonNavegador::Insertar:
        mostrarMensaje(QStringLiteral("Agregando"));
        break;
    case BotonNavegador::Agregar:
        if (m_record.recordId() != 0)
            MostrarFormularioDeConjunto(idConjunto, 0, datos, fila);
        else
            mostrarMensaje(QStringLiteral(
                "Debe grabar el registro actual antes de crear un registro relacionado en otra tabla"));
        break;
    case BotonNavegador::Eliminar:
        if (const qint64 id = m_queries.rowId(c->consulta, fila); id != 0)
            EliminarRegistroRelacionado(idConjunto, id);
        break;
    case BotonNavegador::Modificar:
        if (const qint64 id = m_queries.rowId(c->consulta, fila); id != 0)
            MostrarFormularioDeConjunto(idConjunto, id, datos, fila);
        break;
    case BotonNavegador::Otro:
        break;
    }
}

void FormController::abrirFormulario(qint64 idFormulario, qint64 idRegistro)
{
    if (idFormulario == 0)
        return;
    PControl.Variables = QStringLiteral("IdRegistro=%1").arg(idRegistro);
    if (FCAllBackPrincipal)
        FCAllBackPrincipal(QStringLiteral("Accion=MostrarFormulario;Tabla=%1;Id=%2;Disenando=%3")
                               .arg(QStringLiteral("formulario"))
                               .arg(idFormulario)
                               .arg(0));
}

void FormController::MostrarFormularioDeTabla(const QString& tabla, qint64 idRegistro)
{
    abrirFormulario(m_references.formOfTable(tabla), idRegistro);
}

void FormController::MostrarFormularioDeConjunto(
    qint64 idConjunto, qint64 idRegistro, MemTable* datos, int fila)
{
    abrirFormulario(m_references.formOfDataSet(idConjunto, datos, fila), idRegistro);
}

void FormController::EliminarRegistroRelacionado(qint64 idConjunto, qint64 idRegistro)
{
    const std::optional<QString> resultado = m_references.removeRelated(idConjunto, idRegistro);
    if (!resultado)
        return;
    if (!resultado->isEmpty())
        mostrarMensaje(*resultado);
    ActualizarTodosLosConjuntosDeDatos();
}

void FormController::ActualizarTodosLosConjuntosDeDatos()
{
    ActualizarVariables();
    const bool incidentes
        = PControl.NombreEspacioTrabajo.toUpper() == QLatin1String("QUENDA-CHILE") && FActualId == 19;
    const QStringList fallidos = m_queries.refresh(incidentes, m_record.recordId());
    if (m_vista) {
        for (const FormControl& c : m_controles) {
            if (c.kind == FormControlKind::Grid)
                m_vista->controlAgregado(c);
        }
    }
    if (!fallidos.isEmpty())
        throw CorvelError(QStringLiteral("No se pudieron actualizar los conjuntos de datos:\n%1")
                              .arg(fallidos.join(QLatin1Char('\n'))));
}

} // namespace corvel
