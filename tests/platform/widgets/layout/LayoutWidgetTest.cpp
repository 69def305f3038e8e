/*
 * Tests that LayoutWidget turns the engine's tree of groups, tabs, splitters and items into Qt
 * widgets around controls it is handed by name. The Form fixture registers five line edits, builds
 * the tree in the engine and calls rebuild once. Each test then changes the engine or the widgets
 * and checks which widget draws each node, where captions sit, what is shown, and how drops during
 * customization move nodes. Changes made through the engine after the first build are drawn only
 * once the event loop runs, which is why the tests call processEvents.
 */
#include "platform/widgets/LayoutWidget.h"
#include "platform/model/LayoutEngine.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace corvel;

namespace {

// Root: "Datos" (captioned group: Nombre, Rut), hidden horizontal group (Ciudad), tabs (General:
// Direccion; Notas: Memo).
struct Form {
    LayoutEngine engine;
    LayoutWidget widget { &engine };
    // QPointer turns null if the widget deletes a control, so a test can tell whether a control
    // survived a redraw.
    QHash<QString, QPointer<QLineEdit>> edits;

    Form()
    {
        for (const char* name : { "Nombre", "Rut", "Ciudad", "Direccion", "Memo" }) {
            auto* e = new QLineEdit;
            edits.insert(name, e);
            // The controls are handed over before the tree exists, and items refer to them by the
            // name given here, for example item ItemNombre to control Nombre.
            widget.setControl(name, e);
        }
        engine.addGroup("Datos", "Root", LayoutDirection::Vertical, "Datos");
        engine.addItem("ItemNombre", "Datos", "Nombre", "Nombre");
        engine.addItem("ItemRut", "Datos", "Rut", "RUT");
        // Creates the item, read back as ItemCiudad, inside a hidden horizontal group that
        // parentOf finds; the 121 ends up as the control's minimum width.
        engine.addItemForControl("Ciudad", "Ciudad", 121, 21);
        engine.addGroup("Paginas", "Root");
        engine.setTabbed("Paginas", true);
        engine.addGroup("General", "Paginas", LayoutDirection::Vertical, "General");
        engine.addItem("ItemDireccion", "General", "Direccion", "Dirección");
        engine.addGroup("Notas", "Paginas", LayoutDirection::Vertical, "Notas");
        engine.addItem("ItemMemo", "Notas", "Memo", "Memo");
        widget.resize(400, 300);
        widget.rebuild();
    }

    // True when the widget drawn for the node contains the control at any depth, so both the item
    // and every group above it hold it.
    bool holds(const QString& node, const QString& control) const
    {
        return widget.nodeWidget(node)->isAncestorOf(edits.value(control));
    }
};

} // namespace

