// Reference fields, link labels and related grids of a form.
#include "documents/dataset/FormPickerList.h"
#include "documents/definitions/TableDefinitionReader.h"
#include "documents/form/FormController.h"
#include "documents/form/FormPickers.h"
#include "documents/form/FormView.h"
#include "platform/core/CorvelError.h"
#include "platform/core/ErrorText.h"
#include "platform/data/MemTable.h"
#include "platform/script/editor/ScriptOutline.h"
#include "runtime/PControl.h"
#include "runtime/TFrmEjecutarScript.h"
#include "runtime/TOParser.h"
#include "runtime/TvxQuery.h"
#include "runtime/VariableSubstitution.h"

#include <QScopeGuard>
#include <QUrl>

namespace corvel {

namespace {

QString espacio()
{
    return PControl.NombreEspacioTrabajo.toUpper();
}

// The `tabla` row a table name registers: its Id, data source and definition.
struct TablaRegistrada {
    qint64 id = 0;
    int origen = 0;
    TableDefinition definicion;
};

std::optional<TablaRegistrada> tablaRegistrada(TvxQuery& q, const QString& nombre)
{
    q.Close();
    q.EstablecerConexion(1);
    q.setTableName(QStringLiteral("tabla"));
    q.AddFilter(QStringLiteral("Nombre"), nombre);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    TablaRegistrada t;
    t.id = q.FieldByName(QStringLiteral("Id")).asInteger();
    t.origen = int(q.FieldByName(QStringLiteral("Id_origen_dato")).asInteger());
    t.definicion = TableDefinitionReader::read(q.FieldByName(QStringLiteral("Datos")).asString());
    return t;
}

// The data set a reference picks from: the first of the table, with the customers' own.
qint64 conjuntoDeSeleccion(qint64 idTabla)
{
    TvxQuery q;
    q.EstablecerConexion(1);
    q.setTableName(QStringLiteral("conjunto_dato"));
    q.AddFilter(QStringLiteral("Id_tabla"), idTabla);
    q.Open();
    qint64 id = q.Eof() ? 0 : q.FieldByName(QStringLiteral("Id")).asInteger();
    const QString ws = espacio();
    if ((ws == QLatin1String("QUENDA-ARGENTINA") || ws == QLatin1String("QUENDA-ARGENTINA-QA")) && id == 55)
        id = 101;
    if ((ws == QLatin1String("QUENDA-CHILE") || ws == QLatin1String("QUENDA-CHILE-DESA")) && id == 52)
        id = 54;
    return id;
}

// The activity forms of the customer's table 5, by the row's kind.
qint64 formularioDeActividad(const QString& tipo)
{
    static const QList<QPair<QString, qint64>> formularios { { QStringLiteral("Documentación"), 23 },
        { QStringLiteral("Reunión"), 22 }, { QStringLiteral("Llamada"), 20 },
        { QStringLiteral("Mensaje"), 25 }, { QStringLiteral("Nota"), 24 }, { QStringLiteral("Tarea"), 21 } };
    for (const auto& [nombre, id] : formularios) {
        if (nombre == tipo)
            return id;
    }
    return 0;
}

} // namespace

QString FormController::tablaReferida(const QString& campo) const
{
    const FieldDefinition* definicion = m_record.definition().campo(campo);
    return definicion && definicion->referencia.isTable() ? definicion->referencia.tabla() : QString();
}

QString FormController::ExpresionDescriptiva(TvxQuery& query, const QString& expresion)
{
    return TableDefinition::ExpresionDescriptiva(
        expresion, [&query](const QString& nombre) { return query.FieldByName(nombre).asString(); });
}

QString FormController::descripcionReferencia(const QString& campo, qint64 valor, TvxQuery& query) const
{
    const QString tabla = tablaReferida(campo);
    TvxQuery leer;
    const std::optional<TablaRegistrada> referida = tablaRegistrada(leer, tabla);
    const QString clave = referida ? referida->definicion.campoClave() : QString();
    if (clave.isEmpty())
        throw CorvelError(QStringLiteral("La tabla %1 no tiene campo llave").arg(tabla));
    query.Close();
    query.EstablecerConexion(referida->origen);
    if (espacio() == QLatin1String("QUENDA-CHILE") && m_record.connection() == 1)
        query.setSQL(QStringLiteral("select cast(%1 as int) as %1,* from %2%3 where %1=%4")
                         .arg(clave, query.PrefijoTablas(), tabla)
                         .arg(valor));
    else
        query.setSQL(QStringLiteral("select * from %1%2 where %3=%4")
                         .arg(query.PrefijoTablas(), tabla, clave)
                         .arg(valor));
    query.Open();
    if (query.Eof() || !query.DataSet())
        return QString();
    return ExpresionDescriptiva(query, referida->definicion.expresionDescriptivaLarga);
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
    const std::optional<qint64> elegido
        = m_selectores ? m_selectores->seleccionarRegistro(m_record.connection(), sentencia) : std::nullopt;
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
    if (!m_registro->hasField(campo))
        throw CorvelError(QStringLiteral("El formulario no tiene el campo %1").arg(campo));
    const QString tabla = tablaReferida(campo);
    if (tabla.isEmpty())
        throw CorvelError(QStringLiteral("El campo %1 no hace referencia a una tabla").arg(campo));
    TvxQuery leer;
    const std::optional<TablaRegistrada> referida = tablaRegistrada(leer, tabla);
    if (!referida)
        throw CorvelError(QStringLiteral("La tabla %1 no está registrada").arg(tabla));
    qint64 elegido = id;
    if (conSelector) {
        const qint64 conjunto = conjuntoDeSeleccion(referida->id);
        if (conjunto == 0)
            throw CorvelError(
                QStringLiteral("La tabla %1 no tiene un conjunto de datos para seleccionar").arg(tabla));
        const std::optional<qint64> fila
            = m_selectores ? m_selectores->seleccionarDeConjunto(conjunto) : std::nullopt;
        if (!fila)
            return;
        elegido = *fila;
    }
    // The description is read before the record changes: a failure leaves both as they were.
    TvxQuery consulta;
    const QString descripcion = descripcionReferencia(campo, elegido, consulta);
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
    QString tabla;
    // Extra data may name the table; else the field's reference does.
    const QString datos = TOParser(FTablaDatosAdicionales).Value(QStringLiteral("DRef_%1").arg(campo));
    if (!datos.isEmpty()) {
        QByteArray bytes = datos.toLatin1();
        bytes.replace('+', ' ');
        tabla = TOParser(QString::fromLatin1(QByteArray::fromPercentEncoding(bytes)))
                    .Value(QStringLiteral("NombreTabla"));
    }
    if (tabla.isEmpty())
        tabla = tablaReferida(campo);
    const qint64 valor = m_registro->fieldByName(campo).asInteger();
    if (valor != 0 && !tabla.isEmpty())
        MostrarFormularioDeTabla(tabla, valor);
}

// --- related grids -----------------------------------------------------------------------------

qint64 FormController::idDeFila(const FormControl& grilla, int fila) const
{
    TvxQuery* q = consulta(grilla.consulta);
    MemTable* filas = q ? q->DataSet() : nullptr;
    if (!filas || !filas->isActive() || fila < 0 || fila >= filas->rowCount())
        return 0;
    const int campo = filas->fieldIndex(QStringLiteral("Id"));
    if (campo < 0)
        throw CorvelError(QStringLiteral("El conjunto de datos no tiene una columna Id"));
    return filas->isNull(fila, campo) ? 0 : filas->int64At(fila, campo);
}

void FormController::DobleClicGrilla(const QString& grilla, int fila)
{
    const FormControl* c = control(grilla);
    if (!c || c->kind != FormControlKind::Grid)
        return;
    const qint64 idRegistro = idDeFila(*c, fila);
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
        if (const qint64 id = idDeFila(*c, fila); id != 0)
            EliminarRegistroRelacionado(idConjunto, id);
        break;
    case BotonNavegador::Modificar:
        if (const qint64 id = idDeFila(*c, fila); id != 0)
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
    TvxQuery leer;
    const std::optional<TablaRegistrada> registrada = tablaRegistrada(leer, tabla);
    if (!registrada)
        return;
    // The customer's activity table chooses its form by a kind this road does not carry: the
    // picker is offered as for any table.
    const QList<FormPickerList::Formulario> formularios
        = FormPickerList::leer(QStringLiteral("*"), registrada->id);
    qint64 idFormulario = 0;
    if (formularios.size() == 1)
        idFormulario = formularios.first().id;
    else if (m_selectores)
        idFormulario = m_selectores->elegirFormulario(QStringLiteral("*"), registrada->id);
    abrirFormulario(idFormulario, idRegistro);
}

void FormController::MostrarFormularioDeConjunto(
    qint64 idConjunto, qint64 idRegistro, MemTable* datos, int fila)
{
    TvxQuery leer;
    leer.EstablecerConexion(1);
    leer.setTableName(QStringLiteral("conjunto_dato"));
    leer.AddFilter(QStringLiteral("Id"), idConjunto);
    leer.Open();
    if (leer.Eof())
        return;
    const qint64 idTabla = leer.FieldByName(QStringLiteral("Id_tabla")).asInteger();
    const QString lista = leer.DataSet()->hasField(QStringLiteral("Lista_formularios"))
        ? leer.FieldByName(QStringLiteral("Lista_formularios")).asString()
        : QString();
    if (idTabla == 0)
        return;
    qint64 idFormulario = 0;
    if (espacio() == QLatin1String("QUENDA-CHILE") && idTabla == 5) {
        const int tipo = datos ? datos->fieldIndex(QStringLiteral("Tipo")) : -1;
        if (tipo >= 0 && fila >= 0 && fila < datos->rowCount())
            idFormulario = formularioDeActividad(datos->value(fila, tipo).toString());
    } else {
        const QList<FormPickerList::Formulario> formularios = FormPickerList::leer(lista, idTabla);
        if (formularios.size() == 1)
            idFormulario = formularios.first().id;
        else if (m_selectores)
            idFormulario = m_selectores->elegirFormulario(lista, idTabla);
    }
    abrirFormulario(idFormulario, idRegistro);
}

void FormController::EliminarRegistroRelacionado(qint64 idConjunto, qint64 idRegistro)
{
    if (idConjunto == 0 || idRegistro == 0)
        return;
    if (!m_selectores || !m_selectores->confirmar(QStringLiteral("¿Desea realmente eliminar este registro?")))
        return;
    TvxQuery leer;
    leer.EstablecerConexion(1);
    leer.setTableName(QStringLiteral("conjunto_dato"));
    leer.AddFilter(QStringLiteral("Id"), idConjunto);
    leer.Open();
    QString tabla;
    int origen = 0;
    if (!leer.Eof()) {
        origen = int(leer.FieldByName(QStringLiteral("Id_origen_dato")).asInteger());
        const qint64 idTabla = leer.FieldByName(QStringLiteral("Id_tabla")).asInteger();
        leer.Close();
        leer.setTableName(QStringLiteral("tabla"));
        leer.AddFilter(QStringLiteral("Id"), idTabla);
        leer.Open();
        if (!leer.Eof())
            tabla = leer.FieldByName(QStringLiteral("Nombre")).asString();
    }
    if (tabla.isEmpty()) {
        mostrarMensaje(
            QStringLiteral("El conjunto de datos %1 no tiene una tabla registrada: no se eliminó el registro")
                .arg(idConjunto));
    } else {
        TvxQuery borrar;
        borrar.EstablecerConexion(origen);
        qint64 filas = 0;
        if (espacio() == QLatin1String("QUENDA-CHILE") && origen == 3
            && tabla == QLatin1String("Company_Team_Member")) {
            const QString sql
                = QStringLiteral("delete from Company_Team_Member where Company_Team_Member_Id=");
            if (borrar.TipoConexion() == QLatin1String("HTTP"))
                borrar.setSQL(sql + QString::number(idRegistro));
            else
                borrar.setSQL(sql + QLatin1Char('?'), { SqlValue::int64(idRegistro) });
            filas = borrar.ExecSQL();
        } else {
            borrar.setTableName(tabla);
            borrar.AddFilter(QStringLiteral("Id"), idRegistro);
            filas = borrar.Delete();
        }
        if (filas == 0)
            mostrarMensaje(QStringLiteral("No se eliminó el registro %1 de la tabla %2: no existe")
                               .arg(idRegistro)
                               .arg(tabla));
    }
    ActualizarTodosLosConjuntosDeDatos();
}

void FormController::ActualizarTodosLosConjuntosDeDatos()
{
    ActualizarVariables();
    const bool incidentes = espacio() == QLatin1String("QUENDA-CHILE") && FActualId == 19;
    QStringList fallidos;
    for (Consulta& consulta : FListaConsultas) {
        const QString original = consulta.SentenciaOriginal.trimmed();
        if (consulta.Id == 0 || original.isEmpty())
            continue;
        QString sentencia = original;
        if (incidentes)
            sentencia.replace(QStringLiteral("WHERE t1.Support_Incident_Id=0"),
                QStringLiteral("WHERE t1.Support_Incident_Id=%1").arg(m_record.recordId()),
                Qt::CaseInsensitive);
        try {
            ejecutarConsulta(consulta, sentencia);
        } catch (const std::exception& e) {
            // The grid shows no rows rather than stale ones; the others still run.
            consulta.Query->Close();
            fallidos << QStringLiteral("%1: %2").arg(consulta.Id).arg(errorText(e));
        }
    }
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
