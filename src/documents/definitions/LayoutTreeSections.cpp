/*
 * Converts a LayoutTree to and from its INI sections. Reading walks every section of the document
 * in order, turns each group or item section into a loose group or item, then takes the root from
 * the main section and calls normalize to repair the children lists. Writing puts the main section
 * first, then groups, then items, in the tree's list order. The core keys are always written; the
 * extra keys are written only when they differ from the defaults that the reader falls back on.
 */
#include "documents/definitions/LayoutTreeSections.h"

#include "documents/definitions/IniSection.h"
#include "platform/text/IniDocument.h"

namespace corvel {

namespace {

// Both prefixes end in a blank. Sections are matched against them case-insensitively, and the
// trimmed rest of the section name is the group or item name.
const QLatin1String kGroup("Distribucion.Grupo ");
const QLatin1String kItem("Distribucion.Item ");

// Vertical breaks out to the shared return, so Vertical and any unlisted value both write as
// "vertical".
QString orientationName(LayoutOrientation o)
{
    switch (o) {
    case LayoutOrientation::Horizontal:
        return QStringLiteral("horizontal");
    case LayoutOrientation::Tabs:
        return QStringLiteral("pestanas");
    case LayoutOrientation::Vertical:
        break;
    }
    return QStringLiteral("vertical");
}

// Anything unrecognised, including an empty value, reads as Vertical; " Horizontal " trims and
// lowercases to "horizontal".
LayoutOrientation orientationOf(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("horizontal"))
        return LayoutOrientation::Horizontal;
    if (n == QLatin1String("pestanas"))
        return LayoutOrientation::Tabs;
    return LayoutOrientation::Vertical;
}

// Booleans are written as "1"/"0", and the readers take them back as intValue != 0.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Keys beyond the first ones, read back only when present.
void readGroupExtras(const IniSection& s, LayoutGroup& g)
{
    // Borde and TituloVisible are set only when their key is present, so an unset value stays
    // distinct from an explicit 0 and is not written back.
    if (s.hasKey(QStringLiteral("Borde")))
        g.border = s.intValue(QStringLiteral("Borde")) != 0;
    if (s.hasKey(QStringLiteral("TituloVisible")))
        g.captionVisible = s.intValue(QStringLiteral("TituloVisible")) != 0;
    // These defaults (Visible 1, Sangria -1, PestanaActiva 0) are exactly the values
    // writeGroupExtras leaves out, so omitting a key reads back the same value.
    g.visible = s.intValue(QStringLiteral("Visible"), 1) != 0;
    g.indent = s.intValue(QStringLiteral("Sangria"), -1);
    g.activeTab = s.intValue(QStringLiteral("PestanaActiva"), 0);
}

void writeGroupExtras(const LayoutGroup& g, QList<std::pair<QString, QString>>& keys)
{
    if (g.border)
        keys.append({ QStringLiteral("Borde"), flag(*g.border) });
    if (g.captionVisible)
        keys.append({ QStringLiteral("TituloVisible"), flag(*g.captionVisible) });
    if (!g.visible)
        keys.append({ QStringLiteral("Visible"), flag(false) });
    if (g.indent != -1)
        keys.append({ QStringLiteral("Sangria"), QString::number(g.indent) });
    if (g.activeTab != 0)
        keys.append({ QStringLiteral("PestanaActiva"), QString::number(g.activeTab) });
}

// One default-constructed item, shared by the reader and the writer. Its text members are both the
// reader's fallbacks and the writer's comparison values, so the two always agree on what is
// omitted.
const LayoutItem& defaultItem()
{
    static const LayoutItem item;
    return item;
}

void readItemExtras(const IniSection& s, LayoutItem& i)
{
    const LayoutItem& d = defaultItem();
    // Clase has no default-item fallback; the writer emits it only when it is non-empty.
    i.className = s.value(QStringLiteral("Clase")).trimmed().toLower();
    i.visible = s.intValue(QStringLiteral("Visible"), 1) != 0;
    i.captionVisible = s.intValue(QStringLiteral("TituloVisible"), 1) != 0;
    // Texts are trimmed and lowercased, so "Arriba " reads as "arriba"; a missing key takes the
    // default item's value.
    i.captionPosition = s.value(QStringLiteral("PosicionTitulo"), d.captionPosition).trimmed().toLower();
    i.captionAlignment = s.value(QStringLiteral("AlineacionTitulo"), d.captionAlignment).trimmed().toLower();
    i.horizontalAlignment
        = s.value(QStringLiteral("AlineacionHorizontal"), d.horizontalAlignment).trimmed().toLower();
    i.verticalAlignment
        = s.value(QStringLiteral("AlineacionVertical"), d.verticalAlignment).trimmed().toLower();
}

void writeItemExtras(const LayoutItem& i, QList<std::pair<QString, QString>>& keys)
{
    const LayoutItem& d = defaultItem();
    if (!i.className.isEmpty())
        keys.append({ QStringLiteral("Clase"), i.className });
    if (!i.visible)
        keys.append({ QStringLiteral("Visible"), flag(false) });
    if (!i.captionVisible)
        keys.append({ QStringLiteral("TituloVisible"), flag(false) });
    // Pairs each key with a member pointer, so one loop compares every text member with the
    // default and writes only the ones that differ, in this fixed order.
    const std::pair<const char*, QString LayoutItem::*> texts[] = {
        { "PosicionTitulo", &LayoutItem::captionPosition },
        { "AlineacionTitulo", &LayoutItem::captionAlignment },
        { "AlineacionHorizontal", &LayoutItem::horizontalAlignment },
        { "AlineacionVertical", &LayoutItem::verticalAlignment },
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

// The main section must match exactly, ignoring case. Groups and items match by prefix, so
// "distribucion.item X" also counts.
bool LayoutTreeSections::isOwn(const QString& section)
{
    return section.compare(sectionName(), Qt::CaseInsensitive) == 0
        || section.startsWith(kGroup, Qt::CaseInsensitive) || section.startsWith(kItem, Qt::CaseInsensitive);
}

bool LayoutTreeSections::present(const IniDocument& ini)
{
    return ini.hasSection(sectionName());
}

// Without the main section, the result is a root-only tree even if group or item sections exist.
LayoutTree LayoutTreeSections::read(const IniDocument& ini)
{
    LayoutTree tree;
    if (!present(ini))
        return tree;
    // Sections are taken in document order, which becomes the order of the tree's group and item
    // lists.
    for (const IniDocument::SectionEntries& entries : ini.allEntries()) {
        const QString& section = entries.name;
        const bool isGroup = section.startsWith(kGroup, Qt::CaseInsensitive);
        if (!isGroup && !section.startsWith(kItem, Qt::CaseInsensitive))
            continue;
        const IniSection s(entries.entries);
        // "Distribucion.Grupo  Datos " gives "Datos". A section that is only the prefix leaves an
        // empty name and is skipped.
        const QString name = section.mid(isGroup ? kGroup.size() : kItem.size()).trimmed();
        if (name.isEmpty())
            continue;
        if (isGroup) {
            LayoutGroup g;
            g.name = name;
            g.caption = s.value(QStringLiteral("Titulo"));
            g.orientation = orientationOf(s.value(QStringLiteral("Orientacion")));
            g.hidden = s.intValue(QStringLiteral("Oculto")) != 0;
            // Children are split on commas, trimmed, and empty entries dropped: "A, ,B," gives A
            // and B.
            for (const QString& child : s.value(QStringLiteral("Hijos")).split(QLatin1Char(','))) {
                if (!child.trimmed().isEmpty())
                    g.children << child.trimmed();
            }
            readGroupExtras(s, g);
            tree.addLooseGroup(g);
        } else {
            LayoutItem item;
            item.name = name;
            item.caption = s.value(QStringLiteral("Titulo"));
            item.width = s.intValue(QStringLiteral("Ancho"));
            item.height = s.intValue(QStringLiteral("Alto"));
            readItemExtras(s, item);
            tree.addLooseItem(item);
        }
    }
    // Raiz is ignored when it is empty or names an item, which leaves the default root name.
    const QString root = ini.value(sectionName(), QStringLiteral("Raiz")).trimmed();
    if (!root.isEmpty() && !tree.item(root))
        tree.setRoot(root);
    // Runs last, because dropping unknown children and placing unreached entries needs every group
    // and item already added.
    tree.normalize();
    return tree;
}

QString LayoutTreeSections::text(const LayoutTree& tree, const QString& lineEnd)
{
    QString out = IniSection::text(sectionName(),
        { { QStringLiteral("Version"), QStringLiteral("1") }, { QStringLiteral("Raiz"), tree.root() } },
        lineEnd);
    for (const LayoutGroup& g : tree.groups()) {
        // The core keys are written even at their defaults. Hijos is joined with commas, which is
        // why a name may not contain one.
        QList<std::pair<QString, QString>> keys { { QStringLiteral("Titulo"), quoted(g.caption) },
            { QStringLiteral("Orientacion"), orientationName(g.orientation) },
            { QStringLiteral("Oculto"), flag(g.hidden) },
            { QStringLiteral("Hijos"), g.children.join(QLatin1Char(',')) } };
        writeGroupExtras(g, keys);
        out += IniSection::text(kGroup + g.name, keys, lineEnd);
    }
    for (const LayoutItem& i : tree.items()) {
        QList<std::pair<QString, QString>> keys { { QStringLiteral("Titulo"), quoted(i.caption) },
            { QStringLiteral("Ancho"), QString::number(i.width) },
            { QStringLiteral("Alto"), QString::number(i.height) } };
        writeItemExtras(i, keys);
        out += IniSection::text(kItem + i.name, keys, lineEnd);
    }
    return out;
}

} // namespace corvel
