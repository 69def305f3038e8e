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

const QString kRecId = QStringLiteral("RecId");

FieldKind kindOfTypeName(const QString& tipo)
{
    FieldDefinition f;
    f.tipo = tipo;
    return f.kind().value_or(FieldKind::Text);
}

} // namespace

TableDefinitionEditor::TableDefinitionEditor(DefinitionRow origen)
    : m_origen(std::move(origen))
{
    CargarCamposOrigen();
}

void TableDefinitionEditor::CargarCamposOrigen()
{
    TvxQuery q;
    q.setParametrosConexion(m_origen.central());
    q.setTableName(QStringLiteral("tabla"));
    q.AddField(QStringLiteral("Id"));
    q.AddField(QStringLiteral("Nombre"));
    q.AddField(QStringLiteral("Datos"));
    q.AddOrderBy(QStringLiteral("Nombre"));
    for (q.Open(); !q.Eof(); q.Next()) {
        const QString datos = q.FieldByName(QStringLiteral("Datos")).asString();
        if (!datos.contains(QLatin1String("<?xml")))
            continue;
        TableDefinition def;
        try {
            def = TableDefinitionReader::read(datos);
        } catch (const CorvelError&) {
            continue; // a damaged definition offers no fields
        }
        const QString tabla = q.FieldByName(QStringLiteral("Nombre")).asString();
        for (const FieldDefinition& f : std::as_const(def.campos))
            m_asignaciones.append({ tabla, f.nombre, QString(), true });
    }
}

void TableDefinitionEditor::setTabla(const QString& tabla)
{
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
    CargarDefinicion(m_origen.read(FTabla, FCampoDetalle, id));
    if (FTabla == QLatin1String("tabla")) {
        FNombreTabla = m_origen.read(FTabla, QStringLiteral("Nombre"), id);
        FIdConexion = m_origen.read(FTabla, QStringLiteral("Id_origen_dato"), id).toInt();
    }
}

void TableDefinitionEditor::CargarDefinicion(const QString& texto)
{
    m_campos.clear();
    for (TableEditorAssignment& a : m_asignaciones)
        a.Campo_destino.clear();
    m_asignaciones.erase(std::remove_if(m_asignaciones.begin(), m_asignaciones.end(),
                             [](const TableEditorAssignment& a) { return !a.registrada; }),
        m_asignaciones.end());
    FEnModoXML = texto.contains(QLatin1String("<?xml"));
    if (!FEnModoXML) {
        for (const FieldDefinition& f : TableDefinitionReader::fromParameterList(texto).campos) {
            TableEditorField row;
            row.Nombre = f.nombre;
            row.Tipo = f.tipo;
            row.Largo = f.largo;
            row.Descripcion = f.descripcion;
            row.Id_tipo = kindOfTypeName(f.tipo);
            m_campos << row;
        }
        return;
    }
    const TableDefinition def = TableDefinitionReader::read(texto);
    Edit1 = def.expresionDescriptiva;
    Edit2 = def.expresionDescriptivaLarga;
    for (const FieldDefinition& f : def.campos) {
        if (f.nombre == kRecId)
            continue;
        TableEditorField row;
        row.Nombre = f.nombre;
        row.Tipo = f.tipo;
        row.Largo = f.largo;
        row.Formato = f.formato;
        row.Descripcion = f.descripcion;
        row.Clave = f.esLlave;
        row.Obligatorio = f.obligatorio;
        row.Id_tipo = kindOfTypeName(f.tipo);
        row.Id_tipo_referencia = f.referencia.tipo;
        row.Tipo_referencia = TableEditorField::palabraReferencia(f.referencia.tipo);
        row.Detalle_referencia = FieldReferenceDetail::writeXml(f.referencia);
        m_campos << row;
    }
    for (const FieldAssignment& a : def.asignaciones) {
        auto it
            = std::find_if(m_asignaciones.begin(), m_asignaciones.end(), [&](const TableEditorAssignment& r) {
                  return r.registrada && r.Tabla_origen == a.tablaOrigen && r.Campo_origen == a.campoOrigen;
              });
        if (it != m_asignaciones.end())
            it->Campo_destino = a.campoDestino;
        else
            m_asignaciones.append({ a.tablaOrigen, a.campoOrigen, a.campoDestino, false });
    }
}

QString TableDefinitionEditor::ObtenerDefinicion() const
{
    TableDefinition def;
    def.nombre = FTabla;
    def.expresionDescriptiva = Edit1.trimmed();
    def.expresionDescriptivaLarga = Edit2.trimmed();
    for (const TableEditorField& row : m_campos) {
        FieldDefinition f;
        f.nombre = row.Nombre;
        f.tipo = row.Tipo;
        f.largo = row.Largo;
        f.formato = row.Formato;
        f.descripcion = row.Descripcion;
        f.esLlave = row.Clave;
        f.obligatorio = row.Obligatorio;
        f.referencia = FieldReferenceDetail::toReference(row.Detalle_referencia, row.Id_tipo_referencia);
        def.campos << f;
    }
    for (const TableEditorAssignment& a : m_asignaciones) {
        if (!a.Campo_destino.isEmpty())
            def.asignaciones.append({ a.Tabla_origen, a.Campo_origen, a.Campo_destino });
    }
    return TableDefinitionWriter::write(def);
}

void TableDefinitionEditor::Grabar() const
{
    m_origen.write(FTabla, FCampoDetalle, FActualId, ObtenerDefinicion(), DefinitionRow::Audit::Modification);
}

int TableDefinitionEditor::Agregar()
{
    TableEditorField row;
    row.Largo = 30;
    m_campos << row;
    return int(m_campos.size()) - 1;
}

void TableDefinitionEditor::Eliminar(int fila)
{
    if (fila >= 0 && fila < m_campos.size())
        m_campos.removeAt(fila);
}

QStringList TableDefinitionEditor::CamposDestino() const
{
    QStringList nombres;
    for (const TableEditorField& row : m_campos)
        nombres << row.Nombre;
    nombres.sort();
    nombres.prepend(QString());
    return nombres;
}

void TableDefinitionEditor::setTipoReferencia(int fila, int tipo)
{
    if (fila < 0 || fila >= m_campos.size())
        return;
    m_campos[fila].Id_tipo_referencia = tipo;
    m_campos[fila].Tipo_referencia = TableEditorField::palabraReferencia(tipo);
}

int TableDefinitionEditor::SincronizarCampos()
{
    if (FNombreTabla.isEmpty() || FIdConexion == 0)
        throw CorvelError(QStringLiteral("Solo la definicion de una tabla registrada se puede sincronizar"));
    const QString parametros = TvxQuery::ObtenerParametrosConexion(FIdConexion);
    TvxQuery origen;
    origen.setParametrosConexion(parametros);
    int agregados = 0;
    for (const PhysicalColumn& c : PhysicalColumns::leer(parametros, origen.PrefijoTablas() + FNombreTabla)) {
        if (c.nombre.compare(kRecId, Qt::CaseInsensitive) == 0)
            continue;
        const bool existe = std::any_of(m_campos.cbegin(), m_campos.cend(),
            [&](const TableEditorField& r) { return r.Nombre.compare(c.nombre, Qt::CaseInsensitive) == 0; });
        if (existe)
            continue;
        TableEditorField row;
        row.Nombre = c.nombre;
        row.Id_tipo = c.kind;
        row.Tipo = NombreTipoCampo(c.kind);
        row.Largo = c.largo;
        m_campos << row;
        ++agregados;
    }
    return agregados;
}

} // namespace corvel
