/*
 * Checks that RibbonBar builds its tabs, groups and items from a RibbonModel, follows later model
 * changes, and reports clicks by component name through itemClicked. The Fixture fills a model
 * with three tabs (one hidden), two groups, a large and a small button, an editable combo and an
 * application-menu item, then builds and shows the bar. Tests reach each widget through widgetFor
 * by component name. The last test watches every Show event to confirm that building and
 * rebuilding the bar opens no top-level window besides its parent.
 */
#include "platform/widgets/RibbonBar.h"
#include "platform/model/RibbonModel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

struct Fixture {
    RibbonModel model;
    // The bar is created only after the model is filled, so the first build already sees every
    // element.
    std::unique_ptr<RibbonBar> bar;
    Fixture()
    {
        model.addTab("tabInicio", "Inicio");
        model.addTab("tabOculto", "Oculto");
        model.addTab("tabBodega", "Bodega");
        model.addGroup("tabInicio", "tbPrincipal", "Principal");
        model.addItem("tbPrincipal", "blNuevo", RibbonElementKind::LargeButton, "Agregar");
        model.addItem("tbPrincipal", "bEjecutar", RibbonElementKind::SmallButton, "Ejecutar");
        model.addItem("tbPrincipal", "bZoom", RibbonElementKind::Combo, "Zoom");
        model.setEditable("bZoom", true);
        model.addGroup("tabBodega", "tbTransporte", "Transporte");
        model.addItem("tbTransporte", "blSalidas", RibbonElementKind::LargeButton, "Salidas");
        model.addItem("dxbExit", RibbonElementKind::MenuItem, "Salir");
        model.addToApplicationMenu("dxbExit");
        model.setVisible("tabOculto", false);
        bar = std::make_unique<RibbonBar>(&model);
        bar->resize(900, 130);
        bar->show();
    }
    // Returns null when the name has no widget or its widget is not a QToolButton.
    QToolButton* button(const QString& name) { return qobject_cast<QToolButton*>(bar->widgetFor(name)); }
};

QStringList tabCaptions(QTabBar* tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

} // namespace

TEST(RibbonBar, DrawsVisibleTabsAndFollowsTheModel)
{
    Fixture f;
    // tabOculto was hidden before the bar was built, so only the two visible tabs appear.
    EXPECT_EQ(tabCaptions(f.bar->tabBar()), QStringList({ "Inicio", "Bodega" }));
    ASSERT_NE(f.button("blNuevo"), nullptr);
    EXPECT_EQ(f.button("blNuevo")->text(), "Agregar");
    EXPECT_EQ(f.button("blNuevo")->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(f.button("bEjecutar")->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);

    // Every change goes to the model alone; the checks below show that the bar applied each one.
    f.model.setCaption("blNuevo", "Add");
    f.model.setEnabled("bEjecutar", false);
    f.model.setVisible("tbPrincipal", false);
    f.model.setCaption("tabBodega", "Warehouse");
    EXPECT_EQ(f.button("blNuevo")->text(), "Add");
    EXPECT_FALSE(f.button("bEjecutar")->isEnabled());
    EXPECT_FALSE(f.bar->widgetFor("tbPrincipal")->isVisible());
    EXPECT_EQ(tabCaptions(f.bar->tabBar()), QStringList({ "Inicio", "Warehouse" }));

    // Showing the tab again puts it back in model order, between the other two.
    f.model.setVisible("tabOculto", true);
    EXPECT_EQ(tabCaptions(f.bar->tabBar()), QStringList({ "Inicio", "Oculto", "Warehouse" }));
}

TEST(RibbonBar, HidingTheActiveTabShowsTheFirstVisibleOne)
{
    Fixture f;
    f.model.setActiveTab("tabBodega");
    EXPECT_EQ(f.bar->tabBar()->tabText(f.bar->tabBar()->currentIndex()), "Bodega");
    // Hiding the active tab moves the selection to the first visible tab and writes that choice
    // back to the model's activeTab.
    f.model.setVisible("tabBodega", false);
    EXPECT_EQ(f.bar->tabBar()->tabText(f.bar->tabBar()->currentIndex()), "Inicio");
    EXPECT_EQ(f.model.activeTab(), "tabInicio");
}

TEST(RibbonBar, ClicksEmitTheComponentNameOfReachableItems)
{
    Fixture f;
    QSignalSpy clicked(f.bar.get(), &RibbonBar::itemClicked);
    QTest::mouseClick(f.button("blNuevo"), Qt::LeftButton);
    // The second click, on the now disabled button, emits nothing, as the expected name list
    // shows.
    f.model.setEnabled("blNuevo", false);
    QTest::mouseClick(f.button("blNuevo"), Qt::LeftButton);
    // Triggering the application menu's first action emits the menu item's name.
    f.bar->applicationMenu()->actions().first()->trigger();

    auto* combo = f.bar->widgetFor("bZoom")->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    combo->lineEdit()->setText("150");
    // Return in the editable combo emits its name and stores the typed text in the model.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);

    QStringList names;
    for (const auto& call : clicked)
        names << call.at(0).toString();
    EXPECT_EQ(names, QStringList({ "blNuevo", "dxbExit", "bZoom" }));
    EXPECT_EQ(f.model.text("bZoom"), "150");
}

namespace {

// Records every window that is shown while it lives.
struct ShownWindows : QObject {
    QStringList names;
    // The filter sits on the application, so it sees Show events for every widget while this
    // object lives; returning false lets each event go on.
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only widgets that are windows are recorded, as class name and object name.
        if (event->type() == QEvent::Show && widget && widget->isWindow())
            names << widget->metaObject()->className() + QStringLiteral(":") + widget->objectName();
        return false;
    }
};

} // namespace

TEST(RibbonBar, BuildingShowsNoWindowOfItsOwn)
{
    QWidget window;
    window.setObjectName(QStringLiteral("principal"));
    RibbonModel model;
    ShownWindows shown;
    model.addTab("tabInicio", "Inicio");
    model.addGroup("tabInicio", "tbPrincipal", "Principal");
    model.addItem("tbPrincipal", "blNuevo", RibbonElementKind::LargeButton, "Agregar");
    model.addItem("tbPrincipal", "bEjecutar", RibbonElementKind::SmallButton, "Ejecutar");
    model.addItem("tbPrincipal", "bZoom", RibbonElementKind::Combo, "Zoom");
    model.addGroup("tabInicio", "tbOculto", "Oculto");
    model.setVisible("tbOculto", false);
    // The bar is parented to the window before the window is shown, and pending events run before
    // anything is checked.
    auto* bar = new RibbonBar(&model, &window);
    QCoreApplication::processEvents();
    // A change of structure after the window is up rebuilds every widget.
    window.show();
    // Adding a group and an item after the window is shown triggers the rebuild.
    model.addGroup("tabInicio", "tbOtro", "Otro");
    model.addItem("tbOtro", "blOtro", RibbonElementKind::LargeButton, "Otro");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The rebuilt button must sit inside the main window, not in a window of its own.
    ASSERT_NE(bar->widgetFor("blOtro"), nullptr);
    EXPECT_EQ(bar->widgetFor("blOtro")->window(), &window);
    // Only the main window's own Show was seen, so neither the build nor the rebuild opened a
    // window.
    EXPECT_EQ(shown.names, QStringList({ "QWidget:principal" }));
}
