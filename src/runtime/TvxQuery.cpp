// TvxQuery: running statements and reading rows.
#include "runtime/TvxQuery.h"

#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "runtime/EventLog.h"
#include "runtime/HttpQueryBackend.h"
#include "runtime/PControl.h"
#include "runtime/StatementBuilder.h"
#include "runtime/Stopwatch.h"

namespace corvel {

namespace {

// A process-wide override for now(), set through setClock; an empty function means the system
// clock is used.
std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> c;
    return c;
}

QDateTime now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

// Renders a field as the text that filter values are compared with: integers as decimal,
// date-times in ISO form with milliseconds, everything else through QVariant::toString.
QString fieldText(const MemTable& t, int row, int field)
{
    const FieldKind k = t.fieldDef(field).kind;
    if (k == FieldKind::Int32 || k == FieldKind::Int64)
        return QString::number(t.int64At(row, field));
    // a wall-clock reading, without the zone its QDateTime is carried in
    if (k == FieldKind::DateTime && !t.isNull(row, field))
        return t.value(row, field).toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    return t.value(row, field).toString();
}

} // namespace

TvxQuery::TvxQuery() = default;
TvxQuery::~TvxQuery() = default;

void TvxQuery::setClock(std::function<QDateTime()> c)
{
    clock() = std::move(c);
}

// A back end is used when the type is HTTP or a connection string is set; otherwise the error
// names the data source when its id is known.
QueryBackend& TvxQuery::backend()
{
    if (m_backend && (isBackEnd("HTTP") || !FConnectionString.isEmpty()))
        return *m_backend;
    if (isBackEnd("HTTP"))
        throw CorvelError(QStringLiteral("El servicio de consultas HTTP no está disponible"));
    throw CorvelError(m_sourceId
            ? QStringLiteral("El origen de datos %1 no tiene parámetros de conexión que se puedan usar")
                  .arg(m_sourceId)
            : QStringLiteral("No hay parámetros de conexión que se puedan usar"));
}

void TvxQuery::requireDriverEngine() const
{
    // An ORACLE engine is accepted only on the HTTP back end; every other connection type raises
    // here.
    if (!isBackEnd("HTTP") && FTipoBaseDatos == QLatin1String("ORACLE"))
        throw CorvelError(QStringLiteral("No hay un controlador de Oracle en este equipo"));
}

BoundStatement TvxQuery::buildSelect() const
{
    // Works on a copy, so the prefix and the row range apply to this statement without changing
    // m_desc.
    QueryDescription d = m_desc;
    d.PrefijoTablas = FPrefijoTablas;
    d.Rango1 = FRango1;
    d.Rango2 = FRango2;
    return StatementBuilder(d, FTipoConexion, FTipoBaseDatos).select();
}

// When PControl.TablasEnMemoria holds a table with this name, its rows that match the "=" filters
// are copied into FTablaEnMemoria and served instead of querying. Filters with any other operator
// are ignored.
bool TvxQuery::serveMemoryCopy()
{
    // Dropping the previous copy first makes rows() fall back to the back end when no table
    // matches.
    FTablaEnMemoria.reset();
    if (m_desc.TableName.isEmpty())
        return false;
    std::shared_ptr<MemTable> source;
    for (const auto& [name, table] : PControl.TablasEnMemoria) {
        if (name == m_desc.TableName) {
            source = table;
            break;
        }
    }
    if (!source)
        return false;
    const QList<TvxTipoCampo> conditions = m_desc.Filters;
    source->setFiltered(false);
    // Values are compared as text: an integer filter 5 matches a field whose fieldText is "5", and
    // a filter on a missing field rejects every row.
    source->setFilter([conditions](const MemTable& t, int row) {
        for (const TvxTipoCampo& c : conditions) {
            if (c.Operador != QLatin1String("="))
                continue;
            const int field = t.fieldIndex(c.Campo);
            const QString wanted = c.TipoValor == vxtvCadena ? c.ValorCadena : QString::number(c.ValorEntero);
            if (field < 0 || fieldText(t, row, field) != wanted)
                return false;
        }
        return true;
    });
    source->setFiltered(true);
    FTablaEnMemoria = std::make_unique<MemTable>();
    FTablaEnMemoria->loadFrom(*source);
    // The shared source is left unfiltered after the copy, so other readers see all its rows.
    source->setFiltered(false);
    source->setFilter(nullptr);
    FTablaEnMemoria->first();
    return true;
}

void TvxQuery::Open()
{
    IniciarCronometro();
    if (serveMemoryCopy())
        return;
    QueryBackend& b = backend();
    requireDriverEngine();
    if (!m_sqlValues.isEmpty() && isBackEnd("HTTP"))
        throw CorvelError(QStringLiteral("El servicio de consultas HTTP no acepta valores enlazados"));
    // With no SQL text, the select is built from the description; otherwise the literal statement
    // runs with its bound values.
    const BoundStatement statement = FSQL.isEmpty() ? buildSelect() : BoundStatement { FSQL, m_sqlValues };
    FUltimaSentencia = statement.sql;
    EscribirLog(QStringLiteral("Ejecutando sentencia [%1]").arg(statement.sql));
    m_inner = statement;
    const bool unidac = isBackEnd("UNIDAC");
    if (unidac)
        EscribirLog(QStringLiteral("UNIDAC antes de Open"));
    b.open(statement);
    if (unidac)
        EscribirLog(QStringLiteral("UNIDAC despues de Open"));
    EscribirLog(QStringLiteral("Sentencia ejecutada en ") + DetenerCronometro() + QStringLiteral(" tiempo"));
}

