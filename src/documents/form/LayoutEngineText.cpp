/*
 * Copies a layout between the text's tree (groups, items and root name) and the layout engine, in
 * both directions. Lookup tables map the text's Spanish words to the engine's enums; a word that
 * is not found reads as a per-field default. When reading, a value the table lacks is written as
 * the table's first word. Loading clears the engine between beginUpdate and endUpdate, applies the
 * root group's properties to the engine's root, and adds nodes depth first. Reading walks the
 * engine the same way and rebuilds a tree, which is then normalized.
 */
#include "documents/form/LayoutEngineText.h"

#include "platform/model/LayoutEngine.h"

#include <functional>
#include <utility>

namespace corvel {

namespace {

// The first entry of each table is what `toText` writes for a value the table does not hold.
const std::pair<const char*, CaptionPosition> kPositions[] = {
    { "izquierda", CaptionPosition::Left },
    { "arriba", CaptionPosition::Top },
    { "derecha", CaptionPosition::Right },
    { "abajo", CaptionPosition::Bottom },
};

const std::pair<const char*, LayoutAlignment> kAlignments[] = {
    { "inicio", LayoutAlignment::Start },
    { "centro", LayoutAlignment::Center },
    { "fin", LayoutAlignment::End },
    { "llenar", LayoutAlignment::Client },
};

// A plain item has an empty class name, so an unknown or empty class name reads as an ordinary
// item.
const std::pair<const char*, LayoutNodeKind> kClasses[] = {
    { "", LayoutNodeKind::Item },
    { "espacio", LayoutNodeKind::EmptySpace },
    { "separador", LayoutNodeKind::Separator },
    { "divisor", LayoutNodeKind::Splitter },
};

// The scan compares exactly, letter case included, so "Arriba" does not match "arriba" and yields
// `fallback`.
template <class T, std::size_t N>
T fromText(const std::pair<const char*, T> (&tabla)[N], const QString& text, T fallback)
{
    for (const auto& [name, value] : tabla) {
        if (text == QLatin1String(name))
            return value;
    }
    return fallback;
}

// Example: a CaptionPosition missing from kPositions is written as "izquierda".
template <class T, std::size_t N> QString toText(const std::pair<const char*, T> (&tabla)[N], T value)
{
    for (const auto& [name, v] : tabla) {
        if (v == value)
            return QString::fromLatin1(name);
    }
    return QString::fromLatin1(tabla[0].first);
}

LayoutNode groupNode(const LayoutGroup& g, const QString& parent)
{
    LayoutNode n;
    n.name = g.name;
    n.kind = LayoutNodeKind::Group;
    n.parent = parent;
    n.caption = g.caption;
    // Tabs sets `tabbed` and leaves the direction vertical; only Horizontal gives a horizontal
    // direction.
    n.tabbed = g.orientation == LayoutOrientation::Tabs;
    n.direction = g.orientation == LayoutOrientation::Horizontal ? LayoutDirection::Horizontal
                                                                 : LayoutDirection::Vertical;
    // An unset border or caption flag follows the group's hidden state: a hidden group gets
    // neither, a visible one gets both.
    n.border = g.border.value_or(!g.hidden);
    n.captionVisible = g.captionVisible.value_or(!g.hidden);
    n.visible = g.visible;
    n.indent = g.indent;
    n.activeTab = g.activeTab;
    return n;
}

LayoutNode itemNode(const LayoutItem& i, const QString& parent)
{
    LayoutNode n;
    n.name = i.name;
    n.kind = fromText(kClasses, i.className, LayoutNodeKind::Item);
    n.parent = parent;
    n.control = i.controlName();
    n.caption = i.caption;
    n.width = i.width;
    n.height = i.height;
    n.visible = i.visible;
    n.captionVisible = i.captionVisible;
    n.captionPosition = fromText(kPositions, i.captionPosition, CaptionPosition::Left);
    n.captionAlignment = fromText(kAlignments, i.captionAlignment, LayoutAlignment::Start);
    // Horizontal alignment defaults to fill ("llenar"), while the other alignments default to
    // start.
    n.horizontalAlignment = fromText(kAlignments, i.horizontalAlignment, LayoutAlignment::Client);
    n.verticalAlignment = fromText(kAlignments, i.verticalAlignment, LayoutAlignment::Start);
    return n;
}

// Each group node is added before its children, so a child's parent already exists in the engine.
// A child named by neither a group nor an item is skipped.
void loadChildren(const LayoutTree& tree, const LayoutGroup& grupo, LayoutEngine& engine)
{
    for (const QString& child : grupo.children) {
        if (const LayoutGroup* g = tree.grupo(child)) {
            engine.addNode(groupNode(*g, grupo.name));
            loadChildren(tree, *g, engine);
        } else if (const LayoutItem* i = tree.item(child)) {
            engine.addNode(itemNode(*i, grupo.name));
        }
    }
}

} // namespace

void LayoutEngineText::load(const LayoutTree& tree, LayoutEngine& engine)
{
    engine.beginUpdate();
    // Clearing first means nodes from an earlier layout never survive a reload.
    engine.clear();
    const LayoutGroup* root = tree.grupo(tree.root());
    if (engine.root() != tree.root())
        engine.rename(engine.root(), tree.root());
    // With no root group the engine stays empty, but its root still takes the tree's root name.
    if (root) {
        // The root is not added as a node; its properties go onto the engine's own root.
        LayoutNode properties = groupNode(*root, QString());
        engine.setProperties(properties);
        loadChildren(tree, *root, engine);
    }
    engine.endUpdate();
}

LayoutTree LayoutEngineText::read(const LayoutEngine& engine)
{
    LayoutTree tree;
    const auto grupo = [&](const LayoutNode& n) {
        LayoutGroup g;
        g.name = n.name;
        g.caption = n.caption;
        g.orientation = n.tabbed                         ? LayoutOrientation::Tabs
            : n.direction == LayoutDirection::Horizontal ? LayoutOrientation::Horizontal
                                                         : LayoutOrientation::Vertical;
        // One way of writing each combination: the caption decides `Oculto`.
        g.hidden = !n.captionVisible;
        if (n.border != !g.hidden)
            g.border = n.border;
        g.visible = n.visible;
        g.indent = n.indent;
        g.activeTab = n.activeTab;
        g.children = n.children;
        return g;
    };
    const auto sheet = [](const LayoutNode& h) {
        LayoutItem i;
        i.name = h.name;
        i.className = toText(kClasses, h.kind);
        i.caption = h.caption;
        i.width = h.width;
        i.height = h.height;
        i.visible = h.visible;
        i.captionVisible = h.captionVisible;
        i.captionPosition = toText(kPositions, h.captionPosition);
        i.captionAlignment = toText(kAlignments, h.captionAlignment);
        i.horizontalAlignment = toText(kAlignments, h.horizontalAlignment);
        i.verticalAlignment = toText(kAlignments, h.verticalAlignment);
        return i;
    };
    // The tree's root takes the engine root's name, mirroring `load`.
    tree.setRoot(engine.root());
    // Depth first in child order, groups before what they hold: the order of the text.
    QList<LayoutItem> sheets;
    // Groups are added in visit order, while items are collected and added only after every group.
    const std::function<void(const QString&)> visit = [&](const QString& name) {
        const LayoutNode& n = engine.node(name);
        if (!n.isGroup()) {
            sheets << sheet(n);
            return;
        }
        tree.addLooseGroup(grupo(n));
        for (const QString& child : n.children)
            visit(child);
    };
    visit(engine.root());
    for (const LayoutItem& i : sheets)
        tree.addLooseItem(i);
    tree.normalize();
    return tree;
}

} // namespace corvel
