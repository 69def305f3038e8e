#include "documents/common/FormPickerList.h"

#include "platform/data/MemTable.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"

#include <algorithm>

namespace corvel {

QList<qint64> FormPickerList::idsDeLista(const QString& listaFormularios)
{
    QList<qint64> ids;
    const QString lista = listaFormularios.trimmed();
    if (lista.isEmpty() || lista == QLatin1String("*"))
        return ids;
    for (const QString& item : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.append(item.trimmed().toLongLong()); // not a number: 0, which names no form
    return ids;
}

bool FormPickerList::permitido(qint64 idFormulario)
{
    const std::shared_ptr<MemTable> permisos = PControl.Permisos;
    if (!permisos || !permisos->isActive())
        return false;
    const int tipo = permisos->fieldIndex(QStringLiteral("Tipo_objeto"));
    const int objeto = permisos->fieldIndex(QStringLiteral("Id_objeto"));
    const int codigo = permisos->fieldIndex(QStringLiteral("Codigo_funcionalidad"));
    const int habilitado = permisos->fieldIndex(QStringLiteral("Habilitado"));
    if (tipo < 0 || objeto < 0 || codigo < 0 || habilitado < 0)
        return false;
    // Read by position so that the table's cursor, which others follow, stays where it is.
    for (int fila = 0; fila < permisos->rowCount(); ++fila)
        if (permisos->int64At(fila, tipo) == 11 && permisos->int64At(fila, objeto) == idFormulario
            && permisos->int64At(fila, codigo) == 1 && permisos->int64At(fila, habilitado) == 1)
            return true;
    return false;
}

QList<FormPickerList::Formulario> FormPickerList::leer(const QString& listaFormularios, qint64 idTabla)
{
    const QList<qint64> lista = idsDeLista(listaFormularios);
    TvxQuery q;
    q.EstablecerConexion(1);
    q.Close();
    q.setTableName(QStringLiteral("formulario"));
    q.AddField(QStringLiteral("Id"));
    q.AddField(QStringLiteral("Nombre"));
    q.AddField(QStringLiteral("vx_Estado"));
    q.AddFilter(QStringLiteral("Id_tabla"), idTabla);
    q.Open();
    QList<Formulario> formularios;
    for (q.First(); !q.Eof(); q.Next()) {
        const qint64 id = q.FieldByName(QStringLiteral("Id")).asInteger();
        const MemField estado = q.FieldByName(QStringLiteral("vx_Estado"));
        if (!estado.isNull() && estado.asInteger() == 0)
            continue;
        if (!lista.isEmpty() && !lista.contains(id))
            continue;
        if (!permitido(id))
            continue;
        formularios.append({ q.FieldByName(QStringLiteral("Nombre")).asString(), id });
    }
    std::stable_sort(formularios.begin(), formularios.end(),
        [](const Formulario& a, const Formulario& b) { return a.nombre.localeAwareCompare(b.nombre) < 0; });
    return formularios;
}

} // namespace corvel
