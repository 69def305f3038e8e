/*
 * Saves the form's record. GrabarRegistro posts any pending edit, runs the script's AntesDeGrabar
 * event and checks the mandatory fields the script listed. It then updates the record when it has
 * an Id or inserts it when not, and finishes with DespuesDeGrabar. The script shares state with
 * the writer through bound variables: vxCancelarGrabacion lets it stop a save, and the other bound
 * flag is handed to the CRM insert. addValues turns each record field into a query column by its
 * kind, and records on the CRM source, in workspaces that turn it on, are saved through
 * CrmRecordSave.
 */
#include "documents/form/FormRecordWriter.h"

#include "documents/customer/CrmRecordSave.h"
#include "documents/customer/CrmService.h"
#include "documents/customer/CustomerWorkspaces.h"
#include "documents/form/FormContext.h"
#include "documents/form/FormRecord.h"
#include "documents/form/FormView.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/script/api/ScriptEngine.h"
#include "runtime/EventLog.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"

#include <QBuffer>
#include <QDateTime>

namespace corvel {

namespace {

// Fields an insert or update never takes from the record.
bool excludedColumn(const QString& name)
{
    // The key and the audit columns are left out; an insert sets the audit columns itself.
    static const QSet<QString> excluded { QStringLiteral("Id"), QStringLiteral("RecId"),
        QStringLiteral("vx_Estado"), QStringLiteral("vx_Usuario_creacion"),
        QStringLiteral("vx_Fecha_creacion"), QStringLiteral("vx_Usuario_modificacion"),
        QStringLiteral("vx_Fecha_modificacion"), QStringLiteral("Rn_Create_User"),
        QStringLiteral("Rn_Create_Date"), QStringLiteral("Rn_Edit_User"), QStringLiteral("Rn_Edit_Date") };
    return excluded.contains(name);
}

} // namespace

FormRecordWriter::FormRecordWriter(FormContext& context)
    : m_context(context)
    , m_record(context.record)
{
}

void FormRecordWriter::bindScript(script::ScriptEngine& engine)
{
    // These flags are bound by address, so the script reads and writes the writer's own fields.
    engine.bindVariable(QStringLiteral("vxCancelarGrabacion"), &FScriptCancelarGrabacion);
    engine.bindVariable(QStringLiteral("vxGrabarConServicioPivotal"), &FGrabarConServicioPivotal);
    // The script function takes one field name and adds it to the fields checked before a save; it
    // returns an empty value.
    engine.registerFunction(
        QStringLiteral("vxAgregarCampoObligatorio"), 1, true, [this](script::CallArgs& a) {
            addMandatory(a.string(0));
            return script::Value();
        });
}

QStringList FormRecordWriter::emptyMandatory() const
{
    QStringList empty;
    for (const QString& name : FListaCamposObligatorios) {
        if (isEmpty(m_record.record().fieldByName(name)))
            empty << name;
    }
    return empty;
}

// A number holding 0 counts as empty, so an integer field set to 0 fails a mandatory check; a Bool
// is never empty, and a NULL or invalid date is.
bool FormRecordWriter::isEmpty(const MemField& campo)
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
    // This is reached only for a kind the switch does not list.
    return true;
}

void FormRecordWriter::addValues(TvxQuery& query) const
{
    MemTable& record = m_record.record();
    const int row = record.currentRow();
    // With no current row, no columns are added.
    if (row < 0)
        return;
    // Field 0, the key field and any column that could not be loaded are left out, so an update
    // never rewrites them.
    for (int i = 1; i < record.fieldCount(); ++i) {
        const FieldDef& def = record.fieldDef(i);
        if (excludedColumn(def.name) || def.name == m_record.keyField()
            || m_record.unloaded().contains(def.name))
            continue;
        MemField campo = record.field(i);
        switch (def.kind) {
        case FieldKind::Int32:
        case FieldKind::Int64:
            query.AddField(def.name, campo.asInteger());
            break;
        case FieldKind::Double:
            query.AddField(def.name, campo.asFloat());
            break;
        case FieldKind::Date:
            // in the date's own form: a date-time would rewrite what the save did not touch
            query.AddField(def.name, campo.asDateTime().date());
            break;
        case FieldKind::Time:
        case FieldKind::DateTime:
            // Time and DateTime fields go in as full date-times.
            query.AddField(def.name, campo.asDateTime());
            break;
        case FieldKind::Bool:
            // A Bool goes in as 1 or 0.
            query.AddField(def.name, campo.asBoolean() ? 1 : 0);
            break;
        case FieldKind::Text:
        case FieldKind::Memo:
            query.AddField(def.name, campo.asString());
            break;
        case FieldKind::Blob: {
            QBuffer content;
            content.setData(campo.asBytes());
            content.open(QIODevice::ReadOnly);
            query.AddField(def.name, &content);
            break;
        }
        }
    }
}

bool FormRecordWriter::crmRecord(bool inserting) const
{
    // The CRM path applies only to records on the CustomerWorkspaces::CrmSource connection, and
    // only when the workspace turns it on for this operation; insert and modify are checked
    // separately.
    if (m_record.connection() != CustomerWorkspaces::CrmSource)
        return false;
    return inserting ? CustomerWorkspaces::crmOnInsert(PControl.NombreEspacioTrabajo)
                     : CustomerWorkspaces::crmOnModify(PControl.NombreEspacioTrabajo);
}

