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

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Keys beyond the first ones, read back only when present.
void readGroupExtras(const IniSection& s, LayoutGroup& g)
{
    if (s.hasKey(QStringLiteral("Borde")))
        g.borde = s.intValue(QStringLiteral("Borde")) != 0;
    if (s.hasKey(QStringLiteral("TituloVisible")))
        g.tituloVisible = s.intValue(QStringLiteral("TituloVisible")) != 0;
    g.visible = s.intValue(QStringLiteral("Visible"), 1) != 0;
    g.sangria = s.intValue(QStringLiteral("Sangria"), -1);
    g.pestanaActiva = s.intValue(QStringLiteral("PestanaActiva"), 0);
}

void writeGroupExtras(const LayoutGroup& g, QList<std::pair<QString, QString>>& keys)
{
    if (g.borde)
        keys.append({ QStringLiteral("Borde"), flag(*g.borde) });
    if (g.tituloVisible)
        keys.append({ QStringLiteral("TituloVisible"), flag(*g.tituloVisible) });
    if (!g.visible)
        keys.append({ QStringLiteral("Visible"), flag(false) });
    if (g.sangria != -1)
        keys.append({ QStringLiteral("Sangria"), QString::number(g.sangria) });
    if (g.pestanaActiva != 0)
        keys.append({ QStringLiteral("PestanaActiva"), QString::number(g.pestanaActiva) });
}

const LayoutItem& defaultItem()
{
    static const LayoutItem item;
    return item;
}

void readItemExtras(const IniSection& s, LayoutItem& i)
{
    const LayoutItem& d = defaultItem();
    i.clase = s.value(QStringLiteral("Clase")).trimmed().toLower();
    i.visible = s.intValue(QStringLiteral("Visible"), 1) != 0;
    i.tituloVisible = s.intValue(QStringLiteral("TituloVisible"), 1) != 0;
    i.posicionTitulo = s.value(QStringLiteral("PosicionTitulo"), d.posicionTitulo).trimmed().toLower();
    i.alineacionTitulo = s.value(QStringLiteral("AlineacionTitulo"), d.alineacionTitulo).trimmed().toLower();
    i.alineacionHorizontal
        = s.value(QStringLiteral("AlineacionHorizontal"), d.alineacionHorizontal).trimmed().toLower();
    i.alineacionVertical
        = s.value(QStringLiteral("AlineacionVertical"), d.alineacionVertical).trimmed().toLower();
}

void writeItemExtras(const LayoutItem& i, QList<std::pair<QString, QString>>& keys)
{
    const LayoutItem& d = defaultItem();
    if (!i.clase.isEmpty())
        keys.append({ QStringLiteral("Clase"), i.clase });
    if (!i.visible)
        keys.append({ QStringLiteral("Visible"), flag(false) });
    if (!i.tituloVisible)
        keys.append({ QStringLiteral("TituloVisible"), flag(false) });
    const std::pair<const char*, QString LayoutItem::*> texts[] = {
        { "PosicionTitulo", &LayoutItem::posicionTitulo },
        { "AlineacionTitulo", &LayoutItem::alineacionTitulo },
        { "AlineacionHorizontal", &LayoutItem::alineacionHorizontal },
        { "AlineacionVertical", &LayoutItem::alineacionVertical },
    };
    for (const auto& [key, member] : texts) {
        if (i.*member != d.*member)
            keys.append({ QString::fromLatin1(key), i.*member });
    }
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
            readGroupExtras(s, g);
            tree.agregarGrupoSuelto(g);
        } else {
            LayoutItem item;
            item.nombre = name;
            item.titulo = s.value(QStringLiteral("Titulo"));
            item.ancho = s.intValue(QStringLiteral("Ancho"));
            item.alto = s.intValue(QStringLiteral("Alto"));
            readItemExtras(s, item);
            tree.agregarItemSuelto(item);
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
        QList<std::pair<QString, QString>> keys { { QStringLiteral("Titulo"), quoted(g.titulo) },
            { QStringLiteral("Orientacion"), orientationName(g.orientacion) },
            { QStringLiteral("Oculto"), flag(g.oculto) },
            { QStringLiteral("Hijos"), g.hijos.join(QLatin1Char(',')) } };
        writeGroupExtras(g, keys);
        out += IniSection::text(kGrupo + g.nombre, keys, lineEnd);
    }
    for (const LayoutItem& i : tree.items()) {
        QList<std::pair<QString, QString>> keys { { QStringLiteral("Titulo"), quoted(i.titulo) },
            { QStringLiteral("Ancho"), QString::number(i.ancho) },
            { QStringLiteral("Alto"), QString::number(i.alto) } };
        writeItemExtras(i, keys);
        out += IniSection::text(kItem + i.nombre, keys, lineEnd);
    }
    return out;
}

} // namespace corvel
