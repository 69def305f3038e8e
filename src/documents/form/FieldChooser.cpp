/*
 * Holds the state of the field chooser: the data sets and field names read through TvxQuery on
 * data source 1, plus the control properties the user sets. setTabla must come before setActualId,
 * which finds where the definition text lives and hands it to loadText. loadText fills the sorted
 * field list and, for older parameter lists, the captions that setNombreCampo proposes as the
 * label. missing checks the choice against the selected control kind.
 */
#include "documents/form/FieldChooser.h"

#include "documents/definitions/TableDefinitionReader.h"
#include "runtime/TvxQuery.h"

#include <algorithm>
#include <utility>

namespace corvel {

namespace {

// The text of column `column` of row `id` of `tabla` on data source 1; false for no row.
bool read(const QString& tabla, const QString& column, qint64 id, QString& text)
{
    TvxQuery q;
    // Only the first row the query returns is read.
    q.EstablecerConexion(1);
    q.setTableName(tabla);
    q.AddField(column);
    q.AddFilter(QStringLiteral("Id"), id);
    q.Open();
    if (q.Eof())
        return false;
    text = q.FieldByName(column).asString();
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
    // The list is read in name order, so the preselected data set is the first by name.
    for (; !q.Eof(); q.Next())
        m_dataSets.append({ q.FieldByName(QStringLiteral("Id")).asInteger(),
            q.FieldByName(QStringLiteral("Nombre")).asString() });
    if (!m_dataSets.isEmpty())
        m_dataSetId = m_dataSets.first().first;
}

FieldChooser::FieldChooser(QList<QPair<qint64, QString>> dataSets)
    : m_dataSets(std::move(dataSets))
{
    if (!m_dataSets.isEmpty())
        m_dataSetId = m_dataSets.first().first;
}

void FieldChooser::setActualId(qint64 id)
{
    m_actualId = id;
    // Zero empties the fields, captions and chosen field, but keeps the link fields and the
    // data-set choice.
    if (id == 0) {
        m_fields.clear();
        m_titles.clear();
        m_fieldName.clear();
        return;
    }
    QString text;
    // A form row points at a table row through Id_tabla, whose Datos hold the definition. For
    // example, form 7 with Id_tabla "3" reads tabla 3's Datos; if either read finds no row,
    // nothing changes.
    if (m_table == QLatin1String("formulario")) {
        QString tableId;
        if (!read(m_table, QStringLiteral("Id_tabla"), id, tableId)
            || !read(QStringLiteral("tabla"), QStringLiteral("Datos"), tableId.toLongLong(), text))
            return;
    } else if (!read(m_table, QStringLiteral("Parametros"), id, text)) {
        return;
    }
    loadText(text);
}

void FieldChooser::loadText(const QString& text)
{
    // XML keeps field names as written and carries no captions; a parameter list has its names
    // trimmed and its captions stored.
    const bool xml = TableDefinitionReader::isXmlDocument(text);
    const TableDefinition def
        = xml ? TableDefinitionReader::read(text) : TableDefinitionReader::fromParameterList(text);
    m_titles.clear();
    m_fields.clear();
    for (const FieldDefinition& f : def.fields) {
        m_fields << (xml ? f.name : f.name.trimmed());
        if (!xml)
            m_titles.insert(f.name.trimmed(), f.description);
    }
    // Captions are keyed by the trimmed name, which is why setNombreCampo trims before looking one
    // up.
    m_fields.sort();
    // With XML no field is preselected and the link fields stay as they were.
    if (xml) {
        m_fieldName.clear();
        return;
    }
    // For a parameter list the link fields are reset to just the empty entry.
    m_linkFields = QStringList { QString() };
    // The first field in the list's order is selected.
    setNombreCampo(m_fields.value(0));
}

void FieldChooser::setNombreCampo(const QString& campo)
{
    m_fieldName = campo;
    // Only a known field changes NombreEtiqueta; an unknown one, or any field of an XML
    // definition, keeps the previous label.
    const auto title = m_titles.constFind(campo.trimmed());
    if (title != m_titles.constEnd())
        NombreEtiqueta = *title;
}

QString FieldChooser::ListaPestanas() const
{
    QString list;
    // For example, "Datos\r\n \r\nNotas" gives "Datos,Notas,": the trailing comma stays and kept
    // lines are not trimmed.
    for (const QString& line : Tabs.split(QLatin1Char('\n'))) {
        QString l = line;
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        if (!l.trimmed().isEmpty())
            list += l + QLatin1Char(',');
    }
    return list.isEmpty() ? QStringLiteral("Pagina1,Pagina2,Pagina3") : list;
}

void FieldChooser::setIdConjuntoDeDatos(qint64 id)
{
    // An unknown id gives 0, which missing reports for a data-set control.
    const bool exists
        = std::any_of(m_dataSets.cbegin(), m_dataSets.cend(), [id](const auto& c) { return c.first == id; });
    m_dataSetId = exists ? id : 0;
}

QString FieldChooser::missing() const
{
    // Only field and data-set controls have requirements; labels, pages and buttons always pass.
    if (TipoComponente == Campo && m_fieldName.isEmpty())
        return QStringLiteral("Seleccione un campo");
    if (TipoComponente == DataSet && m_dataSetId == 0)
        return QStringLiteral("Seleccione un conjunto de datos");
    return QString();
}

} // namespace corvel
