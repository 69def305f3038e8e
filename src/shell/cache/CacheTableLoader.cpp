#include "shell/cache/CacheTableLoader.h"

#include "platform/core/CorvelError.h"
#include "platform/data/Connection.h"
#include "platform/data/MemTable.h"

#include <QStringList>
#include <vector>

namespace corvel {

namespace {

struct Columna {
    QString nombre;
    int campo = 0; // field of the result
    FieldKind origen; // its kind
    bool real = false; // the cache column is declared REAL
};

std::vector<Columna> columnasComunes(Connection& cache, const QString& tabla, const MemTable& filas)
{
    const auto info = cache.query(QStringLiteral("pragma table_info(%1)").arg(tabla));
    if (info->recordCount() == 0)
        throw CorvelError(QStringLiteral("No existe la tabla %1").arg(tabla));
    std::vector<Columna> columnas;
    for (info->first(); !info->eof(); info->next()) {
        const QString nombre = info->fieldByName(QStringLiteral("name")).asString();
        const int campo = filas.fieldIndex(nombre);
        if (campo <= MemTable::RecIdField)
            continue;
        const QString tipo = info->fieldByName(QStringLiteral("type")).asString().toUpper();
        columnas.push_back(
            { nombre, campo, filas.fieldDef(campo).kind, tipo.contains(QLatin1String("REAL")) });
    }
    return columnas;
}

} // namespace

qint64 CacheTableLoader::agregar(const QString& tabla, const MemTable& filas)
{
    const int total = filas.rowCount();
    if (total == 0)
        return 0;
    const std::vector<Columna> columnas = columnasComunes(m_cache, tabla, filas);
    if (columnas.empty())
        return 0;
    QStringList nombres, marcas;
    for (const Columna& c : columnas) {
        nombres << QLatin1Char('"') + c.nombre + QLatin1Char('"');
        marcas << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(tabla, nombres.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
    std::vector<BatchColumn> enlaces;
    for (const Columna& c : columnas) {
        const bool fecha
            = c.origen == FieldKind::Date || c.origen == FieldKind::Time || c.origen == FieldKind::DateTime;
        enlaces.push_back({ c.campo, fecha && c.real });
    }
    return m_cache.execBatch(sql, filas, enlaces);
}

qint64 CacheTableLoader::reemplazar(const QString& tabla, const MemTable& filas)
{
    m_cache.exec(QStringLiteral("begin"));
    try {
        m_cache.exec(QStringLiteral("delete from %1").arg(tabla));
        const qint64 cargadas = agregar(tabla, filas);
        m_cache.exec(QStringLiteral("commit"));
        return cargadas;
    } catch (...) {
        try {
            m_cache.exec(QStringLiteral("rollback"));
        } catch (...) {
            // the first error is the one worth reporting
        }
        throw;
    }
}

} // namespace corvel
