/*
 * Follows a form's reference fields, link labels and related grids through the central registry.
 * The `tabla` row gives a table's Id, data source and definition, and `conjunto_dato` rows give a
 * grid's table and form list. The definition's descriptive expression turns a record into the text
 * a reference control shows. Choices the user makes (a record, one form among several, a delete
 * confirmation) go through the optional pickers, and their absence reads as Cancel. Assigning a
 * reference reads the description first, then edits the record table, updates the matching
 * controls and raises their change routines, never re-entering one already running.
 */
#include "documents/form/FormReferenceResolver.h"

#include "documents/common/FormPickerList.h"
#include "documents/common/ObjectTypeTable.h"
#include "documents/definitions/TableDefinitionReader.h"
#include "documents/form/FormContext.h"
#include "documents/form/FormControls.h"
#include "documents/form/FormPickers.h"
#include "documents/form/FormQueries.h"
#include "documents/form/FormRecord.h"
#include "documents/form/FormView.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/script/editor/ScriptOutline.h"
#include "runtime/PControl.h"
#include "runtime/TOParser.h"
#include "runtime/TvxQuery.h"

#include <QScopeGuard>

namespace corvel {

namespace {

// The name in upper case, so the workspace comparisons below do not depend on how it was typed.
QString workspace()
{
    return PControl.NombreEspacioTrabajo.toUpper();
}

// The `tabla` row a table name registers: its Id, data source and definition.
struct RegisteredTable {
    qint64 id = 0;
    int source = 0;
    TableDefinition definition;
};

// Reuses the caller's query: closes it, points it at connection 1 and filters `tabla` by name, so
// the caller can keep reading this row from it. Nothing when no row has the name, an empty name
// included.
std::optional<RegisteredTable> registeredTable(TvxQuery& q, const QString& name)
{
    q.Close();
    q.EstablecerConexion(1);
    q.setTableName(QStringLiteral("tabla"));
    q.AddFilter(QStringLiteral("Nombre"), name);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    RegisteredTable t;
    t.id = q.FieldByName(QStringLiteral("Id")).asInteger();
    t.source = int(q.FieldByName(QStringLiteral("Id_origen_dato")).asInteger());
    // The `Datos` column holds the table's definition text, parsed here; its key field and
    // descriptive expression are used by the callers.
    t.definition = TableDefinitionReader::read(q.FieldByName(QStringLiteral("Datos")).asString());
    return t;
}

// The data set a reference picks from: the first of the table, with the customers' own.
qint64 selectionDataSet(qint64 tableId)
{
    // Only the first data set row the query returns counts; 0 when the table has none, which
    // choose treats as nothing to select from.
    TvxQuery q;
    q.EstablecerConexion(1);
    q.setTableName(QStringLiteral("conjunto_dato"));
    q.AddFilter(QStringLiteral("Id_tabla"), tableId);
    q.Open();
    qint64 id = q.Eof() ? 0 : q.FieldByName(QStringLiteral("Id")).asInteger();
    const QString ws = workspace();
    // In two named workspaces one data set Id is swapped for another. For example, 55 read in
    // either of the first pair becomes 101, and any other Id passes through unchanged.
    if ((ws == QLatin1String("QUENDA-ARGENTINA") || ws == QLatin1String("QUENDA-ARGENTINA-QA")) && id == 55)
        id = 101;
    if ((ws == QLatin1String("QUENDA-CHILE") || ws == QLatin1String("QUENDA-CHILE-DESA")) && id == 52)
        id = 54;
    return id;
}

// The activity forms of the customer's table 5, by the row's kind.
qint64 activityForm(const QString& type)
{
    // Kinds match exactly, accents and case included; an unknown kind gives 0, which openForm
    // takes as no form to open.
    static const QList<QPair<QString, qint64>> forms { { QStringLiteral("Documentación"), 23 },
        { QStringLiteral("Reunión"), 22 }, { QStringLiteral("Llamada"), 20 },
        { QStringLiteral("Mensaje"), 25 }, { QStringLiteral("Nota"), 24 }, { QStringLiteral("Tarea"), 21 } };
    for (const auto& [name, id] : forms) {
        if (name == type)
            return id;
    }
    return 0;
}

} // namespace

FormReferenceResolver::FormReferenceResolver(FormContext& context, FormQueries& queries)
    : m_context(context)
    , m_queries(queries)
    , m_record(context.record)
{
}

QString FormReferenceResolver::referencedTable(const QString& campo) const
{
    // A field missing from the definition, or whose reference is not a table, gives an empty name.
    const FieldDefinition* definition = m_record.definition().campo(campo);
    return definition && definition->reference.isTable() ? definition->reference.tabla() : QString();
}

QString FormReferenceResolver::describe(TvxQuery& query, const QString& expression)
{
    // Each field name the expression uses is read as text from the query's current row.
    return TableDefinition::ExpresionDescriptiva(
        expression, [&query](const QString& name) { return query.FieldByName(name).asString(); });
}

QString FormReferenceResolver::description(const QString& campo, qint64 value, TvxQuery& query) const
{
    const QString tabla = referencedTable(campo);
    TvxQuery read;
    // An empty or unregistered table name, or a definition that names no key, raises below before
    // the caller's query is touched.
    const std::optional<RegisteredTable> referenced = registeredTable(read, tabla);
    const QString key = referenced ? referenced->definition.keyField() : QString();
    if (key.isEmpty())
        throw CorvelError(QStringLiteral("La tabla %1 no tiene campo llave").arg(tabla));
    // The caller's query is reopened on the referenced table's own data source, which may differ
    // from the record's connection.
    query.Close();
    query.EstablecerConexion(referenced->source);
    // In one named workspace, when the record itself is on connection 1, the key column is cast to
    // int and listed ahead of all columns; elsewhere the row is read as stored. The value goes
    // into the text as a number, e.g. key Id and value 42 end in `where Id=42`.
    if (workspace() == QLatin1String("QUENDA-CHILE") && m_record.connection() == 1)
        query.setSQL(QStringLiteral("select cast(%1 as int) as %1,* from %2%3 where %1=%4")
                         .arg(key, query.PrefijoTablas(), tabla)
                         .arg(value));
    else
        query.setSQL(QStringLiteral("select * from %1%2 where %3=%4")
                         .arg(query.PrefijoTablas(), tabla, key)
                         .arg(value));
    query.Open();
    // A missing record or a query without a data set describes as empty text rather than raising.
    if (query.Eof() || !query.DataSet())
        return QString();
    return describe(query, referenced->definition.longDescriptionExpression);
}

std::optional<qint64> FormReferenceResolver::choose(const QString& campo, qint64 id, bool withPicker) const
{
    // All checks run before any picker is shown, so a bad field or table raises without asking the
    // user anything.
    if (!m_record.record().hasField(campo))
        throw CorvelError(QStringLiteral("El formulario no tiene el campo %1").arg(campo));
    const QString tabla = referencedTable(campo);
    if (tabla.isEmpty())
        throw CorvelError(QStringLiteral("El campo %1 no hace referencia a una tabla").arg(campo));
    TvxQuery read;
    const std::optional<RegisteredTable> referenced = registeredTable(read, tabla);
    if (!referenced)
        throw CorvelError(QStringLiteral("La tabla %1 no está registrada").arg(tabla));
    // Without the picker the given id comes back as it is, 0 included; only the table's
    // registration has been checked.
    if (!withPicker)
        return id;
    const qint64 dataSet = selectionDataSet(referenced->id);
    // The picker needs the table's data set; with none the call raises instead of showing an empty
    // list.
    if (dataSet == 0)
        throw CorvelError(
            QStringLiteral("La tabla %1 no tiene un conjunto de datos para seleccionar").arg(tabla));
    // With no pickers set the answer is Cancel, so AsignarReferencia leaves the record unchanged.
    return m_pickers ? m_pickers->selectFromDataSet(dataSet) : std::nullopt;
}

std::optional<qint64> FormReferenceResolver::pickRecord(const QString& statement) const
{
    // The statement runs on the record's own connection, not on the referenced table's source.
    return m_pickers ? m_pickers->selectRecord(m_record.connection(), statement) : std::nullopt;
}

QString FormReferenceResolver::labelTable(const QString& campo) const
{
    QString tabla;
    // Extra data may name the table; else the field's reference does.
    const QString data = TOParser(FTablaDatosAdicionales).Value(QStringLiteral("DRef_%1").arg(campo));
    if (!data.isEmpty()) {
        QByteArray bytes = data.toLatin1();
        bytes.replace('+', ' ');
        tabla = TOParser(QString::fromLatin1(QByteArray::fromPercentEncoding(bytes)))
                    .Value(QStringLiteral("NombreTabla"));
    }
    // Extra data with no NombreTabla item falls back to the field's reference as well.
    return tabla.isEmpty() ? referencedTable(campo) : tabla;
}

qint64 FormReferenceResolver::formOfTable(const QString& tabla) const
{
    TvxQuery read;
    const std::optional<RegisteredTable> registered = registeredTable(read, tabla);
    // An unregistered table opens no form.
    if (!registered)
        return 0;
    // The customer's activity table chooses its form by a kind this road does not carry: the
    // picker is offered as for any table.
    const QList<FormPickerList::Formulario> forms = FormPickerList::read(QStringLiteral("*"), registered->id);
    // Exactly one form opens directly; none or several go to the picker, which gives 0 when no
    // pickers are set.
    if (forms.size() == 1)
        return forms.first().id;
    return m_pickers ? m_pickers->chooseForm(QStringLiteral("*"), registered->id) : 0;
}

qint64 FormReferenceResolver::formOfDataSet(qint64 dataSetId, const MemTable* data, int row) const
{
    TvxQuery read;
    read.EstablecerConexion(1);
    read.setTableName(QStringLiteral("conjunto_dato"));
    read.AddFilter(QStringLiteral("Id"), dataSetId);
    read.Open();
    if (read.Eof())
        return 0;
    const qint64 tableId = read.FieldByName(QStringLiteral("Id_tabla")).asInteger();
    // The data set row may lack the Lista_formularios column; that, like a blank value, gives an
    // empty list.
    const QString list = read.DataSet()->hasField(QStringLiteral("Lista_formularios"))
        ? read.FieldByName(QStringLiteral("Lista_formularios")).asString()
        : QString();
    // A data set not tied to a table opens nothing.
    if (tableId == 0)
        return 0;
    // In one named workspace, table 5's grids choose a fixed form by the row's Tipo column. No
    // data, no Tipo column, or a row out of range (-1 included) opens nothing and offers no
    // picker.
    if (workspace() == QLatin1String("QUENDA-CHILE") && tableId == 5) {
        const int type = data ? data->fieldIndex(QStringLiteral("Tipo")) : -1;
        if (type >= 0 && row >= 0 && row < data->rowCount())
            return activityForm(data->value(row, type).toString());
        return 0;
    }
    // Otherwise the data set's list narrows the table's forms: one opens directly, else the picker
    // chooses, 0 without pickers.
    const QList<FormPickerList::Formulario> forms = FormPickerList::read(list, tableId);
    if (forms.size() == 1)
        return forms.first().id;
    return m_pickers ? m_pickers->chooseForm(list, tableId) : 0;
}

std::optional<QString> FormReferenceResolver::removeRelated(qint64 dataSetId, qint64 recordId) const
{
    // Zero for either Id asks nothing and returns nothing, so the caller shows no message and
    // refreshes nothing.
    if (dataSetId == 0 || recordId == 0)
        return std::nullopt;
    // With no pickers the confirmation counts as declined.
    if (!m_pickers || !m_pickers->confirm(QStringLiteral("¿Desea realmente eliminar este registro?")))
        return std::nullopt;
    // Both lookups use connection 1: the data set row gives the data source and table Id, then the
    // `tabla` row gives the table's name.
    TvxQuery read;
    read.EstablecerConexion(1);
    read.setTableName(QStringLiteral("conjunto_dato"));
    read.AddFilter(QStringLiteral("Id"), dataSetId);
    read.Open();
    QString tabla;
    int source = 0;
    if (!read.Eof()) {
        source = int(read.FieldByName(QStringLiteral("Id_origen_dato")).asInteger());
        const qint64 tableId = read.FieldByName(QStringLiteral("Id_tabla")).asInteger();
        // The same query is reused for the second read, closed first so it can be refiltered.
        read.Close();
        read.setTableName(QStringLiteral("tabla"));
        read.AddFilter(QStringLiteral("Id"), tableId);
        read.Open();
        if (!read.Eof())
            tabla = read.FieldByName(QStringLiteral("Nombre")).asString();
    }
    // An unknown data set or table still returns a message, so the caller shows it and refreshes
    // its grids.
    if (tabla.isEmpty())
        return QStringLiteral(
            "El conjunto de datos %1 no tiene una tabla registrada: no se eliminó el registro")
            .arg(dataSetId);
    TvxQuery deleteQuery;
    deleteQuery.EstablecerConexion(source);
    qint64 rows = 0;
    // One table on data source 3 in one named workspace is deleted through its own key column by
    // SQL; an HTTP connection gets the id written into the text, any other a bound parameter.
    if (workspace() == QLatin1String("QUENDA-CHILE") && source == 3
        && tabla == QLatin1String("Company_Team_Member")) {
        const QString sql = QStringLiteral("delete from Company_Team_Member where Company_Team_Member_Id=");
        if (deleteQuery.TipoConexion() == QLatin1String("HTTP"))
            deleteQuery.setSQL(sql + QString::number(recordId));
        else
            deleteQuery.setSQL(sql + QLatin1Char('?'), { SqlValue::int64(recordId) });
        rows = deleteQuery.ExecSQL();
    } else {
        // Elsewhere the row is deleted by its Id column on the data set's own source.
        deleteQuery.setTableName(tabla);
        deleteQuery.AddFilter(QStringLiteral("Id"), recordId);
        rows = deleteQuery.Delete();
    }
    // Zero affected rows means the record was already gone; the message says so and the caller
    // still refreshes.
    if (rows == 0)
        return QStringLiteral("No se eliminó el registro %1 de la tabla %2: no existe")
            .arg(recordId)
            .arg(tabla);
    // Empty text: the row was deleted and there is nothing to show.
    return QString();
}

void FormReferenceResolver::ActualizarConjuntoDeDatosGlobal() const
{
    // Written to the global control so the next form's script can read this record's table and
    // data set.
    PControl.NombreDeTablaAnterior = m_record.recordTableName();
    PControl.ConjuntoDeDatosAnterior = m_record.dataSet();
}

// --- reference controls ----------------------------------------------------------------------

void FormReferenceResolver::BotonReferencia(int reference, int button)
{
    // When several reference controls share the number, the last one in control order wins.
    QString campo;
    for (const FormControl& c : *m_context.controls) {
        if (c.kind == FormControlKind::Reference && c.reference == reference)
            campo = c.campo;
    }
    if (campo.isEmpty())
        return;
    // Button numbers outside 0 to 2 do nothing.
    switch (button) {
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

void FormReferenceResolver::AbrirReferencia(const QString& campo)
{
    const qint64 value = m_context.table().fieldByName(campo).asInteger();
    // 0 goes on as it is: the referenced table's form opens on a new record.
    MostrarFormularioDeTabla(referencedTable(campo), value);
}

bool FormReferenceResolver::hasRoutine(const QString& name) const
{
    // Parses the script's outline on every call; a form with no script has no routines. Names
    // match regardless of case, and only procedures and functions count.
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

void FormReferenceResolver::SeleccionarReferencia(const QString& campo)
{
    // Published first, so the selection routine and the form it may lead to see this record's
    // table and data set.
    ActualizarConjuntoDeDatosGlobal();
    QString statement;
    if (hasRoutine(QStringLiteral("ObtenerSentenciaParaSeleccionar"))) {
        statement
            = m_context
                  .runRoutine(QStringLiteral("ObtenerSentenciaParaSeleccionar"), { script::Value(campo) })
                  .toString();
    }
    // No routine, or a blank result, falls back to the referenced table's data set picker.
    statement = statement.trimmed();
    if (statement.isEmpty()) {
        AsignarReferencia(campo, 0, true);
        return;
    }
    const std::optional<qint64> chosen = pickRecord(statement);
    // Cancel in the record picker changes nothing.
    if (!chosen)
        return;
    // A script that defines CamposReferenciaAsignarValor takes over the assignment; the field and
    // the control's description are then up to it.
    if (hasRoutine(QStringLiteral("CamposReferenciaAsignarValor"))) {
        m_context.runRoutine(
            QStringLiteral("CamposReferenciaAsignarValor"), { script::Value(campo), script::Value(*chosen) });
    } else {
        AsignarReferencia(campo, *chosen, false);
    }
}

void FormReferenceResolver::LimpiarReferencia(const QString& campo)
{
    // Id 0 without the picker: choose returns 0, the field becomes 0 and the description of record
    // 0 is read, which is empty when no such row exists.
    AsignarReferencia(campo, 0, false);
}

void FormReferenceResolver::AsignarReferencia(const QString& campo, qint64 id, bool withPicker)
{
    const std::optional<qint64> choice = choose(campo, id, withPicker);
    if (!choice)
        return;
    const qint64 chosen = *choice;
    // The description is read before the record changes: a failure leaves both as they were.
    TvxQuery query;
    const QString shown = description(campo, chosen, query);
    // Only a record in Browse is put into edit; one already being edited or inserted is written as
    // it is.
    if (m_context.table().state() == TableState::Browse)
        m_context.table().edit();
    // The old value is kept so that only a real change raises the change routine.
    const qint64 previous = m_context.table().fieldByName(campo).asInteger();
    m_context.table().fieldByName(campo).setAsInteger(chosen);
    QStringList changed;
    for (FormControl& c : *m_context.controls) {
        if (c.kind != FormControlKind::Reference || c.campo != campo)
            continue;
        // A control is queued when the value or its shown text changed and it declares a Cambio
        // event; clearing a field already at 0 whose description is already empty raises nothing.
        if ((previous != chosen || c.description != shown) && c.events.contains(QStringLiteral("Cambio")))
            changed << c.name;
        c.description = shown;
        // A successful assignment clears any error the control was showing.
        c.error.clear();
        if (m_context.view)
            m_context.view->setComponentProperty(c.name, QStringLiteral("Text"), shown);
    }
    // The control's text is set here, not typed: its change routine is raised as a typed
    // change would be, once per change (a routine assigning its own field does not loop).
    for (const QString& name : std::as_const(changed)) {
        if (m_changing.contains(name))
            continue;
        m_changing.insert(name);
        // The guard removes the name even when the routine throws, so a failure does not block
        // later changes.
        const auto cleanup = qScopeGuard([&] { m_changing.remove(name); });
        m_context.changed(name);
    }
}

// --- link labels -------------------------------------------------------------------------------

void FormReferenceResolver::ClickEtiqueta(const QString& labelName)
{
    const FormControl* label = m_context.controls->find(labelName);
    // Labels without a link field, or whose field the record table lacks, do nothing.
    if (!label || label->linkField.isEmpty() || !m_context.table().hasField(label->linkField))
        return;
    const QString campo = label->linkField;
    const QString tabla = labelTable(campo);
    const qint64 value = m_context.table().fieldByName(campo).asInteger();
    // A reference of 0 opens nothing here, unlike the open button, which opens the form on a new
    // record.
    if (value != 0 && !tabla.isEmpty())
        MostrarFormularioDeTabla(tabla, value);
}

// --- related grids -----------------------------------------------------------------------------

void FormReferenceResolver::DobleClicGrilla(const QString& grid, int row)
{
    const FormControl* c = m_context.controls->find(grid);
    if (!c || c->kind != FormControlKind::Grid)
        return;
    const qint64 recordId = m_queries.rowId(c->query, row);
    // A double click needs a bound data set, a record on the row and permission 4 on that data
    // set; otherwise nothing happens.
    if (c->dataSetId != 0 && recordId != 0
        && m_context.permission(typeCode(ObjectType::DataSet), c->dataSetId, 4)) {
        TvxQuery* q = m_queries.query(c->query);
        // The grid's rows go along so the form can be chosen from the row's own columns.
        MostrarFormularioDeConjunto(c->dataSetId, recordId, q ? q->DataSet() : nullptr, row);
    }
}

void FormReferenceResolver::BotonNavegadorGrilla(const QString& grid, NavigatorButton button, int row)
{
    const FormControl* c = m_context.controls->find(grid);
    // Grids not bound to a data set ignore every navigator button.
    if (!c || c->kind != FormControlKind::Grid || c->dataSetId == 0)
        return;
    const qint64 dataSetId = c->dataSetId;
    TvxQuery* q = m_queries.query(c->query);
    MemTable* data = q ? q->DataSet() : nullptr;
    switch (button) {
    case NavigatorButton::Insert:
        // Only shows a message; no record is created.
        m_context.showMessage(QStringLiteral("Agregando"));
        break;
    case NavigatorButton::Agregar:
        // A related record can be added only once this record has an Id; the related form then
        // opens on record Id 0.
        if (m_record.recordId() != 0)
            MostrarFormularioDeConjunto(dataSetId, 0, data, row);
        else
            m_context.showMessage(QStringLiteral(
                "Debe grabar el registro actual antes de crear un registro relacionado en otra tabla"));
        break;
    case NavigatorButton::Eliminar:
        // Delete and modify act on the current row's record; a row without one does nothing.
        if (const qint64 id = m_queries.rowId(c->query, row); id != 0)
            EliminarRegistroRelacionado(dataSetId, id);
        break;
    case NavigatorButton::Modificar:
        if (const qint64 id = m_queries.rowId(c->query, row); id != 0)
            MostrarFormularioDeConjunto(dataSetId, id, data, row);
        break;
    case NavigatorButton::Other:
        break;
    }
}

void FormReferenceResolver::openForm(qint64 formId, qint64 recordId)
{
    // 0 means no form was found or chosen, so nothing opens.
    if (formId == 0)
        return;
    // The record Id travels in the global variables, not in the command string.
    PControl.Variables = QStringLiteral("IdRegistro=%1").arg(recordId);
    m_context.callPrincipal(QStringLiteral("Accion=MostrarFormulario;Tabla=%1;Id=%2;Disenando=%3")
                                .arg(QStringLiteral("formulario"))
                                .arg(formId)
                                .arg(0));
}

void FormReferenceResolver::MostrarFormularioDeTabla(const QString& tabla, qint64 recordId)
{
    openForm(formOfTable(tabla), recordId);
}

void FormReferenceResolver::MostrarFormularioDeConjunto(
    qint64 dataSetId, qint64 recordId, MemTable* data, int row)
{
    openForm(formOfDataSet(dataSetId, data, row), recordId);
}

void FormReferenceResolver::EliminarRegistroRelacionado(qint64 dataSetId, qint64 recordId)
{
    // Nothing when the user was not asked or declined: no message and no refresh.
    const std::optional<QString> result = removeRelated(dataSetId, recordId);
    if (!result)
        return;
    if (!result->isEmpty())
        m_context.showMessage(*result);
    // The grids are refreshed after every confirmed attempt, whether or not a row was deleted.
    m_queries.ActualizarTodosLosConjuntosDeDatos();
}

} // namespace corvel
