#include "shell/cache/CacheTableLoader.h"

#include "platform/core/CorvelError.h"
#include "platform/data/Connection.h"
#include "platform/data/MemTable.h"

#include <QStringList>
#include <vector>

namespace corvel {

namespace {

// One column that the cache table and the result share, with what add needs to bind it.
struct Columna {
    QString name;
    int campo = 0; // field of the result
    FieldKind source; // its kind
    bool real = false; // the cache column is declared REAL
};

std::vector<Columna> commonColumns(Connection& cache, const QString& tabla, const MemTable& rows)
{
    const auto info = cache.query(QStringLiteral("pragma table_info(%1)").arg(tabla));
    if (info->recordCount() == 0)
        throw CorvelError(QStringLiteral("No existe la tabla %1").arg(tabla));
    std::vector<Columna> columns;
    for (info->first(); !info->eof(); info->next()) {
        const QString name = info->fieldByName(QStringLiteral("name")).asString();
        const int campo = rows.fieldIndex(name);
        // A column whose index is not above MemTable::RecIdField is left out of the insert and
        // keeps its default.
        if (campo <= MemTable::RecIdField)
            continue;
        // Upper-cased so that "real" declared by the lowercase tables matches as well as "REAL".
        const QString type = info->fieldByName(QStringLiteral("type")).asString().toUpper();
        columns.push_back({ name, campo, rows.fieldDef(campo).kind, type.contains(QLatin1String("REAL")) });
    }
    return columns;
}

} // namespace

qint64 CacheTableLoader::add(const QString& tabla, const MemTable& rows)
{
    const int total = rows.rowCount();
    // An empty result returns before the schema is read, so a table missing from the cache goes
    // unreported when there is nothing to load.
    if (total == 0)
        return 0;
    const std::vector<Columna> columns = commonColumns(m_cache, tabla, rows);
    if (columns.empty())
        return 0;
    QStringList names, markers;
    for (const Columna& c : columns) {
        names << QLatin1Char('"') + c.name + QLatin1Char('"');
        markers << QStringLiteral("?");
    }
    // Example: shared columns Id and Nombre give insert into tabla ("Id","Nombre") values (?,?).
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(tabla, names.join(QLatin1Char(',')), markers.join(QLatin1Char(',')));
    std::vector<BatchColumn> bindings;
    for (const Columna& c : columns) {
        const bool date
            = c.source == FieldKind::Date || c.source == FieldKind::Time || c.source == FieldKind::DateTime;
        bindings.push_back({ c.campo, date && c.real });
    }
    return m_cache.execBatch(sql, rows, bindings);
}

qint64 CacheTableLoader::replace(const QString& tabla, const MemTable& rows)
{
    m_cache.exec(QStringLiteral("begin"));
    try {
        m_cache.exec(QStringLiteral("delete from %1").arg(tabla));
        const qint64 loaded = add(tabla, rows);
        m_cache.exec(QStringLiteral("commit"));
        return loaded;
    } catch (...) {
        // A failing rollback is swallowed so that the rethrow below carries the error that stopped
        // the load.
        try {
            m_cache.exec(QStringLiteral("rollback"));
        } catch (...) {
            // the first error is the one worth reporting
        }
        throw;
    }
}

} // namespace corvel
