/*
 * Turns a QueryDescription into select, insert and update text plus bound values, in the form the
 * back end named at construction needs. value and conditionValue either append a SqlValue to the
 * statement's params and return "?", or, for "HTTP", return a literal written by the engine's
 * SqlDialect. Placeholders are appended while the text is built, so the order of params follows
 * the order in which the values appear in the text. The builder holds a reference to the
 * description, which must outlive it.
 */
#include "runtime/StatementBuilder.h"

#include "platform/core/CorvelError.h"
#include "runtime/SqlDialect.h"

#include <QStringList>

namespace corvel {

StatementBuilder::StatementBuilder(
    const QueryDescription& description, const QString& backEnd, const QString& engine)
    : m_d(description)
    , m_backEnd(backEnd)
    , m_engine(engine)
{
}

const SqlDialect& StatementBuilder::dialect() const
{
    return SqlDialect::forEngine(m_engine);
}

QString StatementBuilder::value(const TvxTipoCampo& e, SqlParams& params) const
{
    // This happens before the back end is checked, so such a text never takes a placeholder on any
    // back end.
    if (e.TipoValor == vxtvCadena && !e.AgregarComillas)
        return e.ValorCadena; // an expression of the server, not a value
    if (literals()) {
        const SqlDialect& d = dialect();
        switch (e.TipoValor) {
        case vxtvCadena:
            return d.textLiteral(e.ValorCadena);
        case vxtvEntero:
            return QString::number(e.ValorEntero);
        case vxtvReal:
            return SqlDialect::realText(e.ValorReal);
        case vxtvBlob:
            return d.blobLiteral(e.ValorStream);
        case vxtvFecha:
            return d.dateLiteral(e.ValorFechaHora);
        case vxtvFechaHora:
            return d.dateTimeLiteral(e.ValorFechaHora);
        case vxtvNinguno:
            break;
        }
    } else {
        // A date that SqlDialect::isZeroDate reports as zero binds as null rather than as a date.
        const bool zero = SqlDialect::isZeroDate(e.ValorFechaHora);
        switch (e.TipoValor) {
        case vxtvCadena:
            params.append(SqlValue::text(e.ValorCadena));
            return QStringLiteral("?");
        case vxtvEntero:
            params.append(SqlValue::int64(e.ValorEntero));
            return QStringLiteral("?");
        case vxtvReal:
            params.append(SqlValue::real(e.ValorReal));
            return QStringLiteral("?");
        case vxtvBlob:
            params.append(SqlValue::blob(e.ValorStream));
            return QStringLiteral("?");
        case vxtvFecha:
            params.append(zero ? SqlValue::null() : SqlValue::date(e.ValorFechaHora.date()));
            return QStringLiteral("?");
        case vxtvFechaHora:
            params.append(zero ? SqlValue::null() : SqlValue::dateTime(e.ValorFechaHora));
            return QStringLiteral("?");
        case vxtvNinguno:
            break;
        }
    }
    // Reached for vxtvNinguno or any type no case handles, so a column without a value stops the
    // whole statement.
    throw CorvelError(QStringLiteral("La columna %1 no tiene un valor para grabar").arg(e.Campo));
}

QString StatementBuilder::conditionValue(const TvxTipoCampo& e, SqlParams& params) const
{
    // Conditions know only text and integers: any type other than vxtvCadena is written from
    // ValorEntero.
    if (e.TipoValor == vxtvCadena) {
        if (literals())
            return dialect().textLiteral(e.ValorCadena);
        params.append(SqlValue::text(e.ValorCadena));
        return QStringLiteral("?");
    }
    if (literals())
        return QString::number(e.ValorEntero);
    params.append(SqlValue::int64(e.ValorEntero));
    return QStringLiteral("?");
}

BoundStatement StatementBuilder::select() const
{
    BoundStatement s;
    QStringList columns;
    for (const TvxTipoCampo& e : m_d.Fields)
        columns << e.Campo;
    const QString cols = columns.isEmpty() ? QStringLiteral("*") : columns.join(QLatin1Char(','));

    QStringList conditions;
    for (const TvxTipoCampo& e : m_d.Filters)
        conditions << QStringLiteral("and %1 %2 %3").arg(e.Campo, e.Operador, conditionValue(e, s.params));
    const QString where
        = conditions.isEmpty() ? QString() : QStringLiteral("where 1=1 ") + conditions.join(QLatin1Char(' '));

    QStringList order;
    for (const TvxTipoCampo& e : m_d.Orden)
        order << e.Campo + QLatin1Char(' ') + e.ValorCadena;
    const QString orderBy
        = order.isEmpty() ? QString() : QStringLiteral("order by ") + order.join(QLatin1Char(','));

    QString range;
    // The limit clause is written only for "HTTP" and only when both Rango1 and Rango2 are set
    // (not -1); the driver back ends get no range here.
    if (literals() && m_d.Rango1 != -1 && m_d.Rango2 != -1)
        range = QStringLiteral("limit %1,%2").arg(m_d.Rango1).arg(m_d.Rango2);

    // Empty parts leave extra spaces: with no filters, order or range the text is "select * from
    // T" followed by three blanks.
    s.sql = QStringLiteral("select %1 from %2 %3 %4 %5").arg(cols, table(), where, orderBy, range);
    return s;
}

BoundStatement StatementBuilder::insert() const
{
    BoundStatement s;
    QStringList columns, values;
    for (const TvxTipoCampo& e : m_d.Fields) {
        columns << e.Campo;
        values << value(e, s.params);
    }
    s.sql = QStringLiteral("insert into %1 (%2) values(%3)")
                .arg(table(), columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
    return s;
}

BoundStatement StatementBuilder::update() const
{
    // Checked before any value is bound, so a rejected update appends no params.
    if (m_d.Filters.isEmpty())
        throw CorvelError(QStringLiteral(
            "Una actualización de %1 sin condiciones cambiaría todas las filas; no se grabó nada")
                              .arg(table()));
    BoundStatement s;
    QStringList assignments;
    for (const TvxTipoCampo& e : m_d.Fields)
        assignments << e.Campo + QLatin1Char('=') + value(e, s.params);
    QStringList conditions;
    // Assignments bind first and conditions after, matching their order in "set ... where ...".
    for (const TvxTipoCampo& e : m_d.Filters)
        conditions << e.Campo + QLatin1Char('=') + conditionValue(e, s.params);
    s.sql = QStringLiteral("update %1 set %2 where %3")
                .arg(table(), assignments.join(QLatin1Char(',')), conditions.join(QStringLiteral(" and ")));
    return s;
}

} // namespace corvel
