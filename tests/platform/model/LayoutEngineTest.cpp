/*
 * Exercises LayoutEngine, a tree of named groups and leaves under a named root. It covers building
 * with addGroup, addItem and addLeaf, generated names, moves and removals and the CorvelError
 * refusals, renames, and property copying. It also covers the signals, including a single reset
 * for a nested beginUpdate and endUpdate batch. SmallLayout rebuilds the same small tree for each
 * test or case, so each one starts from a known shape.
 */
#include "platform/model/LayoutEngine.h"
#include "platform/core/CorvelError.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// Root
//   Datos (vertical, "Datos")
//     ItemNombre, ItemRut
//   Paginas (tabbed)
//     General (ItemDireccion)
//     Notas (ItemMemo)
struct SmallLayout {
    LayoutEngine engine { "Root" };
    SmallLayout()
    {
        // addGroup takes name, parent, direction and caption. addItem takes name, parent, control
        // and an optional caption, as itemOfControl("Rut") returning ItemRut shows below.
        engine.addGroup("Datos", "Root", LayoutDirection::Vertical, "Datos");
        engine.addItem("ItemNombre", "Datos", "Nombre", "Nombre");
        engine.addItem("ItemRut", "Datos", "Rut", "RUT");
        engine.addGroup("Paginas", "Root");
        // Paginas is tabbed, and its two child groups General and Notas are its pages.
        engine.setTabbed("Paginas", true);
        engine.addGroup("General", "Paginas", LayoutDirection::Vertical, "General");
        engine.addItem("ItemDireccion", "General", "Direccion");
        engine.addGroup("Notas", "Paginas", LayoutDirection::Vertical, "Notas");
        engine.addItem("ItemMemo", "Notas", "Memo");
    }
};

} // namespace

// children keeps insertion order, and indexOf gives the position within the parent, -1 for the
// root. itemsInOrder and groups walk depth-first in child order, and groups lists the root first.
// An unknown control gives an empty string, and the root shows neither caption nor border.
TEST(LayoutEngine, BuildsATreeAddressedByNameAndWalksItemsInOrder)
{
    SmallLayout l;
    EXPECT_EQ(l.engine.children("Root"), QStringList({ "Datos", "Paginas" }));
    EXPECT_EQ(l.engine.parentOf("ItemMemo"), "Notas");
    EXPECT_EQ(l.engine.indexOf("ItemRut"), 1);
    EXPECT_EQ(l.engine.indexOf("Root"), -1);
    EXPECT_EQ(l.engine.itemsInOrder(), QStringList({ "ItemNombre", "ItemRut", "ItemDireccion", "ItemMemo" }));
    EXPECT_EQ(l.engine.groups(), QStringList({ "Root", "Datos", "Paginas", "General", "Notas" }));
    EXPECT_EQ(l.engine.itemOfControl("Rut"), "ItemRut");
    EXPECT_EQ(l.engine.itemOfControl("Nada"), "");
    EXPECT_TRUE(l.engine.node("Paginas").tabbed);
    EXPECT_FALSE(l.engine.node("Root").captionVisible);
    EXPECT_FALSE(l.engine.node("Root").border);
}

TEST(LayoutEngine, RejectsBadNamesAndParents)
{
    // Each call throws CorvelError: a taken name, an unknown parent, a parent that is an item, a
    // blank name, an unknown node, removing the root, and making an item tabbed.
    SmallLayout l;
    EXPECT_THROW(l.engine.addItem("ItemRut", "Datos", "Otro"), CorvelError); // taken
    EXPECT_THROW(l.engine.addItem("X", "Nadie", "Otro"), CorvelError); // no such parent
    EXPECT_THROW(l.engine.addItem("X", "ItemRut", "Otro"), CorvelError); // parent is no group
    EXPECT_THROW(l.engine.addGroup(" ", "Root"), CorvelError);
    EXPECT_THROW(l.engine.node("Nadie"), CorvelError);
    EXPECT_THROW(l.engine.remove("Root"), CorvelError);
    EXPECT_THROW(l.engine.setTabbed("ItemRut", true), CorvelError);
}

