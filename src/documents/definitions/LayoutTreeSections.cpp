#include "documents/definitions/LayoutTreeSections.h"

#include "documents/definitions/IniSection.h"
#include "platform/text/IniDocument.h"

namespace corvel {

namespace {

const QLatin1String kGrupo("Distribucion.Grupo ");
const QLatin1String kItem("Distribucion.Item ");

QString orientationName(LayoutOrientation o)
{
    switch (o) {
    case LayoutOrientation::Horizontal:
        return QStringLiteral("horizontal");
    case LayoutOrientation::Pestanas:
        return QStringLiteral("pestanas");
    case LayoutOrientation::Vertical:
        break;
    }
    return QStringLiteral("vertical");
}

LayoutOrientation orientationOf(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("horizontal"))
        return LayoutOrientation::Horizontal;
    if (n == QLatin1String("pestanas"))
        return LayoutOrientation::Pestanas;
    return LayoutOrientation::Vertical;
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

bool LayoutTreeSections::esPropia(const QString& section)
{
    return section.compare(seccion(), Qt::CaseInsensitive) == 0
        || section.startsWith(kGrupo, Qt::CaseInsensitive) || section.startsWith(kItem, Qt::CaseInsensitive);
}

bool LayoutTreeSections::presente(const IniDocument& ini)
{
    return ini.hasSection(seccion());
}

LayoutTree LayoutTreeSections::read(const IniDocument& ini)
{
    LayoutTree tree;
    if (!presente(ini))
        return tree;
    for (const IniDocument::SectionEntries& entries : ini.allEntries()) {
        const QString& section = entries.name;
        const bool isGroup = section.startsWith(kGrupo, Qt::CaseInsensitive);
        if (!isGroup && !section.startsWith(kItem, Qt::CaseInsensitive))
            continue;
        const IniSection s(entries.entries);
        const QString name = section.mid(isGroup ? kGrupo.size() : kItem.size()).trimmed();
        if (name.isEmpty())
            continue;
        if (isGroup) {
            LayoutGroup g;
            g.nombre = name;
            g.titulo = s.value(QStringLiteral("Titulo"));
            g.orientacion = orientationOf(s.value(QStringLiteral("Orientacion")));
            g.oculto = s.intValue(QStringLiteral("Oculto")) != 0;
            for (const QString& child : s.value(QStringLiteral("Hijos")).split(QLatin1Char(','))) {
                if (!child.trimmed().isEmpty())
                    g.hijos << child.trimmed();
            }
            tree.agregarGrupoSuelto(g);
        } else {
            tree.agregarItemSuelto(LayoutItem { name, s.value(QStringLiteral("Titulo")),
                s.intValue(QStringLiteral("Ancho")), s.intValue(QStringLiteral("Alto")) });
        }
    }
    const QString root = ini.value(seccion(), QStringLiteral("Raiz")).trimmed();
    if (!root.isEmpty() && !tree.item(root))
        tree.setRaiz(root);
    tree.normalizar();
    return tree;
}

QString LayoutTreeSections::text(const LayoutTree& tree, const QString& lineEnd)
{
    QString out = IniSection::text(seccion(),
        { { QStringLiteral("Version"), QStringLiteral("1") }, { QStringLiteral("Raiz"), tree.raiz() } },
        lineEnd);
    for (const LayoutGroup& g : tree.grupos()) {
        out += IniSection::text(kGrupo + g.nombre,
            { { QStringLiteral("Titulo"), quoted(g.titulo) },
                { QStringLiteral("Orientacion"), orientationName(g.orientacion) },
                { QStringLiteral("Oculto"), g.oculto ? QStringLiteral("1") : QStringLiteral("0") },
                { QStringLiteral("Hijos"), g.hijos.join(QLatin1Char(',')) } },
            lineEnd);
    }
    for (const LayoutItem& i : tree.items()) {
        out += IniSection::text(kItem + i.nombre,
            { { QStringLiteral("Titulo"), quoted(i.titulo) },
                { QStringLiteral("Ancho"), QString::number(i.ancho) },
                { QStringLiteral("Alto"), QString::number(i.alto) } },
            lineEnd);
    }
    return out;
}

} // namespace corvel
