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
        throw CorvelError(QStringLiteral("no such table: %1").arg(tabla));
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

SqlValue valor(const MemTable& filas, int fila, const Columna& c)
{
    if (filas.isNull(fila, c.campo))
        return SqlValue::null();
    switch (c.origen) {
    case FieldKind::Int32:
    case FieldKind::Int64:
    case FieldKind::Bool:
        return SqlValue::int64(filas.int64At(fila, c.campo));
    case FieldKind::Double:
        return SqlValue::real(filas.doubleAt(fila, c.campo));
    case FieldKind::Text:
    case FieldKind::Memo: {
        // No copy: the value is bound (and converted) before the table changes.
        const QStringView texto = filas.textViewAt(fila, c.campo);
        return SqlValue::text(QString::fromRawData(texto.data(), texto.size()));
    }
    case FieldKind::Blob:
        return SqlValue::blob(filas.value(fila, c.campo).toByteArray());
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime: {
        if (c.real)
            return SqlValue::real(filas.doubleAt(fila, c.campo));
        const QVariant v = filas.value(fila, c.campo);
        QDateTime dt;
        if (c.origen == FieldKind::Date)
            dt = QDateTime(v.toDate(), QTime(0, 0));
        else if (c.origen == FieldKind::Time)
            dt = QDateTime(QDate(1899, 12, 30), v.toTime());
        else
            dt = v.toDateTime();
        return SqlValue::dateTime(dt);
    }
    }
    return SqlValue::null();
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
    return m_cache.execBatch(sql, total, [&](qint64 fila, SqlParams& params) {
        params.reserve(qsizetype(columnas.size()));
        for (const Columna& c : columnas)
            params.append(valor(filas, int(fila), c));
    });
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
