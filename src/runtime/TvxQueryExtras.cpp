// TvxQuery: members nothing in the program calls.
#include "runtime/TvxQuery.h"

#include "platform/core/CorvelError.h"
#include "runtime/EventLog.h"
#include "runtime/HttpQueryBackend.h"
#include "runtime/StatementBuilder.h"
#include "runtime/Stopwatch.h"

#include <QStringList>

namespace corvel {

// Updates only the description's blob fields, with the table prefix applied. HTTP back ends also
// filter on vx_Estado = 1. With no blob field nothing runs, but the log line is still written.
void TvxQuery::UpdateBlob()
{
    IniciarCronometro();
    QueryBackend& b = backend();
    requireDriverEngine();
    QueryDescription d = m_desc;
    d.PrefijoTablas = FPrefijoTablas;
    d.Fields.clear();
    for (const TvxTipoCampo& e : m_desc.Fields) {
        if (e.TipoValor == vxtvBlob)
            d.Fields.append(e);
    }
    if (isBackEnd("HTTP")) {
        TvxTipoCampo active;
        active.Campo = QStringLiteral("vx_Estado");
        active.TipoValor = vxtvEntero;
        active.ValorEntero = 1;
        active.Operador = QStringLiteral("=");
        d.Filters.append(active);
    }
    if (!d.Fields.isEmpty())
        b.exec(StatementBuilder(d, FTipoConexion, FTipoBaseDatos).update());
    EscribirLog(QStringLiteral("[") + DetenerCronometro() + QStringLiteral("] Update Blob: []"));
}

void TvxQuery::CreateTableAccess()
{
    if (!isBackEnd("ADO"))
        return;
    // Six fixed columns always come first. Caracter becomes text(length), Entero becomes int and
    // Fecha becomes date; any other type goes in as written. For example, "Nombre" Caracter 40
    // becomes "Nombre text(40)". The table is named base_ plus the table name.
    QStringList columns { QStringLiteral("Id autoincrement"), QStringLiteral("vx_Estado int"),
        QStringLiteral("vx_Usuario_creacion int"), QStringLiteral("vx_Fecha_creacion datetime"),
        QStringLiteral("vx_Usuario_modificacion int"), QStringLiteral("vx_Fecha_modificacion datetime") };
    for (const TvxTipoCampo& e : m_desc.Fields) {
        QString type = e.ValorCadena;
        if (type == QLatin1String("Caracter"))
            type = QStringLiteral("text(%1)").arg(e.ValorEntero);
        else if (type == QLatin1String("Entero"))
            type = QStringLiteral("int");
        else if (type == QLatin1String("Fecha"))
            type = QStringLiteral("date");
        columns << e.Campo + QLatin1Char(' ') + type;
    }
    backend().exec(BoundStatement {
        QStringLiteral("create table base_%1 (%2)").arg(m_desc.TableName, columns.join(QLatin1Char(','))),
        {} });
}

void TvxQuery::Abrir()
{
    // Always throws.
    throw CorvelError(QStringLiteral("Metodo Abrir no implementado"));
}

void TvxQuery::ExecScript()
{
    // Only an HTTP back end gets the script; otherwise nothing happens.
    if (auto* h = http())
        h->sendScript(FSQL);
}

} // namespace corvel
