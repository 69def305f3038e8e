#include "documents/form/LayoutEngineText.h"

#include "platform/model/LayoutEngine.h"

#include <functional>
#include <utility>

namespace corvel {

namespace {

const std::pair<const char*, CaptionPosition> kPosiciones[] = {
    { "izquierda", CaptionPosition::Left },
    { "arriba", CaptionPosition::Top },
    { "derecha", CaptionPosition::Right },
    { "abajo", CaptionPosition::Bottom },
};

const std::pair<const char*, LayoutAlignment> kAlineaciones[] = {
    { "inicio", LayoutAlignment::Start },
    { "centro", LayoutAlignment::Center },
    { "fin", LayoutAlignment::End },
    { "llenar", LayoutAlignment::Client },
};

const std::pair<const char*, LayoutNodeKind> kClases[] = {
    { "", LayoutNodeKind::Item },
    { "espacio", LayoutNodeKind::EmptySpace },
    { "separador", LayoutNodeKind::Separator },
    { "divisor", LayoutNodeKind::Splitter },
};

template <class T, std::size_t N>
T desdeTexto(const std::pair<const char*, T> (&tabla)[N], const QString& texto, T omision)
{
    for (const auto& [nombre, valor] : tabla) {
        if (texto == QLatin1String(nombre))
            return valor;
    }
    return omision;
}

template <class T, std::size_t N> QString aTexto(const std::pair<const char*, T> (&tabla)[N], T valor)
{
    for (const auto& [nombre, v] : tabla) {
        if (v == valor)
            return QString::fromLatin1(nombre);
    }
    return QString::fromLatin1(tabla[0].first);
}

LayoutNode nodoDeGrupo(const LayoutGroup& g, const QString& padre)
{
    LayoutNode n;
    n.name = g.nombre;
    n.kind = LayoutNodeKind::Group;
    n.parent = padre;
    n.caption = g.titulo;
    n.tabbed = g.orientacion == LayoutOrientation::Pestanas;
    n.direction = g.orientacion == LayoutOrientation::Horizontal ? LayoutDirection::Horizontal
                                                                 : LayoutDirection::Vertical;
    n.border = g.borde.value_or(!g.oculto);
    n.captionVisible = g.tituloVisible.value_or(!g.oculto);
    n.visible = g.visible;
    n.indent = g.sangria;
    n.activeTab = g.pestanaActiva;
    return n;
}

LayoutNode nodoDeItem(const LayoutItem& i, const QString& padre)
{
    LayoutNode n;
    n.name = i.nombre;
    n.kind = desdeTexto(kClases, i.clase, LayoutNodeKind::Item);
    n.parent = padre;
    n.control = i.nombreControl();
    n.caption = i.titulo;
    n.width = i.ancho;
    n.height = i.alto;
    n.visible = i.visible;
    n.captionVisible = i.tituloVisible;
    n.captionPosition = desdeTexto(kPosiciones, i.posicionTitulo, CaptionPosition::Left);
    n.captionAlignment = desdeTexto(kAlineaciones, i.alineacionTitulo, LayoutAlignment::Start);
    n.horizontalAlignment = desdeTexto(kAlineaciones, i.alineacionHorizontal, LayoutAlignment::Client);
    n.verticalAlignment = desdeTexto(kAlineaciones, i.alineacionVertical, LayoutAlignment::Start);
    return n;
}

void cargarHijos(const LayoutTree& tree, const LayoutGroup& grupo, LayoutEngine& engine)
{
    for (const QString& hijo : grupo.hijos) {
        if (const LayoutGroup* g = tree.grupo(hijo)) {
            engine.addNode(nodoDeGrupo(*g, grupo.nombre));
            cargarHijos(tree, *g, engine);
        } else if (const LayoutItem* i = tree.item(hijo)) {
            engine.addNode(nodoDeItem(*i, grupo.nombre));
        }
    }
}

} // namespace

void LayoutEngineText::cargar(const LayoutTree& tree, LayoutEngine& engine)
{
    engine.beginUpdate();
    engine.clear();
    const LayoutGroup* raiz = tree.grupo(tree.raiz());
    if (engine.root() != tree.raiz())
        engine.rename(engine.root(), tree.raiz());
    if (raiz) {
        LayoutNode propiedades = nodoDeGrupo(*raiz, QString());
        engine.setProperties(propiedades);
        cargarHijos(tree, *raiz, engine);
    }
    engine.endUpdate();
}

LayoutTree LayoutEngineText::leer(const LayoutEngine& engine)
{
    LayoutTree tree;
    const auto grupo = [&](const LayoutNode& n) {
        LayoutGroup g;
        g.nombre = n.name;
        g.titulo = n.caption;
        g.orientacion = n.tabbed                         ? LayoutOrientation::Pestanas
            : n.direction == LayoutDirection::Horizontal ? LayoutOrientation::Horizontal
                                                         : LayoutOrientation::Vertical;
        // One way of writing each combination: the caption decides `Oculto`.
        g.oculto = !n.captionVisible;
        if (n.border != !g.oculto)
            g.borde = n.border;
        g.visible = n.visible;
        g.sangria = n.indent;
        g.pestanaActiva = n.activeTab;
        g.hijos = n.children;
        return g;
    };
    const auto hoja = [](const LayoutNode& h) {
        LayoutItem i;
        i.nombre = h.name;
        i.clase = aTexto(kClases, h.kind);
        i.titulo = h.caption;
        i.ancho = h.width;
        i.alto = h.height;
        i.visible = h.visible;
        i.tituloVisible = h.captionVisible;
        i.posicionTitulo = aTexto(kPosiciones, h.captionPosition);
        i.alineacionTitulo = aTexto(kAlineaciones, h.captionAlignment);
        i.alineacionHorizontal = aTexto(kAlineaciones, h.horizontalAlignment);
        i.alineacionVertical = aTexto(kAlineaciones, h.verticalAlignment);
        return i;
    };
    tree.setRaiz(engine.root());
    // Depth first in child order, groups before what they hold: the order of the text.
    QList<LayoutItem> hojas;
    const std::function<void(const QString&)> visitar = [&](const QString& nombre) {
        const LayoutNode& n = engine.node(nombre);
        if (!n.isGroup()) {
            hojas << hoja(n);
            return;
        }
        tree.agregarGrupoSuelto(grupo(n));
        for (const QString& hijo : n.children)
            visitar(hijo);
    };
    visitar(engine.root());
    for (const LayoutItem& i : hojas)
        tree.agregarItemSuelto(i);
    tree.normalizar();
    return tree;
}

} // namespace corvel
