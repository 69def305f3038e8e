/*
 * Keeps user layouts as rows of configuracion_usuario, keyed by employee, object type, object id
 * and component. Each query connects to the data source given at construction. read selects Datos
 * for the key and decodes the first row's bytes. save makes sure a row for the key exists, then
 * writes the encoded text through a buffer. encode and decode use UTF-8 only when the XML
 * declaration at the start names it, and one byte per character otherwise.
 */
#include "documents/cube/DataSourceLayoutStore.h"

#include "runtime/TvxQuery.h"

#include <QBuffer>

namespace corvel {

namespace {

const QString Table = QStringLiteral("configuracion_usuario");

// read, the count in save and the update all use these same four filters, so they address the same
// rows.
void filterBy(TvxQuery& q, const UserLayoutStore::Clave& key)
{
    q.AddFilter(QStringLiteral("Id_empleado"), key.employeeId);
    q.AddFilter(QStringLiteral("Tipo_objeto"), key.objectType);
    q.AddFilter(QStringLiteral("Id_objeto"), key.objectId);
    q.AddFilter(QStringLiteral("Componente"), key.component);
}

// The bytes must start with "<?xml" and contain "?>". Only the text before "?>" is searched,
// without regard to case. Example: <?xml version="1.0" encoding="UTF-8"?> gives true, while a
// leading blank or a "utf-8" further into the document gives false.
bool declaresUtf8(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf("?>");
    if (!bytes.startsWith("<?xml") || end < 0)
        return false;
    return bytes.left(end).toLower().contains("utf-8");
}

} // namespace

QByteArray DataSourceLayoutStore::encode(const QString& text)
{
    // Only the first 100 characters are looked at for the declaration.
    if (declaresUtf8(text.left(100).toLatin1()))
        return text.toUtf8();
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Characters up to U+00FF become one byte each. Others become a hexadecimal reference in
        // lower case, e.g. U+20AC becomes "&#x20ac;".
        if (c.unicode() <= 0xFF)
            out.append(char(c.unicode()));
        else
            out.append(QStringLiteral("&#x%1;").arg(c.unicode(), 0, 16).toLatin1());
    }
    return out;
}

QString DataSourceLayoutStore::decode(const QByteArray& bytes)
{
    return declaresUtf8(bytes) ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

std::optional<QString> DataSourceLayoutStore::read(const Clave& key)
{
    TvxQuery q;
    q.EstablecerConexion(m_dataSource);
    q.Close();
    q.setTableName(Table);
    q.AddField(QStringLiteral("Datos"));
    filterBy(q, key);
    q.Open();
    // No row gives nullopt; with several rows, the first row's Datos is read.
    if (q.Eof())
        return std::nullopt;
    return decode(q.FieldByName(QStringLiteral("Datos")).asBytes());
}

void DataSourceLayoutStore::save(const Clave& key, const QString& data)
{
    TvxQuery q;
    q.EstablecerConexion(m_dataSource);
    q.Close();
    q.setTableName(Table);
    q.AddField(QStringLiteral("count(*) as Total"));
    filterBy(q, key);
    q.Open();
    const qint64 rows = q.FieldByName(QStringLiteral("Total")).asInteger();
    q.Close();
    // The inserted row carries only the key columns. Datos is written by the update that follows,
    // so new and existing rows take the same path.
    if (rows == 0) {
        TvxQuery insert;
        insert.EstablecerConexion(m_dataSource);
        insert.setTableName(Table);
        insert.AddField(QStringLiteral("Id_empleado"), key.employeeId);
        insert.AddField(QStringLiteral("Tipo_objeto"), key.objectType);
        insert.AddField(QStringLiteral("Id_objeto"), key.objectId);
        insert.AddField(QStringLiteral("Componente"), key.component);
        insert.Insert();
    }
    QByteArray bytes = encode(data);
    // The buffer reads from bytes. Both are locals, and both outlive the Update call that consumes
    // them.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TvxQuery update;
    update.EstablecerConexion(m_dataSource);
    update.setTableName(Table);
    update.AddField(QStringLiteral("Datos"), &buffer);
    filterBy(update, key);
    update.Update();
}

} // namespace corvel
