#include "documents/definitions/LayoutTree.h"

#include "platform/core/CorvelError.h"

#include <QSet>

namespace corvel {

LayoutTree::LayoutTree()
    : m_raiz(nombreRaiz())
{
    LayoutGroup root;
    root.nombre = m_raiz;
    root.oculto = true;
    m_grupos << root;
}

const LayoutGroup* LayoutTree::grupo(const QString& nombre) const
{
    for (const LayoutGroup& g : m_grupos) {
        if (g.nombre == nombre)
            return &g;
    }
    return nullptr;
}

LayoutGroup* LayoutTree::grupo(const QString& nombre)
{
    return const_cast<LayoutGroup*>(std::as_const(*this).grupo(nombre));
}

const LayoutItem* LayoutTree::item(const QString& nombre) const
{
    for (const LayoutItem& i : m_items) {
        if (i.nombre == nombre)
            return &i;
    }
    return nullptr;
}

LayoutItem* LayoutTree::item(const QString& nombre)
{
    return const_cast<LayoutItem*>(std::as_const(*this).item(nombre));
}

bool LayoutTree::nombreValido(const QString& nombre)
{
    return !(nombre.trimmed().isEmpty() || nombre.contains(QLatin1Char(','))
        || nombre.contains(QLatin1Char('[')) || nombre.contains(QLatin1Char(']'))
        || nombre.contains(QLatin1Char('\n')) || nombre.contains(QLatin1Char('\r'))
        || nombre != nombre.trimmed());
}

void LayoutTree::validarNombre(const QString& nombre)
{
    if (!nombreValido(nombre))
        throw CorvelError(QStringLiteral("Nombre de elemento de diseño inválido: [%1]").arg(nombre));
}

QString LayoutTree::nombreLibre(const QString& base) const
{
    if (!contiene(base))
        return base;
    for (int n = 2;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!contiene(candidate))
            return candidate;
    }
}

LayoutGroup& LayoutTree::agregarGrupo(const QString& nombre, const QString& padre,
    LayoutOrientation orientacion, const QString& titulo, bool oculto)
{
    validarNombre(nombre);
    if (contiene(nombre))
        throw CorvelError(QStringLiteral("El elemento de diseño [%1] ya existe").arg(nombre));
    LayoutGroup* parent = grupo(padre);
    if (!parent)
        throw CorvelError(QStringLiteral("No existe el grupo de diseño [%1]").arg(padre));
    parent->hijos << nombre;
    LayoutGroup g;
    g.nombre = nombre;
    g.titulo = titulo;
    g.orientacion = orientacion;
    g.oculto = oculto;
    m_grupos << g;
    return m_grupos.last();
}

QString LayoutTree::agregarItem(
    const QString& control, const QString& titulo, int ancho, int alto, const QString& padre)
{
    const QString nombre = QStringLiteral("Item") + control;
    validarNombre(nombre);
    if (item(nombre))
        return nombre;
    if (grupo(nombre))
        throw CorvelError(QStringLiteral("El elemento de diseño [%1] ya existe").arg(nombre));
    const QString group = nombreLibre(QStringLiteral("Grupo") + nombre);
    agregarGrupo(group, padre.isEmpty() ? m_raiz : padre, LayoutOrientation::Horizontal, QString(), true);
    grupo(group)->hijos << nombre;
    LayoutItem added;
    added.nombre = nombre;
    added.titulo = titulo;
    added.ancho = ancho;
    added.alto = alto;
    m_items << added;
    return nombre;
}

bool LayoutTree::quitarItem(const QString& nombre)
{
    const auto before = m_items.size();
    m_items.removeIf([&](const LayoutItem& i) { return i.nombre == nombre; });
    if (m_items.size() == before)
        return false;
    for (LayoutGroup& g : m_grupos)
        g.hijos.removeAll(nombre);
    return true;
}

bool LayoutTree::quitarGrupo(const QString& nombre)
{
    if (nombre == m_raiz || !grupo(nombre))
        return false;
    const QStringList children = grupo(nombre)->hijos;
    const QString parent = padreDe(nombre);
    if (LayoutGroup* p = grupo(parent)) {
        const auto at = p->hijos.indexOf(nombre);
        p->hijos.removeAt(at);
        for (qsizetype i = 0; i < children.size(); ++i)
            p->hijos.insert(at + i, children.at(i));
    }
    m_grupos.removeIf([&](const LayoutGroup& g) { return g.nombre == nombre; });
    return true;
}

