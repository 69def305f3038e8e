#include "documents/editors/PhysicalColumns.h"

#include "platform/core/CorvelError.h"
#include "runtime/TvxQuery.h"

#include <QRegularExpression>

namespace corvel {

namespace {

// Builds one catalogue query item. A null `value` leaves a plain selected or ordering column. Any
// other value, even an empty one, makes it a string equality filter.
TvxTipoCampo queryField(const QString& campo, const QString& value = QString())
{
    TvxTipoCampo t;
    t.Campo = campo;
    if (!value.isNull()) {
        t.TipoValor = vxtvCadena;
        t.ValorCadena = value;
        t.Operador = QStringLiteral("=");
    }
    return t;
}

// Double-quotes an identifier and doubles any quote inside it, so my"t becomes "my""t".
QString quoted(const QString& identifier)
{
    QString t = identifier;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

} // namespace

QueryDescription PhysicalColumns::catalog(const QString& motor, const QString& tabla, const QString& schema)
{
    QueryDescription d;
    d.TableName = QStringLiteral("INFORMATION_SCHEMA.COLUMNS");
    // For MYSQL the catalogue's COLUMN_TYPE keeps the declared size and modifiers, such as
    // "int(11) unsigned", which fromType needs to spot tinyint(1). Other engines give the bare
    // DATA_TYPE.
    const bool maria = motor == QLatin1String("MYSQL");
    d.Fields << queryField(QStringLiteral("COLUMN_NAME"))
             << queryField(maria ? QStringLiteral("COLUMN_TYPE") : QStringLiteral("DATA_TYPE"))
             << queryField(QStringLiteral("CHARACTER_MAXIMUM_LENGTH"));
    if (maria)
        d.Filters << queryField(QStringLiteral("TABLE_SCHEMA"), schema);
    d.Filters << queryField(QStringLiteral("TABLE_NAME"), tabla);
    d.Orden << queryField(QStringLiteral("ORDINAL_POSITION"));
    return d;
}

QList<PhysicalColumn> PhysicalColumns::read(const QString& parameters, const QString& tabla)
{
    TvxQuery q;
    q.setParametrosConexion(parameters);
    const QString motor = q.TipoBaseDatos();
    QList<PhysicalColumn> out;
    if (motor == QLatin1String("SQLITE")) {
        q.setSQL(QStringLiteral("pragma table_info(%1)").arg(quoted(tabla)));
        for (q.Open(); !q.Eof(); q.Next())
            out << fromType(q.FieldByName(QStringLiteral("name")).asString(),
                q.FieldByName(QStringLiteral("type")).asString());
    } else if (motor == QLatin1String("MYSQL") || motor == QLatin1String("MSSQL")) {
        QString schema;
        if (motor == QLatin1String("MYSQL")) {
            q.setSQL(QStringLiteral("select database() as Esquema"));
            q.Open();
            schema = q.FieldByName(QStringLiteral("Esquema")).asString();
            q.Close();
            q.setSQL(QString());
        }
        const QueryDescription d = catalog(motor, tabla, schema);
        // The prefix is cleared so the catalogue view name is used exactly as written.
        q.setPrefijoTablas(QString());
        q.setTableName(d.TableName);
        for (const TvxTipoCampo& c : d.Fields)
            q.AddField(c.Campo);
        for (const TvxTipoCampo& f : d.Filters)
            q.AddFilter(f.Campo, f.ValorCadena);
        for (const TvxTipoCampo& o : d.Orden)
            q.AddOrderBy(o.Campo);
        for (q.Open(); !q.Eof(); q.Next()) {
            // CHARACTER_MAXIMUM_LENGTH is null for columns that are not character columns, and
            // that is read as 0.
            const MemField length = q.FieldByName(QStringLiteral("CHARACTER_MAXIMUM_LENGTH"));
            out << fromType(q.FieldByName(QStringLiteral("COLUMN_NAME")).asString(),
                q.FieldByName(d.Fields.at(1).Campo).asString(), length.isNull() ? 0 : length.asInteger());
        }
    } else {
        throw CorvelError(
            QStringLiteral("No se pueden leer las columnas de una base de datos %1").arg(motor));
    }
    // Both kinds of catalogue return no rows for an unknown name, so an empty list is reported as
    // a missing table.
    if (out.isEmpty())
        throw CorvelError(QStringLiteral("No existe la tabla %1").arg(tabla));
    return out;
}

PhysicalColumn PhysicalColumns::fromType(const QString& name, const QString& type, qint64 length)
{
    // "varchar(60)", "int(11) unsigned", "double precision", "decimal(10,2)"
    const QString t = type.trimmed().toLower();
    const qsizetype parenthesis = t.indexOf(QLatin1Char('('));
    // The base type is the text before any parenthesis. For example, "decimal(10,2)" gives
    // "decimal" with a declared 10, and "int(11) unsigned" gives "int" with 11.
    QString base = (parenthesis < 0 ? t : t.left(parenthesis)).trimmed();
    // Without a parenthesis, a multi-word type becomes "double" when its first word is double, so
    // "double precision" maps to "double". Other names, such as "character varying", stay whole.
    if (parenthesis < 0)
        base = base.section(QLatin1Char(' '), 0, 0) == QLatin1String("double") ? QStringLiteral("double")
                                                                               : base;
    static const QRegularExpression number(QStringLiteral("^\\(\\s*(\\d+)"));
    // Only the first number inside the parenthesis counts. With no parenthesis the declared size
    // is 0.
    const qint64 declared = parenthesis < 0 ? 0 : number.match(t.mid(parenthesis)).captured(1).toLongLong();
    PhysicalColumn c;
    c.name = name;
    const auto isOneOf = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (base == QLatin1String(n))
                return true;
        return false;
    };
    // Only tinyint(1) is taken as a boolean. Any other tinyint falls through to the "int" test and
    // becomes Int32.
    if (base == QLatin1String("tinyint") && declared == 1)
        c.kind = FieldKind::Bool;
    else if (isOneOf({ "bit", "bool", "boolean" }))
        c.kind = FieldKind::Bool;
    else if (base.contains(QLatin1String("int")))
        c.kind = base.startsWith(QLatin1String("big")) ? FieldKind::Int64 : FieldKind::Int32;
    else if (isOneOf({ "real", "double", "double precision", "float", "decimal", "numeric", "money",
                 "smallmoney" }))
        c.kind = FieldKind::Double;
    else if (isOneOf({ "date" }))
        c.kind = FieldKind::Date;
    else if (isOneOf({ "time" }))
        c.kind = FieldKind::Time;
    else if (isOneOf({ "datetime", "datetime2", "smalldatetime", "timestamp", "datetimeoffset" }))
        c.kind = FieldKind::DateTime;
    else if (base.contains(QLatin1String("blob")) || base.contains(QLatin1String("binary"))
        || isOneOf({ "image" }))
        c.kind = FieldKind::Blob;
    else if (base.contains(QLatin1String("char")) && (declared > 0 || (length > 0 && length < 65536))) {
        c.kind = FieldKind::Text;
        c.length = int(declared > 0 ? declared : length);
    } else
        c.kind = FieldKind::Memo; // text, clob, unbounded characters
    return c;
}

} // namespace corvel
