/*
 * Reconciles a layout's component list with its arrangement tree. One method gives built
 * components an item in the tree when they lack one. The other orders components by the tree's
 * item order.
 */
#include "documents/definitions/FormLayout.h"

#include <QHash>

namespace corvel {

void FormLayout::fillTree()
{
    for (const LayoutComponent& c : components) {
        // Skips components the viewer does not build, unnamed ones, and ones whose item already
        // exists, so a second call adds nothing.
        if (!c.isBuilt() || c.name.isEmpty() || tree.item(c.itemName()))
            continue;
        // Only fields get a caption, their field name; other kinds get an empty caption.
        const QString caption = c.type == LayoutComponent::campo() ? c.fieldName : QString();
        tree.addItem(c.name, caption, c.width, c.height);
    }
}

QList<LayoutComponent> FormLayout::componentsInOrder() const
{
    QHash<QString, int> rank;
    const QStringList order = tree.itemsInOrder();
    for (int i = 0; i < order.size(); ++i)
        rank.insert(order.at(i), i);
    QList<LayoutComponent> out = components;
    std::stable_sort(out.begin(), out.end(), [&](const LayoutComponent& a, const LayoutComponent& b) {
        // Components without an item rank at INT_MAX. stable_sort keeps their list order among
        // themselves and after all placed ones.
        return rank.value(a.itemName(), INT_MAX) < rank.value(b.itemName(), INT_MAX);
    });
    return out;
}

} // namespace corvel
