#include "documents/definitions/FormLayout.h"

#include <QHash>

namespace corvel {

void FormLayout::completarArbol()
{
    for (const LayoutComponent& c : componentes) {
        if (!c.seConstruye() || c.nombre.isEmpty() || arbol.item(c.nombreItem()))
            continue;
        const QString caption = c.tipo == LayoutComponent::campo() ? c.nombreCampo : QString();
        arbol.agregarItem(c.nombre, caption, c.ancho, c.alto);
    }
}

QList<LayoutComponent> FormLayout::componentesEnOrden() const
{
    QHash<QString, int> rank;
    const QStringList order = arbol.itemsEnOrden();
    for (int i = 0; i < order.size(); ++i)
        rank.insert(order.at(i), i);
    QList<LayoutComponent> out = componentes;
    std::stable_sort(out.begin(), out.end(), [&](const LayoutComponent& a, const LayoutComponent& b) {
        return rank.value(a.nombreItem(), INT_MAX) < rank.value(b.nombreItem(), INT_MAX);
    });
    return out;
}

} // namespace corvel
