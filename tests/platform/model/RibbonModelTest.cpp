/*
 * Checks RibbonModel, a store of ribbon tabs, groups, items and an application menu in which every
 * element is looked up by its name. The tests cover several points: insertion order is kept;
 * groups and tabs can be looked up; items linked to no group still keep state by name; and
 * elementChanged and activeTabChanged fire only when a value really changes. They also check that
 * trigger reaches only enabled, visible items, and that bad names or bad placements raise
 * CorvelError. SmallRibbon builds the shared ribbon: two tabs, one group with two items, an
 * unlinked button and a menu item.
 */
#include "platform/model/RibbonModel.h"
#include "platform/core/CorvelError.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// Tab "Inicio" with group "Principal" (two buttons) and one button linked nowhere.
struct SmallRibbon {
    RibbonModel model;
    SmallRibbon()
    {
        // The order of the adds is the order that tabs(), groups() and items() report back.
        model.addTab("tabInicio", "Inicio");
        model.addTab("tabDiseno", "Diseño");
        model.addGroup("tabInicio", "tbPrincipal", "Principal");
        model.addItem("tbPrincipal", "blNuevo", RibbonElementKind::LargeButton, "Agregar");
        model.addItem("tbPrincipal", "bZoom", RibbonElementKind::Combo, "Zoom");
        // This overload takes no group, so the item belongs to no group and groupOf returns empty
        // for it.
        model.addItem("blHistorial", RibbonElementKind::LargeButton, "Historial");
        model.addItem("dxbExit", RibbonElementKind::MenuItem, "Salir");
        // The menu entry is added as an unlinked item and then joins the application menu by name.
        model.addToApplicationMenu("dxbExit");
    }
};

} // namespace

TEST(RibbonModel, KeepsStructureInOrderAndFindsEveryElementByName)
{
    SmallRibbon r;
    EXPECT_EQ(r.model.tabs(), QStringList({ "tabInicio", "tabDiseno" }));
    EXPECT_EQ(r.model.groups("tabInicio"), QStringList({ "tbPrincipal" }));
    EXPECT_TRUE(r.model.groups("tabDiseno").isEmpty());
    EXPECT_EQ(r.model.items("tbPrincipal"), QStringList({ "blNuevo", "bZoom" }));
    EXPECT_EQ(r.model.applicationMenu(), QStringList({ "dxbExit" }));
    EXPECT_EQ(r.model.groupOf("blNuevo"), "tbPrincipal");
    EXPECT_EQ(r.model.tabOf("tbPrincipal"), "tabInicio");
    EXPECT_EQ(r.model.caption("tabDiseno"), "Diseño");
    EXPECT_EQ(r.model.kind("bZoom"), RibbonElementKind::Combo);
    EXPECT_EQ(r.model.activeTab(), "tabInicio") << "the first tab starts active";
    // names() lists every element in the order it was added, across all kinds: first the tabs,
    // then the group, then the items.
    EXPECT_EQ(r.model.names(),
        QStringList(
            { "tabInicio", "tabDiseno", "tbPrincipal", "blNuevo", "bZoom", "blHistorial", "dxbExit" }));
}

TEST(RibbonModel, KeepsEveryGroupOfALargeTabWhileTheElementsGrow)
{
    // Adding groups grows the element storage; each must still land in its tab, in order.
    RibbonModel model;
    model.addTab("tabA", "A");
    model.addTab("tabB", "B");
    QStringList expectedA, expectedB;
    // The 400 groups alternate between the tabs: even i goes to tabA and odd i to tabB. So tabA
    // expects group0, group2, … and tabB expects group1, group3, …. Each group gets a single item.
    for (int i = 0; i < 400; ++i) {
        const QString tab = i % 2 ? "tabB" : "tabA";
        const QString group = QStringLiteral("group%1").arg(i);
        model.addGroup(tab, group, group);
        (i % 2 ? expectedB : expectedA).append(group);
        model.addItem(group, QStringLiteral("item%1").arg(i), RibbonElementKind::SmallButton, "x");
    }
    EXPECT_EQ(model.groups("tabA"), expectedA);
    EXPECT_EQ(model.groups("tabB"), expectedB);
    // The last group still finds its own item after all the growth.
    EXPECT_EQ(model.items("group399"), QStringList({ "item399" }));
}

