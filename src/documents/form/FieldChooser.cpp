#include "documents/form/FieldChooser.h"

#include "documents/definitions/TableDefinitionReader.h"
#include "runtime/TvxQuery.h"

#include <algorithm>
#include <utility>

namespace corvel {

namespace {

// The text of column `columna` of row `id` of `tabla` on data source 1; false for no row.
bool leer(const QString& tabla, const QString& columna, qint64 id, QString& texto)
{
    TvxQuery q;
    q.EstablecerConexion(1);
    q.setTableName(tabla);
    q.AddField(columna);
    q.AddFilter(QStringLiteral("Id"), id);
    q.Open();
    if (q.Eof())
        return false;
    texto = q.FieldByName(columna).asString();
    return true;
}

} // namespace

FieldChooser::FieldChooser()
{
    TvxQuery q;
    q.EstablecerConexion(1);
    q.setTableName(QStringLiteral("conjunto_dato"));
    q.AddField(QStringLiteral("Id"));
    q.AddField(QStringLiteral("Nombre"));
    q.AddOrderBy(QStringLiteral("Nombre"));
    q.Open();
    for (; !q.Eof(); q.Next())
        m_conjuntos.append({ q.FieldByName(QStringLiteral("Id")).asInteger(),
            q.FieldByName(QStringLiteral("Nombre")).asString() });
    if (!m_conjuntos.isEmpty())
        m_idConjunto = m_conjuntos.first().first;
}

FieldChooser::FieldChooser(QList<QPair<qint64, QString>> conjuntos)
    : m_conjuntos(std::move(conjuntos))
{
    if (!m_conjuntos.isEmpty())
        m_idConjunto = m_conjuntos.first().first;
}

void FieldChooser::setActualId(qint64 id)
{
    m_actualId = id;
    if (id == 0) {
        m_campos.clear();
        m_titulos.clear();
        m_nombreCampo.clear();
        return;
    }
    QString texto;
    if (m_tabla == QLatin1String("formulario")) {
        QString idTabla;
        if (!leer(m_tabla, QStringLiteral("Id_tabla"), id, idTabla)
            || !leer(QStringLiteral("tabla"), QStringLiteral("Datos"), idTabla.toLongLong(), texto))
            return;
    } else if (!leer(m_tabla, QStringLiteral("Parametros"), id, texto)) {
        return;
    }
    cargarTexto(texto);
}

void FieldChooser::cargarTexto(const QString& texto)
{
    const bool xml = TableDefinitionReader::isXmlDocument(texto);
    const TableDefinition def
        = xml ? TableDefinitionReader::read(texto) : TableDefinitionReader::fromParameterList(texto);
    m_titulos.clear();
    m_campos.clear();
    for (const FieldDefinition& f : def.campos) {
        m_campos << (xml ? f.nombre : f.nombre.trimmed());
        if (!xml)
            m_titulos.insert(f.nombre.trimmed(), f.descripcion);
    }
    m_campos.sort();
    if (xml) {
        m_nombreCampo.clear();
        return;
    }
    m_camposEnlace = QStringList { QString() };
    // The first field in the list's order is selected.
    setNombreCampo(m_campos.value(0));
}

void FieldChooser::setNombreCampo(const QString& campo)
{
    m_nombreCampo = campo;
    const auto titulo = m_titulos.constFind(campo.trimmed());
    if (titulo != m_titulos.constEnd())
        NombreEtiqueta = *titulo;
}

QString FieldChooser::ListaPestanas() const
{
    QString lista;
    for (const QString& linea : Pestanas.split(QLatin1Char('\n'))) {
        QString l = linea;
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        if (!l.trimmed().isEmpty())
            lista += l + QLatin1Char(',');
    }
    return lista.isEmpty() ? QStringLiteral("Pagina1,Pagina2,Pagina3") : lista;
}

void FieldChooser::setIdConjuntoDeDatos(qint64 id)
{
    const bool existe = std::any_of(
        m_conjuntos.cbegin(), m_conjuntos.cend(), [id](const auto& c) { return c.first == id; });
    m_idConjunto = existe ? id : 0;
}

QString FieldChooser::faltante() const
{
    if (TipoComponente == Campo && m_nombreCampo.isEmpty())
        return QStringLiteral("Seleccione un campo");
    if (TipoComponente == ConjuntoDatos && m_idConjunto == 0)
        return QStringLiteral("Seleccione un conjunto de datos");
    return QString();
}

} // namespace corvel
