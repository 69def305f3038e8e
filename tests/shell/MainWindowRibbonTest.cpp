/*
 * Checks the ribbon that MainWindowRibbon::build fills: the order and visibility of tabs, the
 * groups of the first tab, and the application menu. It also checks, by component name, each
 * listed element's caption, kind and group, one combo's width and one disabled button. An element
 * that sits in no group answers an empty group name.
 */
#include "shell/MainWindowRibbon.h"
#include "platform/model/RibbonModel.h"

#include <gtest/gtest.h>

using namespace corvel;
using K = RibbonElementKind;

TEST(MainWindowRibbon, TabsInDesignOrderWithTheirVisibility)
{
    RibbonModel r;
    MainWindowRibbon::build(r);
    // The order is the design order, not the numeric one: dxRibbonTab5 comes before dxRibbonTab4.
    EXPECT_EQ(r.tabs(),
        QStringList({ "dxRibbonTab1", "dxRibbonTab2", "dxRibbonTab3", "dxRibbonTab5", "dxRibbonTab4",
            "dxRibbonTab6", "dxRibbonTab7", "dxRibbonTab8", "dxRibbonTab9", "dxRibbonTab10" }));
    EXPECT_EQ(r.groups("dxRibbonTab1"), QStringList({ "tbPrincipal", "tbExtraer", "tbSkins" }));
    EXPECT_FALSE(r.isVisible("dxRibbonTab2")) << "Style Options";
    EXPECT_FALSE(r.isVisible("dxRibbonTab3")) << "Calendario";
    EXPECT_FALSE(r.isVisible("dxBarLargeButton96")) << "Editar con Excel";
    // The bar exists, since items can be asked of it, but it holds no items.
    EXPECT_TRUE(r.items("dxBarManagerBar1").isEmpty()) << "Picking is empty";
    // The application menu holds only save and exit, in that order.
    EXPECT_EQ(r.applicationMenu(), QStringList({ "dxbSave", "dxbExit" }));
}

TEST(MainWindowRibbon, ItemsByComponentName)
{
    RibbonModel r;
    MainWindowRibbon::build(r);
    struct Case {
        const char* name;
        const char* caption;
        K kind;
        const char* group; // "" for an item in no group
    };
    // Each case names an element by component name; an empty group marks an element that is in no
    // group.
    const Case cases[] = {
        { "dxRibbonTab1", "Inicio", K::Tab, "" },
        { "tbExtraer", "Extraer Información", K::Group, "" },
        { "blAlertas", "Asistencia en Linea", K::LargeButton, "tbPrincipal" },
        { "dxBarLargeButton11", "Acceso Rápido", K::LargeButton, "tbPrincipal" },
        { "blUltimaPagina", "Fin", K::LargeButton, "tbPrincipal" },
        { "bZoom", "Zoom", K::Combo, "tbPrincipal" },
        { "bEjecutar", "Ejecutar", K::SmallButton, "tbPrincipal" },
        { "dxBarSubItem13", "Exportar", K::SubItem, "tbExtraer" },
        { "cxBarEditItem1", "Apariencia", K::Combo, "tbSkins" },
        { "dxRibbonTab5", "Diseño", K::Tab, "" },
        { "dxBarLargeButton43", "Permisos", K::LargeButton, "dxBarManagerBar8" },
        { "dxBarLargeButton35", "Compañias Aseguradoras", K::LargeButton, "dxBarManagerBar6" },
        { "dxBarLargeButton71", "Division y Subdivision", K::LargeButton, "dxBarManagerBar10" },
        { "dxBarLargeButton73", "Deuda Actual en Web", K::LargeButton, "dxBarManagerBar16" },
        { "dxBarLargeButton57", "Documentacion", K::LargeButton, "dxBarManagerBar11" },
        { "blGantt", "Gantt", K::LargeButton, "tbLinks" },
        { "blHistorial", "Historial", K::LargeButton, "" },
        { "bGrafico", "Grafico", K::SmallButton, "" },
        { "dxBarLargeButton49", "Descuentos por Division", K::LargeButton, "" },
        { "dxBarLargeButton95", "Cerrar Pestaña", K::LargeButton, "" },
        { "cxBarEditItem3", "Gráfico", K::CheckItem, "" },
        { "dxbExit", "Salir", K::MenuItem, "" },
    };
    for (const Case& c : cases) {
        // ASSERT stops the test at the first missing name, since the lookups that follow need the
        // element.
        ASSERT_TRUE(r.contains(c.name)) << c.name;
        EXPECT_EQ(r.caption(c.name), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(r.kind(c.name), c.kind) << c.name;
        // Tabs and groups are containers, so their group is not checked.
        if (c.kind != K::Tab && c.kind != K::Group) {
            EXPECT_EQ(r.groupOf(c.name), QString(c.group)) << c.name;
        }
    }
    // The combo's width is part of the design.
    EXPECT_EQ(r.element("bZoom").width, 46);
    EXPECT_FALSE(r.isEnabled("dxBarLargeButton15")) << "Endosos";
}
