#include "documents/definitions/LayoutTreeSections.h"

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

int toInt(qint64 v)
{
    return v < INT_MIN || v > INT_MAX ? 0 : int(v);
}

} // namespace

bool LayoutTreeSections::esPropia(const QString& section)
{
    return section.compare(seccion(), Qt::CaseInsensitive) == 0 || section.startsWith(kGrupo, Qt::CaseInsensitive)
        || section.startsWith(kItem, Qt::CaseInsensitive);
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
    for (const QString& section : ini.sections()) {
        if (section.startsWith(kGrupo, Qt::CaseInsensitive)) {
            LayoutGroup g;
            g.nombre = section.mid(kGrupo.size()).trimmed();
            g.titulo = ini.value(section, QStringLiteral("Titulo"));
            g.orientacion = orientationOf(ini.value(section, QStringLiteral("Orientacion")));
            g.oculto = ini.boolValue(section, QStringLiteral("Oculto"), false);
            for (const QString& child : ini.value(section, QStringLiteral("Hijos")).split(QLatin1Char(',')))
                if (!child.trimmed().isEmpty())
                    g.hijos << child.trimmed();
            if (!g.nombre.isEmpty())
                tree.agregarGrupoSuelto(g);
        } else if (section.startsWith(kItem, Qt::CaseInsensitive)) {
            LayoutItem i;
            i.nombre = section.mid(kItem.size()).trimmed();
            i.titulo = ini.value(section, QStringLiteral("Titulo"));
            i.ancho = toInt(ini.intValue(section, QStringLiteral("Ancho"), 0));
            i.alto = toInt(ini.intValue(section, QStringLiteral("Alto"), 0));
            if (!i.nombre.isEmpty())
                tree.agregarItemSuelto(i);
        }
    }
    const QString root = ini.value(seccion(), QStringLiteral("Raiz")).trimmed();
    if (!root.isEmpty() && !tree.item(root))
        tree.setRaiz(root);
    tree.normalizar();
    return tree;
}

void LayoutTreeSections::write(IniDocument& ini, const LayoutTree& tree)
{
    for (const QString& section : ini.sections()) {
        if (esPropia(section))
            ini.removeSection(section);
    }
    ini.setValue(seccion(), QStringLiteral("Version"), QStringLiteral("1"));
    ini.setValue(seccion(), QStringLiteral("Raiz"), tree.raiz());
    for (const LayoutGroup& g : tree.grupos()) {
        const QString s = kGrupo + g.nombre;
        ini.setValue(s, QStringLiteral("Titulo"), quoted(g.titulo));
        ini.setValue(s, QStringLiteral("Orientacion"), orientationName(g.orientacion));
        ini.setBool(s, QStringLiteral("Oculto"), g.oculto);
        ini.setValue(s, QStringLiteral("Hijos"), g.hijos.join(QLatin1Char(',')));
    }
    for (const LayoutItem& i : tree.items()) {
        const QString s = kItem + i.nombre;
        ini.setValue(s, QStringLiteral("Titulo"), quoted(i.titulo));
        ini.setInt(s, QStringLiteral("Ancho"), i.ancho);
        ini.setInt(s, QStringLiteral("Alto"), i.alto);
    }
}

} // namespace corvel