TEST(LayoutEngine, GivesUnnamedNodesFreshNames)
{
    // A default-constructed engine still has a root named Root, which the calls below add to.
    // Empty names get a prefix for the kind and a number counted from 1 for each kind.
    LayoutEngine e;
    EXPECT_EQ(e.addGroup("", "Root"), "Group1");
    EXPECT_EQ(e.addGroup("", "Root"), "Group2");
    EXPECT_EQ(e.addLeaf(LayoutNodeKind::EmptySpace, "", "Group1"), "EmptySpace1");
    EXPECT_EQ(e.addLeaf(LayoutNodeKind::Separator, "", "Group1"), "Separator1");
    EXPECT_EQ(e.addLeaf(LayoutNodeKind::Splitter, "", "Group1"), "Splitter1");
    EXPECT_EQ(e.addItem("", "Group2", "Campo1"), "Item1");
    // Leaves that hold no control are not walked as items.
    EXPECT_EQ(e.itemsInOrder(), QStringList({ "Item1" }));
}

// addItemForControl names the item "Item" plus the control, wraps it in a new horizontal hidden
// group under the root, and stores the caption and size. For a control that is already placed, it
// returns the existing item without moving it or changing its caption.
TEST(LayoutEngine, PlacesEachNewControlInItsOwnHiddenHorizontalGroup)
{
    LayoutEngine e("dxLayoutControl1Group_Root1");
    const QString item = e.addItemForControl("Campo1", "Nombre", 121, 21);
    EXPECT_EQ(item, "ItemCampo1");
    const LayoutNode& group = e.node(e.parentOf(item));
    EXPECT_EQ(group.parent, "dxLayoutControl1Group_Root1");
    EXPECT_EQ(group.direction, LayoutDirection::Horizontal);
    EXPECT_TRUE(group.isHiddenGroup());
    const LayoutNode& n = e.node(item);
    EXPECT_EQ(n.control, "Campo1");
    EXPECT_EQ(n.caption, "Nombre");
    EXPECT_EQ(n.width, 121);
    EXPECT_EQ(n.height, 21);
    // A second call for the same control leaves the item where it is.
    e.move(item, e.root());
    EXPECT_EQ(e.addItemForControl("Campo1", "Otro", 1, 1), item);
    EXPECT_EQ(e.parentOf(item), e.root());
    EXPECT_EQ(e.node(item).caption, "Nombre");
}

// position is the node's index after the move. Past the end or -1 puts it last, and its current
// place changes nothing. Moving to another group removes the node from the old one.
TEST(LayoutEngine, MovesNodesBetweenAndWithinGroups)
{
    struct Case {
        const char* name;
        const char* group;
        int position;
        QStringList data;
        QStringList notes;
    };
    const Case cases[] = {
        { "ItemRut", "Datos", 0, { "ItemRut", "ItemNombre" }, { "ItemMemo" } },
        { "ItemNombre", "Datos", 1, { "ItemRut", "ItemNombre" }, { "ItemMemo" } },
        { "ItemNombre", "Datos", 9, { "ItemRut", "ItemNombre" }, { "ItemMemo" } },
        { "ItemNombre", "Datos", 0, { "ItemNombre", "ItemRut" }, { "ItemMemo" } }, // no change
        { "ItemNombre", "Notas", -1, { "ItemRut" }, { "ItemMemo", "ItemNombre" } },
        { "ItemRut", "Notas", 0, { "ItemNombre" }, { "ItemRut", "ItemMemo" } },
    };
    for (const Case& c : cases) {
        SmallLayout l;
        l.engine.move(c.name, c.group, c.position);
        EXPECT_EQ(l.engine.children("Datos"), c.data) << c.name << " -> " << c.group << c.position;
        EXPECT_EQ(l.engine.children("Notas"), c.notes) << c.name << " -> " << c.group << c.position;
        EXPECT_EQ(l.engine.parentOf(c.name), c.group);
    }
}

