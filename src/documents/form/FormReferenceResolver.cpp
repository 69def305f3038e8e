#include "documents/form/FormReferenceResolver.h"

#include "documents/common/FormPickerList.h"
#include "documents/definitions/TableDefinitionReader.h"
#include "documents/form/FormPickers.h"
#include "documents/form/FormRecord.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "runtime/PControl.h"
#include "runtime/TOParser.h"
#include "runtime/TvxQuery.h"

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

FormReferenceResolver::FormReferenceResolver(const FormRecord& registro)
    : m_record(registro)
{
}

QString FormReferenceResolver::referencedTable(const QString& campo) const
{
    const FieldDefinition* definicion = m_record.definition().campo(campo);
    return definicion && definicion->referencia.isTable() ? definicion->referencia.tabla() : QString();
}

QString FormReferenceResolver::describe(TvxQuery& query, const QString& expresion)
{
    return TableDefinition::ExpresionDescriptiva(
        expresion, [&query](const QString& nombre) { return query.FieldByName(nombre).asString(); });
}

QString FormReferenceResolver::description(const QString& campo, qint64 valor, TvxQuery& query) const
{
    const QString tabla = referencedTable(campo);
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
    return describe(query, referida->definicion.expresionDescriptivaLarga);
}

std::optional<qint64> FormReferenceResolver::choose(const QString& campo, qint64 id, bool conSelector) const
{
    if (!m_record.record().hasField(campo))
        throw CorvelError(QStringLiteral("El formulario no tiene el campo %1").arg(campo));
    const QString tabla = referencedTable(campo);
    if (tabla.isEmpty())
        throw CorvelError(QStringLiteral("El campo %1 no hace referencia a una tabla").arg(campo));
    TvxQuery leer;
    const std::optional<TablaRegistrada> referida = tablaRegistrada(leer, tabla);
    if (!referida)
        throw CorvelError(QStringLiteral("La tabla %1 no está registrada").arg(tabla));
    if (!conSelector)
        return id;
    const qint64 conjunto = conjuntoDeSeleccion(referida->id);
    if (conjunto == 0)
        throw CorvelError(
            QStringLiteral("La tabla %1 no tiene un conjunto de datos para seleccionar").arg(tabla));
    return m_selectores ? m_selectores->seleccionarDeConjunto(conjunto) : std::nullopt;
}

std::optional<qint64> FormReferenceResolver::pickRecord(const QString& sentencia) const
{
    return m_selectores ? m_selectores->seleccionarRegistro(m_record.connection(), sentencia) : std::nullopt;
}

QString FormReferenceResolver::labelTable(const QString& campo) const
{
    QString tabla;
    // Extra data may name the table; else the field's reference does.
    const QString datos = TOParser(FTablaDatosAdicionales).Value(QStringLiteral("DRef_%1").arg(campo));
    if (!datos.isEmpty()) {
        QByteArray bytes = datos.toLatin1();
        bytes.replace('+', ' ');
        tabla = TOParser(QString::fromLatin1(QByteArray::fromPercentEncoding(bytes)))
                    .Value(QStringLiteral("NombreTabla"));
    }
    return tabla.isEmpty() ? referencedTable(campo) : tabla;
}

qint64 FormReferenceResolver::formOfTable(const QString& tabla) const
{
    TvxQuery leer;
    const std::optional<TablaRegistrada> registrada = tablaRegistrada(leer, tabla);
    if (!registrada)
        return 0;
    // The customer's activity table chooses its form by a kind this road does not carry: the
    // picker is offered as for any table.
    const QList<FormPickerList::Formulario> formularios
        = FormPickerList::leer(QStringLiteral("*"), registrada->id);
    if (formularios.size() == 1)
        return formularios.first().id;
    return m_selectores ? m_selectores->elegirFormulario(QStringLiteral("*"), registrada->id) : 0;
}

qint64 FormReferenceResolver::formOfDataSet(qint64 idConjunto, const MemTable* datos, int fila) const
{
    TvxQuery leer;
    leer.EstablecerConexion(1);
    leer.setTableName(QStringLiteral("conjunto_dato"));
    leer.AddFilter(QStringLiteral("Id"), idConjunto);
    leer.Open();
    if (leer.Eof())
        return 0;
    const qint64 idTabla = leer.FieldByName(QStringLiteral("Id_tabla")).asInteger();
    const QString lista = leer.DataSet()->hasField(QStringLiteral("Lista_formularios"))
        ? leer.FieldByName(QStringLiteral("Lista_formularios")).asString()
        : QString();
    if (idTabla == 0)
        return 0;
    if (espacio() == QLatin1String("QUENDA-CHILE") && idTabla == 5) {
        const int tipo = datos ? datos->fieldIndex(QStringLiteral("Tipo")) : -1;
        if (tipo >= 0 && fila >= 0 && fila < datos->rowCount())
            return formularioDeActividad(datos->value(fila, tipo).toString());
        return 0;
    }
    const QList<FormPickerList::Formulario> formularios = FormPickerList::leer(lista, idTabla);
    if (formularios.size() == 1)
        return formularios.first().id;
    return m_selectores ? m_selectores->elegirFormulario(lista, idTabla) : 0;
}

std::optional<QString> FormReferenceResolver::removeRelated(qint64 idConjunto, qint64 idRegistro) const
{
    if (idConjunto == 0 || idRegistro == 0)
        return std::nullopt;
    if (!m_selectores || !m_selectores->confirmar(QStringLiteral("¿Desea realmente eliminar este registro?")))
        return std::nullopt;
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
    if (tabla.isEmpty())
        return QStringLiteral(
            "El conjunto de datos %1 no tiene una tabla registrada: no se eliminó el registro")
            .arg(idConjunto);
    TvxQuery borrar;
    borrar.EstablecerConexion(origen);
    qint64 filas = 0;
    if (espacio() == QLatin1String("QUENDA-CHILE") && origen == 3
        && tabla == QLatin1String("Company_Team_Member")) {
        const QString sql = QStringLiteral("delete from Company_Team_Member where Company_Team_Member_Id=");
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
        return QStringLiteral("No se eliminó el registro %1 de la tabla %2: no existe")
            .arg(idRegistro)
            .arg(tabla);
    return QString();
}

} // namespace corvel