void LayoutTree::mover(const QString& nombre, const QString& padre, int posicion)
{
    if (!contiene(nombre) || nombre == m_raiz)
        throw CorvelError(QStringLiteral("No se puede mover el elemento de diseño [%1]").arg(nombre));
    if (!grupo(padre))
        throw CorvelError(QStringLiteral("No existe el grupo de diseño [%1]").arg(padre));
    for (QString up = padre; !up.isEmpty(); up = padreDe(up)) {
        if (up == nombre)
            throw CorvelError(
                QStringLiteral("El grupo de diseño [%1] no puede quedar dentro de sí mismo").arg(nombre));
    }
    if (LayoutGroup* old = grupo(padreDe(nombre)))
        old->hijos.removeAll(nombre);
    QStringList& children = grupo(padre)->hijos;
    if (posicion < 0 || posicion > children.size())
        posicion = int(children.size());
    children.insert(posicion, nombre);
}

QString LayoutTree::padreDe(const QString& nombre) const
{
    for (const LayoutGroup& g : m_grupos) {
        if (g.hijos.contains(nombre))
            return g.nombre;
    }
    return QString();
}

QStringList LayoutTree::itemsEnOrden() const
{
    QStringList out;
    QSet<QString> seen;
    // An explicit stack: a deep or cyclic tree read from a damaged text must not exhaust the
    // call stack.
    QList<QString> stack { m_raiz };
    while (!stack.isEmpty()) {
        const QString name = stack.takeLast();
        if (seen.contains(name))
            continue;
        seen.insert(name);
        if (item(name)) {
            out << name;
        } else if (const LayoutGroup* g = grupo(name)) {
            for (auto it = g->hijos.crbegin(); it != g->hijos.crend(); ++it)
                stack << *it;
        }
    }
    return out;
}

void LayoutTree::agregarGrupoSuelto(const LayoutGroup& g)
{
    if (!nombreValido(g.nombre))
        return;
    if (LayoutGroup* existing = grupo(g.nombre))
        *existing = g;
    else if (!item(g.nombre))
        m_grupos << g;
}

void LayoutTree::agregarItemSuelto(const LayoutItem& i)
{
    if (!nombreValido(i.nombre))
        return;
    if (LayoutItem* existing = item(i.nombre))
        *existing = i;
    else if (!grupo(i.nombre))
        m_items << i;
}

void LayoutTree::setRaiz(const QString& nombre)
{
    if (nombre == m_raiz || !nombreValido(nombre))
        return;
    // The empty root a new tree starts with gives way to the one the text names.
    const LayoutGroup* old = grupo(m_raiz);
    if (old && old->hijos.isEmpty() && m_raiz == nombreRaiz()) {
        const QString oldName = m_raiz;
        m_grupos.removeIf([&](const LayoutGroup& g) { return g.nombre == oldName; });
    }
    if (!grupo(nombre)) {
        LayoutGroup root;
        root.nombre = nombre;
        root.oculto = true;
        m_grupos << root;
    }
    m_raiz = nombre;
}

void LayoutTree::normalizar()
{
    QSet<QString> placed;
    // Keeps in each group reached the children that exist and have no earlier place; a group
    // is placed before its children are looked at, so no cycle survives.
    const auto walk = [&](const QString& top) {
        QList<QString> stack { top };
        placed.insert(top);
        while (!stack.isEmpty()) {
            LayoutGroup* g = grupo(stack.takeLast());
            if (!g)
                continue;
            QStringList kept;
            for (const QString& child : g->hijos) {
                if (!contiene(child) || placed.contains(child))
                    continue;
                placed.insert(child);
                kept << child;
                if (grupo(child))
                    stack << child;
            }
            g->hijos = kept;
        }
    };
    walk(m_raiz);
    // What the root does not reach is shown at its end rather than lost.
    QStringList loose;
    for (int i = 0; i < m_grupos.size(); ++i) {
        const QString name = m_grupos.at(i).nombre;
        if (!placed.contains(name)) {
            loose << name;
            walk(name);
        }
    }
    for (const LayoutItem& i : m_items) {
        if (!placed.contains(i.nombre)) {
            loose << i.nombre;
            placed.insert(i.nombre);
        }
    }
    grupo(m_raiz)->hijos << loose;
}

} // namespace corvel