// A group cannot go under its own descendant or under itself, the root cannot move, and an item
// cannot be a parent. Each refusal leaves the tree as it was, as the final check of Paginas shows.
TEST(LayoutEngine, RefusesToMoveTheRootOrAGroupBelowItself)
{
    SmallLayout l;
    EXPECT_THROW(l.engine.move("Paginas", "Notas"), CorvelError);
    EXPECT_THROW(l.engine.move("Paginas", "Paginas"), CorvelError);
    EXPECT_THROW(l.engine.move("Root", "Datos"), CorvelError);
    EXPECT_THROW(l.engine.move("ItemRut", "ItemNombre"), CorvelError);
    EXPECT_EQ(l.engine.children("Paginas"), QStringList({ "General", "Notas" }));
}

// remove lifts a group's children into its parent at the group's own place. removeBranch deletes
// the group with every descendant, and clear empties the root but keeps it.
TEST(LayoutEngine, RemovingAGroupHandsItsChildrenToItsParentInPlace)
{
    SmallLayout l;
    l.engine.remove("Datos");
    EXPECT_EQ(l.engine.children("Root"), QStringList({ "ItemNombre", "ItemRut", "Paginas" }));
    EXPECT_FALSE(l.engine.contains("Datos"));
    l.engine.removeBranch("Paginas");
    EXPECT_EQ(l.engine.children("Root"), QStringList({ "ItemNombre", "ItemRut" }));
    EXPECT_FALSE(l.engine.contains("ItemMemo"));
    EXPECT_FALSE(l.engine.contains("General"));
    l.engine.clear();
    EXPECT_TRUE(l.engine.children("Root").isEmpty());
    EXPECT_TRUE(l.engine.itemsInOrder().isEmpty());
}

// Hidden items stay among their parent's children. hiddenItems lists them in walk order, so
// ItemNombre comes before ItemMemo even though it was hidden second.
TEST(LayoutEngine, HiddenItemsKeepTheirPlaceAndAreListed)
{
    SmallLayout l;
    l.engine.setVisible("ItemMemo", false);
    l.engine.setVisible("ItemNombre", false);
    EXPECT_EQ(l.engine.hiddenItems(), QStringList({ "ItemNombre", "ItemMemo" }));
    EXPECT_EQ(l.engine.children("Datos"), QStringList({ "ItemNombre", "ItemRut" }));
    l.engine.setVisible("ItemNombre", true);
    EXPECT_EQ(l.engine.hiddenItems(), QStringList({ "ItemMemo" }));
}

// rename keeps the position and points the children at the new name. A name already in use throws,
// and renaming the root changes what root() returns.
TEST(LayoutEngine, RenamingKeepsThePlaceAndTheChildren)
{
    SmallLayout l;
    l.engine.rename("Datos", "Principal");
    EXPECT_EQ(l.engine.children("Root"), QStringList({ "Principal", "Paginas" }));
    EXPECT_EQ(l.engine.parentOf("ItemRut"), "Principal");
    EXPECT_THROW(l.engine.rename("Principal", "ItemRut"), CorvelError);
    l.engine.rename("Root", "Raiz");
    EXPECT_EQ(l.engine.root(), "Raiz");
    EXPECT_EQ(l.engine.parentOf("Paginas"), "Raiz");
}