TEST(LayoutWidget, DrawsGroupsTabsAndItemsWithTheirControls)
{
    Form f;
    auto* data = qobject_cast<QGroupBox*>(f.widget.nodeWidget("Datos"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->title(), "Datos");
    // The builder's hidden groups draw no box.
    EXPECT_FALSE(qobject_cast<QGroupBox*>(f.widget.nodeWidget(f.engine.parentOf("ItemCiudad"))));
    auto* tabs = qobject_cast<QTabWidget*>(f.widget.nodeWidget("Paginas"));
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Notas");
    EXPECT_TRUE(f.holds("ItemRut", "Rut"));
    EXPECT_TRUE(f.holds("Datos", "Nombre"));
    EXPECT_TRUE(f.holds("Notas", "Memo"));
    EXPECT_EQ(f.widget.captionLabel("ItemDireccion")->text(), "Dirección");
    // The width given to addItemForControl reaches the control as its minimum width.
    EXPECT_EQ(f.edits["Ciudad"]->minimumWidth(), 121);
}

TEST(LayoutWidget, PlacesTheCaptionWhereTheItemSays)
{
    // Each case pairs a caption position with a check on the caption and control rectangles; for
    // example, Left needs the caption's right edge to lie strictly before the control's left edge.
    struct Case {
        CaptionPosition position;
        bool (*where)(const QRect& caption, const QRect& control);
    };
    const Case cases[] = {
        { CaptionPosition::Left, [](const QRect& c, const QRect& e) { return c.right() < e.left(); } },
        { CaptionPosition::Right, [](const QRect& c, const QRect& e) { return c.left() > e.right(); } },
        { CaptionPosition::Top, [](const QRect& c, const QRect& e) { return c.bottom() < e.top(); } },
        { CaptionPosition::Bottom, [](const QRect& c, const QRect& e) { return c.top() > e.bottom(); } },
    };
    for (const Case& c : cases) {
        // Each case gets a fresh form so that one position's rebuild does not carry into the next.
        Form f;
        f.engine.setCaptionPosition("ItemRut", c.position);
        f.widget.rebuild();
        f.widget.show();
        // Geometry is laid out only once the widget is shown and pending events have run, so the
        // rectangles are read after this call.
        QCoreApplication::processEvents();
        QLabel* caption = f.widget.captionLabel("ItemRut");
        ASSERT_TRUE(caption);
        EXPECT_TRUE(c.where(caption->geometry(), f.edits["Rut"]->geometry())) << int(c.position);
    }
}

TEST(LayoutWidget, HiddenItemsAndCaptionsAreNotShown)
{
    Form f;
    // A hidden item, a hidden caption and a hidden tab page, all applied in one rebuild.
    f.engine.setVisible("ItemRut", false);
    f.engine.setCaptionVisible("ItemNombre", false);
    f.engine.setVisible("Notas", false);
    f.widget.rebuild();
    f.widget.show();
    // isVisible needs the control and all of its ancestors shown, which is why show() comes first.
    EXPECT_FALSE(f.edits["Rut"]->isVisible());
    EXPECT_TRUE(f.edits["Nombre"]->isVisible());
    // A hidden caption draws no label at all, while its control stays visible.
    EXPECT_EQ(f.widget.captionLabel("ItemNombre"), nullptr);
    // The hidden page drops out of the tab widget, so only one of the two tabs is left.
    EXPECT_EQ(qobject_cast<QTabWidget*>(f.widget.nodeWidget("Paginas"))->count(), 1);
}

TEST(LayoutWidget, RedrawsAfterTheEngineChangesAndKeepsTheControls)
{
    Form f;
    f.widget.show();
    // No rebuild is called here; the engine change alone leads to the redraw.
    f.engine.move("ItemRut", "Datos", 0);
    QCoreApplication::processEvents();
    // A tree drawn again while shown is shown too.
    EXPECT_TRUE(f.edits["Rut"]->isVisible());
    EXPECT_TRUE(f.widget.captionLabel("ItemNombre")->isVisible());
    f.engine.move("ItemRut", "General", 0);
    f.engine.setCaption("ItemNombre", "Razón social");
    QCoreApplication::processEvents(); // the redraw waits for the event loop
    // The pointer is still set: the redraw moves the same control into its new place instead of
    // deleting it.
    ASSERT_TRUE(f.edits["Rut"]);
    EXPECT_TRUE(f.holds("General", "Rut"));
    EXPECT_EQ(f.widget.captionLabel("ItemNombre")->text(), "Razón social");
    // Removing Paginas also takes away its pages and the items in them, Direccion and Memo.
    f.engine.removeBranch("Paginas");
    QCoreApplication::processEvents();
    // Controls whose items went away stay with the widget, hidden.
    ASSERT_TRUE(f.edits["Memo"]);
    EXPECT_EQ(f.edits["Memo"]->parentWidget(), &f.widget);
    EXPECT_TRUE(f.edits["Memo"]->isHidden());
    // takeControl hands the control back without a parent, so the caller owns it and deletes it.
    QWidget* taken = f.widget.takeControl("Memo");
    EXPECT_EQ(taken->parentWidget(), nullptr);
    delete taken;
}

// Choosing a tab in the drawn widget writes activeTab back to the engine. Going the other way, an
// activeTab set in the engine is applied on rebuild.
TEST(LayoutWidget, ChoosingATabIsKeptInTheEngineWithoutARedraw)
{
    Form f;
    QPointer<QTabWidget> tabs = qobject_cast<QTabWidget*>(f.widget.nodeWidget("Paginas"));
    tabs->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.engine.node("Paginas").activeTab, 1);
    // The tab widget is the same pointer, so writing the tab back caused no redraw.
    EXPECT_EQ(f.widget.nodeWidget("Paginas"), tabs.data());
    f.engine.setActiveTab("Paginas", 0);
    f.widget.rebuild();
    EXPECT_EQ(qobject_cast<QTabWidget*>(f.widget.nodeWidget("Paginas"))->currentIndex(), 0);
}