bool FormRecordWriter::AgregarRegistro()
{
    const QString tabla = m_record.recordTableName();
    const int connection = m_record.connection();
    if (crmRecord(true)) {
        CrmRecordSave crm(tabla, TvxQuery::ObtenerParametrosConexion(connection), m_record.keyField());
        CrmService service;
        // The insert takes the bound flag and a callback that fills the query with the record's
        // values; an Id of 0 means it failed, which is logged and returns false.
        const qint64 id
            = crm.insert(FGrabarConServicioPivotal, service, [this](TvxQuery& q) { addValues(q); });
        if (id == 0) {
            EscribirLog(QStringLiteral("Error: No se ha podido crear el registro"), true);
            return false;
        }
        // The new key is written into the record as well as its Id.
        m_record.setInsertedId(id);
        return true;
    }
    TvxQuery q;
    q.setParametrosConexion(TvxQuery::ObtenerParametrosConexion(connection));
    q.setTableName(tabla);
    // The audit columns are set here, and excludedColumn stops addValues from setting them again.
    q.AddField(QStringLiteral("vx_Estado"), 1);
    q.AddField(QStringLiteral("vx_Usuario_creacion"), PControl.IdUsuario);
    q.AddField(QStringLiteral("vx_Fecha_creacion"), QDateTime::currentDateTime());
    q.AddField(QStringLiteral("vx_Usuario_modificacion"), PControl.IdUsuario);
    q.AddField(QStringLiteral("vx_Fecha_modificacion"), QDateTime::currentDateTime());
    addValues(q);
    q.Insert();
    // The key the insert produced becomes the record's Id and is written into its key field.
    m_record.setInsertedId(q.LlaveInsertada());
    return true;
}

bool FormRecordWriter::ModificarRegistro()
{
    const QString tabla = m_record.recordTableName();
    const QString key = m_record.keyField();
    TvxQuery q;
    q.setParametrosConexion(TvxQuery::ObtenerParametrosConexion(m_record.connection()));
    q.setTableName(tabla);
    if (crmRecord(false)) {
        // A CRM update adds its edit columns and a log line, then takes the same values and filter
        // as a plain update.
        CrmRecordSave(tabla, q.ParametrosConexion(), key).addEditColumns(q);
        EscribirLog(QStringLiteral("MODIFICAR REGISTRO PIVOTAL: IdUsuario[%1] Tabla[%2] IdPivotal[%3]")
                        .arg(PControl.IdUsuario)
                        .arg(tabla)
                        .arg(m_record.recordId()),
            true);
    }
    addValues(q);
    // The filter uses the key field, or "Id" when there is none; an update that changes no rows
    // returns false.
    q.AddFilter(key.isEmpty() ? QStringLiteral("Id") : key, m_record.recordId());
    return q.Update() != 0;
}

FormRecordWriter::SaveResult FormRecordWriter::GrabarRegistro()
{
    // A pending edit is posted first, so the values typed in are in the record before the events
    // and checks run.
    if (m_context.table().state() == TableState::Edit || m_context.table().state() == TableState::Insert)
        m_context.table().post();
    // The cancel flag is cleared on each save, so a cancel from an earlier save does not carry
    // over.
    setCancelled(false);
    m_context.runEvent(QStringLiteral("Formulario"), QStringLiteral("AntesDeGrabar"));
    // The event runs first so the script can fill fields or add mandatory ones; missing fields are
    // reported ahead of a cancel.
    if (FaltanCamposObligatorios(true))
        return SaveResult::MissingFields;
    if (cancelled())
        return SaveResult::Cancelled;
    if (m_record.recordId() != 0) {
        // If no row was updated, this raises and the changes are not saved; ModificarRegistro runs
        // only after a successful update.
        if (!ModificarRegistro())
            throw CorvelError(QStringLiteral("No existe el registro %1 de %2: no se grabaron los cambios")
                                  .arg(m_record.recordId())
                                  .arg(m_record.recordTableName()));
        m_context.runEvent(QStringLiteral("Formulario"), QStringLiteral("ModificarRegistro"));
    } else if (!AgregarRegistro()) {
        if (m_context.view)
            m_context.view->showMessage(
                QStringLiteral("Error: No se ha podido crear el registro, intente nuevamente."));
        return SaveResult::Failed;
    }
    // This runs after both an insert and an update.
    m_context.runEvent(QStringLiteral("Formulario"), QStringLiteral("DespuesDeGrabar"));
    return SaveResult::Saved;
}

bool FormRecordWriter::FaltanCamposObligatorios(bool showMessage_)
{
    const QStringList empty = emptyMandatory();
    // The message lists every empty field, for example "Falta ingresar valor a los campos
    // obligatorios: Nombre, Email".
    if (!empty.isEmpty() && showMessage_)
        m_context.showMessage(QStringLiteral("Falta ingresar valor a los campos obligatorios: %1")
                                  .arg(empty.join(QStringLiteral(", "))));
    // The result is the same whether or not the message was shown.
    return !empty.isEmpty();
}

} // namespace corvel
