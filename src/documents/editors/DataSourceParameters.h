#pragma once

#include <QString>
#include <QStringList>

namespace corvel {

// The four values of a `Parametros_conexion` document that the data-source editor shows, read
// from the stored text and written back into it: the other elements (the proxy, the database
// version, anything else) stay as they were.
class DataSourceParameters {
public:
    // Every back end and engine a data source may name.
    static const QStringList& connectionTypes();
    static const QStringList& databaseTypes();

    // Defaults ("ADO", "MSSQL", empty texts), each replaced by its element when that is present
    // and not empty. Raises CorvelError when the text is not well-formed XML.
    static DataSourceParameters CargarParametros(const QString& text);

    // The stored document with the four elements set to these values (added when missing);
    // a new document when the stored text had no `Parametros_conexion` root. Characters
    // outside ISO-8859-1 are written as character references, so no code page loses them.
    QString ObtenerParametros() const;

    QString TipoConexion = QStringLiteral("ADO");
    QString TipoBaseDatos = QStringLiteral("MSSQL");
    QString ConnectionString;
    QString PrefijoTablas;

private:
    QString m_original; // the stored text when it held a Parametros_conexion root
};

} // namespace corvel