TEST(LayoutWidget, ASplitterCutsItsGroupIntoPanes)
{
    Form f;
    // A splitter leaf at index 1 of Datos sits between Nombre and Rut and cuts the group into two
    // panes, one for the items before it and one for the items after it.
    f.engine.addLeaf(LayoutNodeKind::Splitter, "Corte", "Datos", 1);
    f.widget.rebuild();
    auto* splitter = f.widget.nodeWidget("Datos")->findChild<QSplitter*>();
    ASSERT_TRUE(splitter);
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_TRUE(splitter->widget(0)->isAncestorOf(f.edits["Nombre"]));
    EXPECT_TRUE(splitter->widget(1)->isAncestorOf(f.edits["Rut"]));
}

TEST(LayoutWidget, DroppingAnItemWhileCustomisingMovesIt)
{
    Form f;
    f.engine.setCustomizing(true);
    // While customizing, controls let mouse events pass through to the widgets beneath them.
    EXPECT_TRUE(f.edits["Rut"]->testAttribute(Qt::WA_TransparentForMouseEvents));

    struct Case {
        const char* dragged;
        const char* target;
        bool lowerHalf;
        const char* group;
        QStringList children;
    };
    // A drop on an item's top half places the dragged node before it, and a drop on the lower half
    // places it after. For example, ItemRut on ItemNombre at y 0 gives Rut then Nombre. A node
    // dropped on its own lower half stays where it is, and ItemMemo dropped on General's top edge
    // goes into that group, after its only item.
    const Case cases[] = {
        { "ItemRut", "ItemNombre", false, "Datos", { "ItemRut", "ItemNombre" } },
        { "ItemNombre", "ItemRut", true, "Datos", { "ItemRut", "ItemNombre" } },
        { "ItemNombre", "ItemNombre", true, "Datos", { "ItemNombre", "ItemRut" } },
        { "ItemMemo", "ItemNombre", true, "Datos", { "ItemNombre", "ItemMemo", "ItemRut" } },
        { "ItemMemo", "General", false, "General", { "ItemDireccion", "ItemMemo" } },
    };
    for (const Case& c : cases) {
        // Each case gets a fresh form because each drop changes the tree.
        Form g;
        g.engine.setCustomizing(true);
        QWidget* target = g.widget.nodeWidget(c.target);
        // x 2 is just inside the target; y 0 is its top row and height - 1 its last row.
        const QPoint pos(2, c.lowerHalf ? target->height() - 1 : 0);
        EXPECT_TRUE(g.widget.dropNode(c.dragged, target, pos)) << c.dragged << " on " << c.target;
        EXPECT_EQ(g.engine.children(c.group), c.children) << c.dragged << " on " << c.target;
    }

    QSignalSpy refused(&f.widget, &LayoutWidget::customizationRefused);
    // Dropping Paginas into Notas, one of its own pages, is refused: dropNode returns false and
    // customizationRefused fires once.
    EXPECT_FALSE(f.widget.dropNode("Paginas", f.widget.nodeWidget("Notas"), QPoint()));
    EXPECT_EQ(refused.count(), 1);
    f.engine.setCustomizing(false);
    // Leaving customization gives the controls their mouse events back.
    EXPECT_FALSE(f.edits["Rut"]->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(LayoutWidget, ARedrawDueAfterTheEngineIsGoneDoesNothing)
{
    // The engine is held apart from the widget so that it can be destroyed while the widget still
    // refers to it.
    auto engine = std::make_unique<LayoutEngine>();
    LayoutWidget widget(engine.get());
    engine->addItemForControl("Campo1", "Uno", 0, 0); // schedules a redraw
    engine.reset();
    // The redraw scheduled by the line above runs only after the engine is gone, and then engine()
    // reads null.
    QCoreApplication::processEvents();
    widget.rebuild();
    EXPECT_EQ(widget.engine(), nullptr);
}

TEST(LayoutWidget, AMarkedCaptionShowsTheMarkBesideIt)
{
    Form f;
    QPixmap mark(8, 8);
    mark.fill(Qt::red);
    f.widget.setMarkIcon(QIcon(mark));
    f.engine.setCaptionMarked("ItemRut", true);
    f.widget.rebuild();
    QWidget* frame = f.widget.nodeWidget("ItemRut");
    int marks = 0;
    // Counts the labels with a pixmap in the item's frame. The mark label is the only such label,
    // while an unmarked item holds just its caption label.
    for (QLabel* label : frame->findChildren<QLabel*>())
        marks += label->pixmap().isNull() ? 0 : 1;
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(f.widget.nodeWidget("ItemNombre")->findChildren<QLabel*>().size(), 1); // its caption only
}