qint64 TvxQuery::ExecSQL()
{
    backend();
    requireDriverEngine();
    if (!m_sqlValues.isEmpty() && isBackEnd("HTTP"))
        throw CorvelError(QStringLiteral("El servicio de consultas HTTP no acepta valores enlazados"));
    // A statement left by an earlier Open or Update is reused; the SQL text is taken only when no
    // inner statement exists.
    if (m_inner.isEmpty() && !FSQL.isEmpty())
        m_inner = BoundStatement { FSQL, m_sqlValues };
    return runExec();
}

qint64 TvxQuery::runExec()
{
    if (isBackEnd("HTTP"))
        EscribirLog(QStringLiteral("Ejecutando sentencia [%1]").arg(m_inner.sql));
    // Reset first, so an exec that throws leaves the count at 0 rather than the previous
    // statement's count.
    m_rows = 0;
    m_rows = m_backend->exec(m_inner);
    return m_rows;
}

qint64 TvxQuery::Insert()
{
    IniciarCronometro();
    QueryBackend& b = backend();
    requireDriverEngine();
    QueryDescription d = m_desc;
    d.PrefijoTablas = FPrefijoTablas;
    m_inner = StatementBuilder(d, FTipoConexion, FTipoBaseDatos).insert();
    if (isBackEnd("HTTP"))
        EscribirLog(QStringLiteral("Ejecutando sentencia [%1]").arg(m_inner.sql));
    // The key comes with the insert itself (one batch on SQL Server), never from a later statement.
    m_rows = 0;
    m_key = b.insert(m_inner);
    // A single-row insert that did not raise added its row; the service reports its own count.
    m_rows = http() ? http()->FilasAfectadas() : 1;
    EscribirLog(QStringLiteral("[") + DetenerCronometro() + QStringLiteral("] Insert: [") + m_inner.sql
        + QStringLiteral("]"));
    return m_rows;
}

qint64 TvxQuery::Update()
{
    IniciarCronometro();
    backend();
    requireDriverEngine();
    // A literal SQL text runs here without m_sqlValues; only the built update carries values.
    BoundStatement statement { FSQL, {} };
    if (FSQL.isEmpty()) {
        QueryDescription d = m_desc;
        d.PrefijoTablas = FPrefijoTablas;
        statement = StatementBuilder(d, FTipoConexion, FTipoBaseDatos).update();
    }
    FUltimaSentencia = statement.sql;
    m_inner = statement;
    if (isBackEnd("ADO"))
        EscribirLog(statement.sql);
    runExec();
    EscribirLog(QStringLiteral("[") + DetenerCronometro() + QStringLiteral("] Update: [") + statement.sql
        + QStringLiteral("]"));
    return m_rows;
}

qint64 TvxQuery::Delete()
{
    // With no SQL text set, these three fields go into the built update alongside the described
    // filters.
    AddField(QStringLiteral("vx_Estado"), 0);
    AddField(QStringLiteral("vx_Fecha_modificacion"), now());
    AddField(QStringLiteral("vx_Usuario_modificacion"), PControl.IdUsuario);
    return Update();
}

qint64 TvxQuery::LlaveInsertada() const
{
    if (!m_backend)
        return 0;
    // On HTTP the key comes from the service's result header; on ADO only an MSSQL or unset engine
    // reports the insert's key.
    if (isBackEnd("HTTP"))
        return http()->LlaveInsertada();
    if (isBackEnd("ADO") && !FTipoBaseDatos.isEmpty() && FTipoBaseDatos != QLatin1String("MSSQL"))
        return 0;
    return m_key;
}

void TvxQuery::Close()
{
    m_desc.Fields.clear();
    m_desc.Filters.clear();
    m_desc.Orden.clear();
    FRango1 = FRango2 = -1;
    FSQL.clear();
    m_desc.TableName.clear();
    // A served memory copy is closed instead of the back end, and m_inner is kept in that case.
    if (FTablaEnMemoria) {
        FTablaEnMemoria->close();
        return;
    }
    if (m_backend)
        m_backend->close();
    m_inner = {};
}

void TvxQuery::Clear()
{
    m_inner = {};
}

MemTable* TvxQuery::rows() const
{
    if (FTablaEnMemoria)
        return FTablaEnMemoria.get();
    return m_backend ? m_backend->dataSet() : nullptr;
}

bool TvxQuery::Eof() const
{
    const MemTable* t = rows();
    // No rows, a closed table or the end of the rows all count as Eof, so a loop over an unopened
    // query runs zero times.
    return !t || !t->isActive() || t->eof();
}

void TvxQuery::First()
{
    if (MemTable* t = rows(); t && t->isActive())
        t->first();
}

void TvxQuery::Next()
{
    if (MemTable* t = rows(); t && t->isActive())
        t->next();
}

void TvxQuery::Prior()
{
    if (MemTable* t = rows(); t && t->isActive())
        t->prior();
}

void TvxQuery::Last()
{
    if (MemTable* t = rows(); t && t->isActive())
        t->last();
}

int TvxQuery::RecordCount() const
{
    const MemTable* t = rows();
    return t && t->isActive() ? t->recordCount() : 0;
}

MemField TvxQuery::FieldByName(const QString& name)
{
    MemTable* t = rows();
    if (!t)
        throw CorvelError(QStringLiteral("No existe el campo %1").arg(name));
    return t->fieldByName(name);
}

MemTable* TvxQuery::DataSet()
{
    return rows();
}

} // namespace corvel
