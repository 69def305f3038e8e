/*
 * Loads a form's definition and the record it edits into a single MemTable shared with the rest of
 * the form. readDefinition reads the definition row through FQuery and builds the record's fields
 * from a table definition. For a "formulario" row, that definition comes from the records' table
 * the row names; for any other table, it comes from the row's own Parametros, either as XML or as
 * text. open then fills one row from the records' table or starts a new row, copying in values
 * from the record published before. The destructor clears that publication, held through the weak
 * ConjuntoDeDatosAnterior, when it points at this record's table.
 */
#include "documents/form/FormRecord.h"

#include "documents/definitions/TableDefinitionReader.h"
#include "documents/form/RecordCopy.h"
#include "platform/data/MemTable.h"
#include "runtime/PControl.h"
#include "runtime/TOParser.h"
#include "runtime/TableText.h"
#include "runtime/TvxQuery.h"

namespace corvel {

namespace {

bool quendaWorkspace()
{
    return PControl.NombreEspacioTrabajo.toUpper() == QLatin1String("QUENDA-CHILE");
}

} // namespace

FormRecord::FormRecord()
    : FQuery(std::make_unique<TvxQuery>())
    , m_recordTable(std::make_shared<MemTable>())
{
    // FQuery always uses the parameters of connection 1, so engine() reports that connection's SQL
    // flavour.
    FQuery->setParametrosConexion(TvxQuery::ObtenerParametrosConexion(1));
}

FormRecord::~FormRecord()
{
    // A publication of this record must not outlive it.
    if (PControl.ConjuntoDeDatosAnterior.lock() == m_recordTable)
        PControl.ConjuntoDeDatosAnterior.reset();
}

void FormRecord::setTabla(const QString& tabla)
{
    FTabla = tabla;
    // For any other table, the layout column is reset to "Formulario". For "formulario"
    // FNombreCampo is left as it is, and layoutColumn ignores it there.
    if (tabla != QLatin1String("formulario"))
        FNombreCampo = QStringLiteral("Formulario");
}

QString FormRecord::layoutColumn() const
{
    if (FTabla == QLatin1String("formulario"))
        return QStringLiteral("Datos_layout");
    // For example, table "formulario" gives "Datos_layout", and another table with an empty
    // FNombreCampo gives "Formulario".
    return FNombreCampo.isEmpty() ? QStringLiteral("Formulario") : FNombreCampo;
}

QString FormRecord::engine() const
{
    return FQuery->TipoBaseDatos();
}

void FormRecord::setInsertedId(qint64 id)
{
    FIdRegistro = id;
    // The row is put in edit so the key lands in it; if there is no key field, or the table lacks
    // it, only FIdRegistro changes.
    m_recordTable->edit();
    if (!FCampoClave.isEmpty() && m_recordTable->hasField(FCampoClave))
        m_recordTable->fieldByName(FCampoClave).setAsInteger(FIdRegistro);
}

std::optional<QString> FormRecord::readDefinition(qint64 id, const std::function<void()>& scriptRead)
{
    FQuery->Close();
    FQuery->EstablecerConexion(1);
    FQuery->setTableName(FTabla);
    FQuery->AddFilter(QStringLiteral("Id"), id);
    FQuery->Open();
    // With no such row, the script is cleared so a previous load's script does not stay;
    // everything else is kept.
    if (FQuery->Eof()) {
        FCodigoScript.clear();
        return std::nullopt;
    }
    const auto text = [&](const char* campo) {
        const QString name = QString::fromLatin1(campo);
        const MemTable* rows = FQuery->DataSet();
        // A column the row lacks reads as empty instead of raising, so tables without a script or
        // parameters column still load.
        return rows && rows->hasField(name) ? FQuery->FieldByName(name).asString() : QString();
    };
    FCodigoScript = text("Codigo_script");
    // The callback runs as soon as the script is known, before any table definition is read.
    if (scriptRead)
        scriptRead();
    // For a form row, the panel is shown and the fields come from the definition of the table the
    // row links to.
    if (FTabla == QLatin1String("formulario")) {
        m_panelVisible = true;
        const QString layout = text("Datos_layout");
        FNombreFormulario = text("Nombre");
        FIdTabla = text("Id_tabla").toLongLong();
        readTable(FIdTabla);
        return layout;
    }
    // For any other table, the layout comes from the configured column and records use connection
    // 1. An XML Parametros text rebuilds the fields from its definition, other non-empty text is
    // loaded as a table text, and empty parameters leave the fields as they were.
    const QString layout = text(FNombreCampo.isEmpty() ? "Formulario" : FNombreCampo.toLatin1().constData());
    FConexionRegistros = 1;
    const QString parameters = text("Parametros");
    if (TableDefinitionReader::isXmlDocument(parameters)) {
        m_tableData = parameters;
        m_definition = TableDefinitionReader::read(parameters);
        CrearCamposDesdeDefinicion();
    } else if (!parameters.isEmpty()) {
        m_recordTable->close();
        m_recordTable->removeFields();
        CargarTablaDesdeTexto(parameters, *m_recordTable);
    }
    return layout;
}

void FormRecord::readTable(qint64 tableId)
{
    TvxQuery q;
    q.EstablecerConexion(1);
    q.setTableName(QStringLiteral("tabla"));
    q.AddFilter(QStringLiteral("Id"), tableId);
    q.Open();
    // If the table row is missing, the names, connection and fields all stay unchanged.
    if (q.Eof())
        return;
    FTablaRegistros = q.FieldByName(QStringLiteral("Nombre")).asString();
    FConexionRegistros = int(q.FieldByName(QStringLiteral("Id_origen_dato")).asInteger());
    m_tableData = q.FieldByName(QStringLiteral("Datos")).asString();
    m_definition = TableDefinitionReader::read(m_tableData);
    // The fields are rebuilt from the definition on every read, replacing any earlier ones.
    CrearCamposDesdeDefinicion();
}

void FormRecord::CrearCamposDesdeDefinicion()
{
    // The table is closed before its fields are removed and rebuilt.
    m_recordTable->close();
    m_recordTable->removeFields();
    m_definition.addFieldsTo(*m_recordTable);
}

qint64 FormRecord::open()
{
    qint64 lost = 0;
    // The Id comes from the "IdRegistro" variable; the variables are then reduced to that single
    // entry, for example "IdRegistro=42".
    FIdRegistro = TOParser(PControl.Variables).Value(QStringLiteral("IdRegistro")).toLongLong();
    PControl.Variables = QStringLiteral("IdRegistro=%1").arg(FIdRegistro);
    m_notLoaded.clear();
    m_recordTable->open();
    // This single appended row is the row the form edits; it is posted and put back in edit
    // further down, so later changes go into it.
    m_recordTable->append();
    // A load is attempted only when both the records' table and its connection are known;
    // otherwise the row stays empty and FTipoDeRegistro keeps its value.
    if (!FTablaRegistros.isEmpty() && FConexionRegistros != 0) {
        FCampoClave = m_definition.keyField();
        if (FIdRegistro != 0) {
            TvxQuery q;
            q.EstablecerConexion(FConexionRegistros);
            // For example, prefix "p_", table "Cliente", key "Id_cliente" and Id 42 give "select *
            // from p_Cliente where Id_cliente=42".
            q.setSQL(QStringLiteral("select * from %1%2 where %3=%4")
                         .arg(q.PrefijoTablas(), FTablaRegistros, FCampoClave)
                         .arg(FIdRegistro));
            // In one named workspace, a campaign record's Id is kept in
            // PControl.IdCampanaMarketing; assignFromPrevious later hands it to new records.
            if (quendaWorkspace() && FCampoClave == QLatin1String("Marketing_Campaign_Id"))
                PControl.IdCampanaMarketing = int(FIdRegistro);
            q.Open();
            if (!q.Eof() && q.DataSet()) {
                // Columns that could not be copied are collected in m_notLoaded, so a later update
                // leaves them alone.
                RecordCopy::CopiarRegistro(*q.DataSet(), *m_recordTable, m_notLoaded);
                // FTipoDeRegistro is 2 after a record was loaded and 1 for a new one.
                FTipoDeRegistro = 2;
            } else {
                // A record that is not there opens as a new one, never as one a save updates.
                lost = FIdRegistro;
                FIdRegistro = 0;
                FTipoDeRegistro = 1;
                PControl.Variables = QStringLiteral("IdRegistro=0");
            }
        } else {
            FTipoDeRegistro = 1;
        }
    }
    m_recordTable->post();
    m_recordTable->edit();
    // Only a new record takes values from the previously published one.
    if (FIdRegistro == 0)
        assignFromPrevious();
    const int row = m_recordTable->currentRow();
    // NULL Text and Memo values become empty strings, while other kinds stay NULL; the loop starts
    // at field 1, so field 0 is never touched.
    for (int i = 1; i < m_recordTable->fieldCount(); ++i) {
        const FieldKind kind = m_recordTable->fieldDef(i).kind;
        if (row >= 0 && m_recordTable->isNull(row, i) && (kind == FieldKind::Text || kind == FieldKind::Memo))
            m_recordTable->setValue(row, i, QString());
    }
    return lost;
}

void FormRecord::assignFromPrevious()
{
    const std::shared_ptr<MemTable> previous = PControl.ConjuntoDeDatosAnterior.lock();
    // Nothing is copied when no record is published, when the published record is this one, or
    // when the definition has no assignments.
    if (!previous || previous == m_recordTable || m_definition.assignments.isEmpty())
        return;
    // Only the assignments whose source is the previously published table's name are used.
    for (const FieldAssignment& a : m_definition.assignmentsFrom(PControl.NombreDeTablaAnterior)) {
        if (!m_recordTable->hasField(a.targetField))
            continue;
        QString value;
        // In the named workspace, the campaign field takes the kept campaign Id; elsewhere, a
        // source field the previous record lacks is skipped rather than blanked.
        if (quendaWorkspace() && a.targetField == QLatin1String("Marketing_Campaign_Id"))
            value = QString::number(PControl.IdCampanaMarketing);
        else if (previous->hasField(a.sourceField))
            value = previous->fieldByName(a.sourceField).asString();
        else
            continue;
        // Values cross over as text, and each target field converts them to its own kind.
        m_recordTable->fieldByName(a.targetField).setAsString(value);
    }
}

// Reads the form's name and table Id. If the table row exists, the name becomes "xx_" plus the
// table's name, so "Cliente" gives "xx_Cliente". If the form row is missing, FIdTabla keeps its
// earlier value for that lookup.
void FormRecord::readNames(qint64 id)
{
    TvxQuery q;
    q.EstablecerConexion(1);
    q.setTableName(FTabla);
    q.AddFilter(QStringLiteral("Id"), id);
    q.Open();
    if (!q.Eof()) {
        FNombreFormulario = q.FieldByName(QStringLiteral("Nombre")).asString();
        FIdTabla = q.FieldByName(QStringLiteral("Id_tabla")).asInteger();
    }
    TvxQuery t;
    t.EstablecerConexion(1);
    t.setTableName(QStringLiteral("tabla"));
    t.AddFilter(QStringLiteral("Id"), FIdTabla);
    t.Open();
    if (!t.Eof())
        FNombreFormulario = QStringLiteral("xx_%1").arg(t.FieldByName(QStringLiteral("Nombre")).asString());
}

} // namespace corvel
