/*
 * Holds the reference detail of one field and converts it to and from its stored text through
 * FieldReferenceDetail, keeping the XML or older form it was read in. The constructor fills the
 * table choices from the definitions database. Load, ChooseList and Transfer, in that order, bring
 * a CRM choice list into the option list. Load gets the list names, ChooseList gets the chosen
 * list's options, and Transfer merges them. The CRM queries go through a SqlQueryBackend with
 * bound parameters.
 */
#include "documents/editors/ReferenceEditor.h"

#include "documents/definitions/FieldReferenceDetail.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "runtime/CorvelConfig.h"
#include "runtime/SqlQueryBackend.h"
#include "runtime/TvxQuery.h"

namespace corvel {

namespace {

// Runs `sql` with bound `params` on the CRM database and hands each row to `row`.
void queryCrm(const QString& sql, const SqlParams& params, const std::function<void(MemTable&)>& row)
{
    // The CRM connection is used only to learn the engine type and the connection string. The
    // query itself runs on a SqlQueryBackend so that `params` are bound rather than pasted into
    // the SQL.
    TvxQuery connection;
    connection.setParametrosConexion(ReferenceEditor::crmParameters());
    // HTTP connections and connections with no type are refused before any statement is sent.
    if (connection.TipoConexion() == QLatin1String("HTTP") || connection.TipoConexion().isEmpty())
        throw CorvelError(QStringLiteral("La base de datos del CRM debe ser una conexion directa"));
    SqlQueryBackend backend(connection.TipoConexion());
    backend.setConnectionString(connection.ConnectionString());
    backend.open(BoundStatement { sql, params });
    MemTable& rows = *backend.dataSet();
    // Every callback receives the same MemTable, positioned on the current row, so values must be
    // copied out rather than the reference kept.
    for (rows.first(); !rows.eof(); rows.next())
        row(rows);
    backend.close();
}

} // namespace

ReferenceEditor::ReferenceEditor(DefinitionRow source)
{
    TvxQuery q;
    q.setParametrosConexion(source.central());
    q.setTableName(QStringLiteral("tabla"));
    q.AddField(QStringLiteral("Id"));
    q.AddField(QStringLiteral("Nombre"));
    q.AddFilter(QStringLiteral("vx_Estado"), 1);
    for (q.Open(); !q.Eof(); q.Next())
        m_tables << q.FieldByName(QStringLiteral("Nombre")).asString();
    // Sorting happens before the empty entry is prepended, so "no table" always stays first.
    m_tables.sort();
    m_tables.prepend(QString());
}

void ReferenceEditor::setDatos(const QString& detail, bool xmlWhenEmpty)
{
    // An empty detail has no form of its own, so `xmlWhenEmpty` decides whether it is written back
    // as XML.
    FEnModoXML = FieldReferenceDetail::isXml(detail) || (detail.isEmpty() && xmlWhenEmpty);
    // The current TipoReferencia tells how to read an older detail. The parsed kind then replaces
    // it, so an XML detail can change it.
    const FieldReference ref = FieldReferenceDetail::read(detail, TipoReferencia);
    TipoReferencia = ref.type;
    Tabla = ref.tabla();
    options = ref.options;
}

QString ReferenceEditor::Datos() const
{
    FieldReference ref;
    ref.type = TipoReferencia;
    // Only the part that matches the kind is written. A table kind keeps Tabla and drops the
    // options, a list keeps the options, and any other kind writes neither.
    if (ref.isTable())
        ref.tables << Tabla;
    else if (ref.isList())
        ref.options = options;
    return FieldReferenceDetail::write(ref, FEnModoXML);
}

void ReferenceEditor::Eliminar(int row)
{
    // Negative or too-large rows are ignored without error.
    if (row >= 0 && row < options.size())
        options.removeAt(row);
}

QString ReferenceEditor::crmParameters()
{
    const QString p = CorvelConfig::value(QStringLiteral("crm/parametros_conexion"));
    // A value of only spaces counts as missing, but when the value is valid it is returned
    // untrimmed.
    if (p.trimmed().isEmpty())
        throw CorvelError(QStringLiteral(
            "No esta configurada la base de datos del CRM ([crm] parametros_conexion en corvel.ini)"));
    return p;
}

void ReferenceEditor::Load()
{
    QStringList names;
    queryCrm(QStringLiteral("select Rn_descriptor from User_choice_names order by Rn_descriptor"), {},
        [&](MemTable& f) { names << f.fieldByName(QStringLiteral("Rn_descriptor")).asString(); });
    // The names are assigned only after the query completes, so a failed query keeps the names
    // shown before.
    m_crmLists = names;
}

void ReferenceEditor::ChooseList(const QString& name)
{
    QList<ReferenceOption> readOptions;
    queryCrm(QStringLiteral("select Ordinal,Rn_descriptor from User_choice_choices\n"
                            "where User_choice_names_id=\n"
                            "(\n"
                            "   select User_choice_names_id\n"
                            "   from User_choice_names\n"
                            "   where Rn_descriptor=?\n"
                            ")\n"
                            "order by Ordinal"),
        { SqlValue::text(name) }, [&](MemTable& f) {
            readOptions.append({ int(f.fieldByName(QStringLiteral("Ordinal")).asInteger()),
                f.fieldByName(QStringLiteral("Rn_descriptor")).asString() });
        });
    // As with Load, a failure keeps the options shown before.
    m_crmOptions = readOptions;
}

int ReferenceEditor::Transfer()
{
    int added = 0;
    for (const ReferenceOption& o : std::as_const(m_crmOptions)) {
        // Matching uses ReferenceOption equality. For example, with (1,"A") already present and
        // CRM options (1,"A") and (2,"B"), only (2,"B") is added and 1 is returned.
        if (options.contains(o))
            continue;
        options << o;
        ++added;
    }
    return added;
}

} // namespace corvel
