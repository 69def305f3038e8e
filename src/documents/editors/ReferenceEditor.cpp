#include "documents/editors/ReferenceEditor.h"

#include "documents/definitions/FieldReferenceDetail.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "runtime/CorvelConfig.h"
#include "runtime/SqlQueryBackend.h"
#include "runtime/TvxQuery.h"

namespace corvel {

namespace {

// Runs `sql` with bound `params` on the CRM database and hands each row to `fila`.
void consultarCrm(const QString& sql, const SqlParams& params, const std::function<void(MemTable&)>& fila)
{
    TvxQuery conexion;
    conexion.setParametrosConexion(ReferenceEditor::parametrosCrm());
    if (conexion.TipoConexion() == QLatin1String("HTTP") || conexion.TipoConexion().isEmpty())
        throw CorvelError(QStringLiteral("La base de datos del CRM debe ser una conexion directa"));
    SqlQueryBackend backend(conexion.TipoConexion());
    backend.setConnectionString(conexion.ConnectionString());
    backend.open(BoundStatement { sql, params });
    MemTable& filas = *backend.dataSet();
    for (filas.first(); !filas.eof(); filas.next())
        fila(filas);
    backend.close();
}

} // namespace

ReferenceEditor::ReferenceEditor(DefinitionRow origen)
{
    TvxQuery q;
    q.setParametrosConexion(origen.central());
    q.setTableName(QStringLiteral("tabla"));
    q.AddField(QStringLiteral("Id"));
    q.AddField(QStringLiteral("Nombre"));
    q.AddFilter(QStringLiteral("vx_Estado"), 1);
    for (q.Open(); !q.Eof(); q.Next())
        m_tablas << q.FieldByName(QStringLiteral("Nombre")).asString();
    m_tablas.sort();
    m_tablas.prepend(QString());
}

void ReferenceEditor::setDatos(const QString& detalle, bool xmlSiVacio)
{
    FEnModoXML = FieldReferenceDetail::isXml(detalle) || (detalle.isEmpty() && xmlSiVacio);
    const FieldReference ref = FieldReferenceDetail::read(detalle, TipoReferencia);
    TipoReferencia = ref.tipo;
    Tabla = ref.tabla();
    opciones = ref.opciones;
}

QString ReferenceEditor::Datos() const
{
    FieldReference ref;
    ref.tipo = TipoReferencia;
    if (ref.isTable())
        ref.tablas << Tabla;
    else if (ref.isList())
        ref.opciones = opciones;
    return FieldReferenceDetail::write(ref, FEnModoXML);
}

void ReferenceEditor::Eliminar(int fila)
{
    if (fila >= 0 && fila < opciones.size())
        opciones.removeAt(fila);
}

QString ReferenceEditor::parametrosCrm()
{
    const QString p = CorvelConfig::value(QStringLiteral("crm/parametros_conexion"));
    if (p.trimmed().isEmpty())
        throw CorvelError(QStringLiteral(
            "No esta configurada la base de datos del CRM ([crm] parametros_conexion en corvel.ini)"));
    return p;
}

void ReferenceEditor::Cargar()
{
    QStringList nombres;
    consultarCrm(QStringLiteral("select Rn_descriptor from User_choice_names order by Rn_descriptor"), {},
        [&](MemTable& f) { nombres << f.fieldByName(QStringLiteral("Rn_descriptor")).asString(); });
    m_listasCrm = nombres;
}

void ReferenceEditor::ElegirLista(const QString& nombre)
{
    QList<ReferenceOption> leidas;
    consultarCrm(QStringLiteral("select Ordinal,Rn_descriptor from User_choice_choices\n"
                                "where User_choice_names_id=\n"
                                "(\n"
                                "   select User_choice_names_id\n"
                                "   from User_choice_names\n"
                                "   where Rn_descriptor=?\n"
                                ")\n"
                                "order by Ordinal"),
        { SqlValue::text(nombre) }, [&](MemTable& f) {
            leidas.append({ int(f.fieldByName(QStringLiteral("Ordinal")).asInteger()),
                f.fieldByName(QStringLiteral("Rn_descriptor")).asString() });
        });
    m_opcionesCrm = leidas;
}

int ReferenceEditor::Transferir()
{
    int agregadas = 0;
    for (const ReferenceOption& o : std::as_const(m_opcionesCrm)) {
        if (opciones.contains(o))
            continue;
        opciones << o;
        ++agregadas;
    }
    return agregadas;
}

} // namespace corvel