// setProperties copies every stored property but none of the structure.
TEST(LayoutEngine, KeepsEveryStoredPropertyOfANode)
{
    SmallLayout l;
    LayoutNode props = l.engine.node("ItemRut");
    props.caption = "R.U.T.";
    props.captionVisible = false;
    props.captionPosition = CaptionPosition::Top;
    props.captionAlignment = LayoutAlignment::End;
    props.captionMarked = true;
    props.width = 200;
    props.height = 40;
    props.horizontalAlignment = LayoutAlignment::Center;
    props.verticalAlignment = LayoutAlignment::Client;
    props.parent = "Root"; // structure is not touched through properties
    l.engine.setProperties(props);
    const LayoutNode& n = l.engine.node("ItemRut");
    EXPECT_EQ(n.caption, "R.U.T.");
    EXPECT_EQ(n.captionPosition, CaptionPosition::Top);
    EXPECT_EQ(n.captionAlignment, LayoutAlignment::End);
    EXPECT_TRUE(n.captionMarked);
    EXPECT_EQ(n.width, 200);
    EXPECT_EQ(n.verticalAlignment, LayoutAlignment::Client);
    EXPECT_EQ(n.parent, "Datos");

    // A node built elsewhere (a stored layout) comes in with every property.
    LayoutNode stored;
    stored.name = "Pagina";
    stored.kind = LayoutNodeKind::Group;
    stored.parent = "Paginas";
    stored.caption = "Otra";
    stored.direction = LayoutDirection::Horizontal;
    stored.captionVisible = false;
    stored.border = false;
    stored.children = { "ItemRut" }; // structure comes from the moves, not from here
    // Position 0 under the stored parent Paginas puts it first there. The given children are not
    // taken over, so the node equals stored with an empty child list, and with neither caption nor
    // border it reports a hidden group.
    l.engine.addNode(stored, 0);
    stored.children.clear();
    EXPECT_EQ(l.engine.node("Pagina"), stored);
    EXPECT_TRUE(l.engine.node("Pagina").isHiddenGroup());
    EXPECT_EQ(l.engine.children("Paginas").first(), "Pagina");

    // Every group, the root included, takes the indent.
    l.engine.setIndentAll(6);
    for (const QString& g : l.engine.groups())
        EXPECT_EQ(l.engine.node(g).indent, 6) << g.toStdString();
}

TEST(LayoutEngine, AnnouncesEachChangeOnce)
{
    SmallLayout l;
    QSignalSpy changed(&l.engine, &LayoutEngine::nodeChanged);
    QSignalSpy moved(&l.engine, &LayoutEngine::nodeMoved);
    QSignalSpy aboutToMove(&l.engine, &LayoutEngine::nodeAboutToBeMoved);
    QSignalSpy inserted(&l.engine, &LayoutEngine::nodeInserted);
    QSignalSpy removed(&l.engine, &LayoutEngine::nodeRemoved);

    // A caption equal to the current one emits nothing, so the two nodeChanged signals come from
    // the new caption and the visibility change.
    l.engine.setCaption("ItemRut", "RUT"); // same value: nothing
    l.engine.setCaption("ItemRut", "Rol");
    l.engine.setVisible("ItemRut", false);
    EXPECT_EQ(changed.count(), 2);

    // ItemNombre moves from index 0 to a final index of 1 in a two-item list. Counted before it is
    // taken out, that destination is 2.
    l.engine.move("ItemNombre", "Datos", 1);
    ASSERT_EQ(aboutToMove.count(), 1);
    // Announced with the target position counted before the move, as item views expect.
    EXPECT_EQ(aboutToMove.at(0).at(2).toInt(), 2);
    EXPECT_EQ(moved.at(0).at(1).toString(), "Datos");

    l.engine.addItem("ItemX", "Datos", "X");
    l.engine.remove("ItemX");
    EXPECT_EQ(inserted.count(), 1);
    ASSERT_EQ(removed.count(), 1);
    // The second argument of nodeMoved and nodeRemoved is the parent group.
    EXPECT_EQ(removed.at(0).at(1).toString(), "Datos");
}

TEST(LayoutEngine, ABatchOfChangesIsOneReset)
{
    LayoutEngine e;
    QSignalSpy about(&e, &LayoutEngine::aboutToReset);
    QSignalSpy reset(&e, &LayoutEngine::layoutReset);
    QSignalSpy inserted(&e, &LayoutEngine::nodeInserted);
    // Nested calls only count depth: the inner endUpdate emits nothing, and the outer one emits
    // aboutToReset and layoutReset once. No nodeInserted is emitted during the batch, yet both
    // items are in place in order.
    e.beginUpdate();
    e.addItemForControl("Campo1", "A", 0, 0);
    e.beginUpdate();
    e.addItemForControl("Campo2", "B", 0, 0);
    e.endUpdate();
    EXPECT_EQ(reset.count(), 0);
    e.endUpdate();
    EXPECT_EQ(about.count(), 1);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(e.itemsInOrder(), QStringList({ "ItemCampo1", "ItemCampo2" }));
}
