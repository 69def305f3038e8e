#pragma once

#include "platform/data/FieldKind.h"
#include "runtime/QueryDescription.h"

#include <QList>
#include <QString>

namespace corvel {

// A column of a table as the database's own catalogue declares it.
struct PhysicalColumn {
    QString name;
    FieldKind kind = FieldKind::Text;
    int length = 0; // declared length of character columns, 0 for the others
};

// Reads the columns of a physical table through each engine's catalogue: SQLite's
// `pragma table_info`, the `information_schema` of MariaDB and SQL Server. Values travel as
// bound parameters; the table name in the SQLite pragma is a quoted identifier.
class PhysicalColumns {
public:
    // The columns of `tabla` (its full name, prefix included) on the data source described by
    // `parameters`, in table order. An engine without a known catalogue raises CorvelError.
    static QList<PhysicalColumn> read(const QString& parameters, const QString& tabla);
    // The catalogue query of "MYSQL" (in `schema`) and "MSSQL".
    static QueryDescription catalog(const QString& motor, const QString& tabla, const QString& schema);
    // A column from its declared type ("varchar(60)", "int(11)", "tinyint(1)", "datetime", ...)
    // and, when the catalogue gives it apart, its character length (0: none given).
    static PhysicalColumn fromType(const QString& name, const QString& type, qint64 length = 0);
};

} // namespace corvel