TEST(RibbonModel, AnUnlinkedItemCarriesItsStateByName)
{
    SmallRibbon r;
    // The button is in no group, yet it still accepts and reports enabled, visible and caption
    // changes by its name.
    EXPECT_TRUE(r.model.groupOf("blHistorial").isEmpty());
    r.model.setEnabled("blHistorial", false);
    r.model.setVisible("blHistorial", false);
    r.model.setCaption("blHistorial", "History");
    EXPECT_FALSE(r.model.isEnabled("blHistorial"));
    EXPECT_FALSE(r.model.isVisible("blHistorial"));
    EXPECT_EQ(r.model.caption("blHistorial"), "History");
}

TEST(RibbonModel, SignalsOnlyRealChanges)
{
    SmallRibbon r;
    QSignalSpy changed(&r.model, &RibbonModel::elementChanged);
    r.model.setEnabled("blNuevo", true); // already enabled
    // Setting the caption to the value it already has does not emit elementChanged either.
    r.model.setCaption("blNuevo", "Agregar");
    EXPECT_EQ(changed.count(), 0);
    r.model.setEnabled("blNuevo", false);
    r.model.setText("bZoom", "100");
    // A group's visibility counts as an element change too. Each signal carries the changed
    // element's name first, in the order of the calls.
    r.model.setVisible("tbPrincipal", false);
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.at(0).at(0).toString(), "blNuevo");
    EXPECT_EQ(changed.at(1).at(0).toString(), "bZoom");
    EXPECT_EQ(changed.at(2).at(0).toString(), "tbPrincipal");

    QSignalSpy active(&r.model, &RibbonModel::activeTabChanged);
    // The first tab is already active, so setting it again emits nothing. Only the switch to
    // tabDiseno is signalled.
    r.model.setActiveTab("tabInicio");
    r.model.setActiveTab("tabDiseno");
    ASSERT_EQ(active.count(), 1);
    EXPECT_EQ(active.at(0).at(0).toString(), "tabDiseno");
}

TEST(RibbonModel, TriggerReachesOnlyCommandsTheUserCanReach)
{
    SmallRibbon r;
    QSignalSpy triggered(&r.model, &RibbonModel::triggered);
    // trigger returns true and emits triggered only for an item the user can reach. Disabling
    // blNuevo, or hiding the menu item dxbExit, makes it return false without a signal.
    EXPECT_TRUE(r.model.trigger("blNuevo"));
    r.model.setEnabled("blNuevo", false);
    EXPECT_FALSE(r.model.trigger("blNuevo"));
    r.model.setVisible("dxbExit", false);
    EXPECT_FALSE(r.model.trigger("dxbExit"));
    ASSERT_EQ(triggered.count(), 1);
    EXPECT_EQ(triggered.at(0).at(0).toString(), "blNuevo");
}

TEST(RibbonModel, RejectsUnknownNamesDuplicatesAndMisplacedElements)
{
    SmallRibbon r;
    // The lambda is true only when the call throws CorvelError. Any other exception leaves the
    // lambda and fails the test.
    const auto raises = [](auto&& f) {
        try {
            f();
        } catch (const CorvelError&) {
            return true;
        }
        return false;
    };
    EXPECT_TRUE(raises([&] { r.model.setEnabled("noSuchItem", false); }));
    EXPECT_TRUE(raises([&] { (void)r.model.caption("noSuchItem"); }));
    EXPECT_TRUE(raises([&] { r.model.addTab("blNuevo", "again"); })) << "names are unique across kinds";
    // Groups can hang only on tabs, and items only on groups.
    EXPECT_TRUE(raises([&] { r.model.addGroup("tbPrincipal", "g", "group inside a group"); }));
    EXPECT_TRUE(
        raises([&] { r.model.addItem("tabInicio", "x", RibbonElementKind::LargeButton, "item on a tab"); }));
    // blNuevo already belongs to tbPrincipal, so linking it a second time raises.
    EXPECT_TRUE(raises([&] { r.model.linkItem("tbPrincipal", "blNuevo"); })) << "an item lives in one group";
    // Tab is not an item kind, so it is refused when adding an item.
    EXPECT_TRUE(raises([&] { r.model.addItem("t", RibbonElementKind::Tab, "a tab is no item"); }));
    EXPECT_TRUE(raises([&] { r.model.setActiveTab("tbPrincipal"); }));
    EXPECT_TRUE(raises([&] { r.model.trigger("tabInicio"); }));
    // The rejected addItem of "x" left no element behind.
    EXPECT_FALSE(r.model.contains("x"));
}
