/*
 * Tests that the customization panel's actions work on the selected node. The fixture engine holds
 * one captioned vertical group "Datos" under "Root" with one item, and each step selects a node
 * and then triggers a named action. Group settings applied while an item is selected land on that
 * item's group. Removing an item hides it, removing a group lifts its children into the parent,
 * and removing the root is refused.
 */
#include "platform/widgets/LayoutCustomizationPanel.h"
#include "platform/model/LayoutEngine.h"

#include <QAction>
#include <QSignalSpy>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

struct Panel {
    LayoutEngine engine;
    LayoutCustomizationPanel panel { &engine };
    Panel()
    {
        engine.addGroup("Datos", "Root", LayoutDirection::Vertical, "Datos");
        engine.addItem("ItemNombre", "Datos", "Nombre", "Nombre");
    }
    // The node is selected first because the triggered action works on the panel's current node.
    void run(const char* action, const char* selected)
    {
        panel.selectNode(selected);
        panel.action(action)->trigger();
    }
};

} // namespace

TEST(LayoutCustomizationPanel, ActsOnTheSelectedGroupOrTheGroupOfTheSelectedItem)
{
    Panel p;
    p.run("addGroup", "ItemNombre");
    // With an item selected, the new group goes into the item's group after its children and then
    // becomes the selection.
    EXPECT_EQ(p.engine.children("Datos"), QStringList({ "ItemNombre", "Group1" }));
    EXPECT_EQ(p.panel.selectedNode(), "Group1");

    p.run("tabbed", "Datos");
    EXPECT_TRUE(p.engine.node("Datos").tabbed);
    p.run("direction", "ItemNombre");
    EXPECT_EQ(p.engine.node("Datos").direction, LayoutDirection::Horizontal);
    p.run("border", "Datos");
    EXPECT_FALSE(p.engine.node("Datos").border);
    p.run("captionVisible", "ItemNombre");
    EXPECT_FALSE(p.engine.node("ItemNombre").captionVisible);
}

TEST(LayoutCustomizationPanel, RemovingAnItemHidesItAndRemovingAGroupKeepsItsChildren)
{
    Panel p;
    p.run("remove", "ItemNombre");
    EXPECT_EQ(p.engine.hiddenItems(), QStringList({ "ItemNombre" }));
    p.run("remove", "Datos");
    // With Datos gone, its child moves up into Root in the group's place.
    EXPECT_EQ(p.engine.children("Root"), QStringList({ "ItemNombre" }));

    // The spy is made before the refused removal so that the single refusal is counted.
    QSignalSpy refused(&p.panel, &LayoutCustomizationPanel::actionRefused);
    p.run("remove", "Root");
    EXPECT_EQ(refused.count(), 1);
    EXPECT_TRUE(p.engine.contains("Root"));
}
