/*
 * Keeps one table definition as editable rows: a list of field rows, two description expressions
 * and a list of assignment rows, loaded from and saved to a DefinitionRow. The constructor fills
 * the assignment list with every field of every registered table's XML definition.
 * CargarDefinicion then empties their destinations, drops the unregistered rows left from a
 * previous load and sets destinations from the document, so loads can repeat. setTabla picks the
 * detail column that setActualId reads, and ObtenerDefinicion rebuilds the document from the rows
 * for Grabar to write back.
 */
#include "documents/editors/TableDefinitionEditor.h"

#include "documents/definitions/FieldReferenceDetail.h"
#include "documents/definitions/TableDefinitionReader.h"
#include "documents/definitions/TableDefinitionWriter.h"
#include "documents/editors/PhysicalColumns.h"
#include "platform/core/CorvelError.h"
#include "runtime/TableText.h"
#include "runtime/TvxQuery.h"

#include <algorithm>

namespace corvel {

namespace {

// The record-id column: a loaded XML definition's field of this name stays out of the grid, and
// synchronising skips it ignoring case.
const QString kRecId = QStringLiteral("RecId");

FieldKind kindOfTypeName(const QString& type)
{
    // The kind is derived from the type name through FieldDefinition, and a name it does not know
    // falls back to Text.
    FieldDefinition f;
    f.type = type;
    return f.kind().value_or(FieldKind::Text);
}

} // namespace

TableDefinitionEditor::TableDefinitionEditor(DefinitionRow source)
    : m_source(std::move(source))
{
    CargarCamposOrigen();
}

void TableDefinitionEditor::CargarCamposOrigen()
{
    // Every row of `tabla` on the central connection is read, ordered by name, so the assignment
    // list is grouped by table in name order.
    TvxQuery q;
    q.setParametrosConexion(m_source.central());
    q.setTableName(QStringLiteral("tabla"));
    q.AddField(QStringLiteral("Id"));
    q.AddField(QStringLiteral("Nombre"));
    q.AddField(QStringLiteral("Datos"));
    q.AddOrderBy(QStringLiteral("Nombre"));
    for (q.Open(); !q.Eof(); q.Next()) {
        const QString data = q.FieldByName(QStringLiteral("Datos")).asString();
        // Rows without an XML declaration, such as older parameter lists or empty text, contribute
        // no fields.
        if (!data.contains(QLatin1String("<?xml")))
            continue;
        TableDefinition def;
        try {
            def = TableDefinitionReader::read(data);
        } catch (const CorvelError&) {
            continue; // a damaged definition offers no fields
        }
        const QString tabla = q.FieldByName(QStringLiteral("Nombre")).asString();
        for (const FieldDefinition& f : std::as_const(def.fields))
            m_assignments.append({ tabla, f.name, QString(), true });
    }
}

void TableDefinitionEditor::setTabla(const QString& tabla)
{
    // This must run before setActualId, since the column chosen here is the one it reads; until
    // then FCampoDetalle stays "Detalle".
    FTabla = tabla;
    FCampoDetalle = tabla == QLatin1String("tabla") ? QStringLiteral("Datos") : QStringLiteral("Parametros");
}

void TableDefinitionEditor::setActualId(int id)
{
    FActualId = id;
    if (id == 0) {
        CargarDefinicion(QString());
        return;
    }
    // The name and connection id are read only for `tabla` rows; otherwise, and for id 0, they
    // keep their earlier values.
    CargarDefinicion(m_source.read(FTabla, FCampoDetalle, id));
    if (FTabla == QLatin1String("tabla")) {
        FNombreTabla = m_source.read(FTabla, QStringLiteral("Nombre"), id);
        FIdConexion = m_source.read(FTabla, QStringLiteral("Id_origen_dato"), id).toInt();
    }
}

void TableDefinitionEditor::CargarDefinicion(const QString& text)
{
    // Registered rows are kept but emptied, and rows an earlier load added for unregistered
    // sources are removed, so each load starts from the constructor's list.
    m_fields.clear();
    for (TableEditorAssignment& a : m_assignments)
        a.Campo_destino.clear();
    m_assignments.erase(std::remove_if(m_assignments.begin(), m_assignments.end(),
                            [](const TableEditorAssignment& a) { return !a.registered; }),
        m_assignments.end());
    // Any text without "<?xml", empty text included, is read as a parameter list; those rows carry
    // no key, required flag, format or reference, and Edit1 and Edit2 keep their previous text.
    FEnModoXML = text.contains(QLatin1String("<?xml"));
    if (!FEnModoXML) {
        for (const FieldDefinition& f : TableDefinitionReader::fromParameterList(text).fields) {
            TableEditorField row;
            row.Nombre = f.name;
            row.Tipo = f.type;
            row.Largo = f.length;
            row.Descripcion = f.description;
            row.Id_tipo = kindOfTypeName(f.type);
            m_fields << row;
        }
        return;
    }
    // Damaged XML raises CorvelError here, after the grids were already emptied.
    const TableDefinition def = TableDefinitionReader::read(text);
    Edit1 = def.descriptionExpression;
    Edit2 = def.longDescriptionExpression;
    for (const FieldDefinition& f : def.fields) {
        if (f.name == kRecId)
            continue;
        TableEditorField row;
        row.Nombre = f.name;
        row.Tipo = f.type;
        row.Largo = f.length;
        row.Formato = f.format;
        row.Descripcion = f.description;
        row.Clave = f.isKey;
        row.Obligatorio = f.required;
        row.Id_tipo = kindOfTypeName(f.type);
        row.Id_tipo_referencia = f.reference.type;
        row.Tipo_referencia = TableEditorField::referenceWord(f.reference.type);
        row.Detalle_referencia = FieldReferenceDetail::writeXml(f.reference);
        m_fields << row;
    }
    for (const FieldAssignment& a : def.assignments) {
        // An assignment is matched to a registered source by exact table and field. For example,
        // clientes.Nombre -> Cliente fills that registered row; if clientes.Nombre is unknown, a
        // new row marked unregistered keeps it so a save writes it back.
        auto it
            = std::find_if(m_assignments.begin(), m_assignments.end(), [&](const TableEditorAssignment& r) {
                  return r.registered && r.Tabla_origen == a.sourceTable && r.Campo_origen == a.sourceField;
              });
        if (it != m_assignments.end())
            it->Campo_destino = a.targetField;
        else
            m_assignments.append({ a.sourceTable, a.sourceField, a.targetField, false });
    }
}

QString TableDefinitionEditor::ObtenerDefinicion() const
{
    TableDefinition def;
    def.name = FTabla;
    def.descriptionExpression = Edit1.trimmed();
    def.longDescriptionExpression = Edit2.trimmed();
    for (const TableEditorField& row : m_fields) {
        FieldDefinition f;
        f.name = row.Nombre;
        f.type = row.Tipo;
        f.length = row.Largo;
        f.format = row.Formato;
        f.description = row.Descripcion;
        f.isKey = row.Clave;
        f.required = row.Obligatorio;
        // The reference is rebuilt from the detail text and the kind number; the Tipo_referencia
        // word is not saved.
        f.reference = FieldReferenceDetail::toReference(row.Detalle_referencia, row.Id_tipo_referencia);
        def.fields << f;
    }
    // Only rows with a destination are written, so registered rows left empty do not appear in the
    // document.
    for (const TableEditorAssignment& a : m_assignments) {
        if (!a.Campo_destino.isEmpty())
            def.assignments.append({ a.Tabla_origen, a.Campo_origen, a.Campo_destino });
    }
    return TableDefinitionWriter::write(def);
}

void TableDefinitionEditor::Grabar() const
{
    m_source.write(FTabla, FCampoDetalle, FActualId, ObtenerDefinicion(), DefinitionRow::Audit::Modification);
}

int TableDefinitionEditor::Agregar()
{
    TableEditorField row;
    // A new row keeps the struct's default type "texto" and gets length 30; the result is its
    // index, e.g. 3 when three rows existed before.
    row.Largo = 30;
    m_fields << row;
    return int(m_fields.size()) - 1;
}

void TableDefinitionEditor::Eliminar(int row)
{
    // An out-of-range row, -1 included, is ignored.
    if (row >= 0 && row < m_fields.size())
        m_fields.removeAt(row);
}

QStringList TableDefinitionEditor::TargetFields() const
{
    QStringList names;
    for (const TableEditorField& row : m_fields)
        names << row.Nombre;
    // The list is sorted before the empty entry is prepended, so the empty choice stays first;
    // duplicate names are kept.
    names.sort();
    names.prepend(QString());
    return names;
}

void TableDefinitionEditor::setReferenceType(int row, int type)
{
    if (row < 0 || row >= m_fields.size())
        return;
    m_fields[row].Id_tipo_referencia = type;
    m_fields[row].Tipo_referencia = TableEditorField::referenceWord(type);
}

int TableDefinitionEditor::SincronizarCampos()
{
    // Only a `tabla` row loaded by setActualId with a connection id and a name can pass this
    // check.
    if (FNombreTabla.isEmpty() || FIdConexion == 0)
        throw CorvelError(QStringLiteral("Solo la definicion de una tabla registrada se puede sincronizar"));
    const QString parameters = TvxQuery::ObtenerParametrosConexion(FIdConexion);
    TvxQuery source;
    source.setParametrosConexion(parameters);
    int added = 0;
    // The physical table is the connection's table prefix followed by the definition's name.
    for (const PhysicalColumn& c : PhysicalColumns::read(parameters, source.PrefijoTablas() + FNombreTabla)) {
        if (c.name.compare(kRecId, Qt::CaseInsensitive) == 0)
            continue;
        // Names compare ignoring case, so an existing "nombre" blocks a column "NOMBRE".
        const bool exists = std::any_of(m_fields.cbegin(), m_fields.cend(),
            [&](const TableEditorField& r) { return r.Nombre.compare(c.name, Qt::CaseInsensitive) == 0; });
        if (exists)
            continue;
        TableEditorField row;
        row.Nombre = c.name;
        row.Id_tipo = c.kind;
        row.Tipo = NombreTipoCampo(c.kind);
        row.Largo = c.length;
        // New rows go at the end in the order the columns were read, and the count returned covers
        // only these.
        m_fields << row;
        ++added;
    }
    return added;
}

} // namespace corvel
