#include "shell/controller/NavigatorBuilder.h"

#include "shell/controller/PermissionTable.h"

namespace corvel::NavigatorBuilder {

const QVector<NavigatorSource>& sources()
{
    static const QVector<NavigatorSource> list {
        { QStringLiteral("cubo"), 1, QStringLiteral("Cubos") },
        { QStringLiteral("conjunto_dato"), 6, QStringLiteral("Conjuntos de dato") },
        { QStringLiteral("pagina_web"), 12, QStringLiteral("Paginas Web") },
    };
    return list;
}

void addSource(NavigatorModel& model, const NavigatorSource& source, const QVector<NavigatorDefinition>& rows,
    const PermissionTable& permisos)
{
    for (const NavigatorDefinition& row : rows) {
        if (!permisos.allowed(source.tipoObjeto, row.id, 1))
            continue;
        QString group = row.grupoAccesoRapido.trimmed();
        if (group.isEmpty())
            group = source.grupoPorDefecto;
        NavigatorItem item;
        item.caption = row.nombre;
        item.name = row.nombre;
        item.hint = QStringLiteral("Tipo=%1;Id=%2").arg(source.tipoObjeto).arg(row.id);
        item.tipoObjeto = source.tipoObjeto;
        item.idObjeto = row.id;
        model.grupo(group).items.append(item);
    }
}

} // namespace corvel::NavigatorBuilder
