#pragma once

#include "documents/definitions/LayoutGroup.h"
#include "documents/definitions/LayoutItem.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corvel {

// The arrangement of a form's controls: a tree of groups whose leaves are items. Names are
// unique across groups and items; a name may not hold ",", "[" or "]" (the layout text lists
// children separated by commas and names sections with them).
class LayoutTree {
public:
    static QString nombreRaiz() { return QStringLiteral("Raiz"); }

    // A tree with its root only: vertical and hidden.
    LayoutTree();

    const QString& raiz() const { return m_raiz; }
    const QList<LayoutGroup>& grupos() const { return m_grupos; }
    const QList<LayoutItem>& items() const { return m_items; }

    const LayoutGroup* grupo(const QString& nombre) const;
    LayoutGroup* grupo(const QString& nombre);
    const LayoutItem* item(const QString& nombre) const;
    LayoutItem* item(const QString& nombre);
    bool contiene(const QString& nombre) const { return grupo(nombre) || item(nombre); }

    // Appends a group to `padre` (a group's name). Raises CorvelError for a name in use, an
    // invalid name or a missing parent.
    LayoutGroup& agregarGrupo(const QString& nombre, const QString& padre, LayoutOrientation orientacion,
        const QString& titulo = QString(), bool oculto = false);
    // The item of control `control` ("Item" + name) inside a new hidden horizontal group
    // appended to `padre` (the root when empty), as the viewer places a new control. An item
    // already present is left where it is. Returns the item's name.
    QString agregarItem(
        const QString& control, const QString& titulo, int ancho, int alto, const QString& padre = QString());
    // Removes an item and its name from its group.
    bool quitarItem(const QString& nombre);
    // Removes a group other than the root; its children take its place in its parent.
    bool quitarGrupo(const QString& nombre);
    // Moves a group or item into group `padre` at `posicion` among its children (the end when
    // out of range). Raises CorvelError for unknown names, the root, or a group moved into
    // itself or one of its own groups.
    void mover(const QString& nombre, const QString& padre, int posicion = -1);
    // The group that holds `nombre`; empty for the root and for names no group holds.
    QString padreDe(const QString& nombre) const;

    // Items reached from the root, depth first in child order: the order in which the viewer
    // walks its controls. Each name once, whatever cycles or repeats the children lists hold.
    QStringList itemsEnOrden() const;

    // Used by the reader: adds without placing, replaces the root's name, and drops children
    // names that name nothing or repeat an earlier place. A name the text could not carry
    // back (see nombreValido) is passed over, so what was read can always be written.
    void agregarGrupoSuelto(const LayoutGroup& grupo);
    void agregarItemSuelto(const LayoutItem& item);
    void setRaiz(const QString& nombre);
    void normalizar();

    bool operator==(const LayoutTree&) const = default;

    // Not blank, no blanks around it, no "," "[" "]" or line break.
    static bool nombreValido(const QString& nombre);

private:
    static void validarNombre(const QString& nombre);
    QString nombreLibre(const QString& base) const;

    QString m_raiz;
    QList<LayoutGroup> m_grupos;
    QList<LayoutItem> m_items;
};

} // namespace corvel
