/*
 * Tests the navigator: grouping permitted cubes, data sets and web pages into a NavigatorModel,
 * filtering items by caption, translating texts, and exposing the model through
 * NavigatorItemModel. Builder cases put definitions into the fake data by kind name ("cubo",
 * "conjunto_dato", "pagina_web") and set its permission rows. They call CargarPermisosUsuario
 * before CargarAccesoRapido and compare both the controller's model and what the fake window
 * received. describe flattens a model into text, so each case states its expected result as plain
 * lines.
 */
#include "ControllerFakes.h"

#include "shell/controller/NavigatorBuilder.h"

#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

// The model as "group: caption(hint), ..." lines, hidden items marked with "-".
QStringList describe(const NavigatorModel& model)
{
    QStringList lines;
    for (const NavigatorGroup& group : model.groups()) {
        QStringList items;
        for (const NavigatorItem& item : group.items)
            items << QStringLiteral("%1%2(%3)")
                         .arg(item.visible ? QString() : QStringLiteral("-"), item.caption, item.hint);
        lines << group.caption + QStringLiteral(": ") + items.join(QStringLiteral(", "));
    }
    return lines;
}

// One builder case. It holds the definitions of each kind, the permission rows as object type,
// object id, functionality code and enabled flag, and the describe lines expected.
struct BuildCase {
    const char* name;
    QVector<NavigatorDefinition> cubes;
    QVector<NavigatorDefinition> dataSets;
    QVector<NavigatorDefinition> pages;
    QVector<PermissionRow> grants;
    QStringList expected;
};

class NavigatorBuilding : public ::testing::TestWithParam<BuildCase> { };

TEST_P(NavigatorBuilding, GroupsThePermittedDefinitions)
{
    const BuildCase& c = GetParam();
    ControllerFixture f;
    f.data.definitions[QStringLiteral("cubo")] = c.cubes;
    f.data.definitions[QStringLiteral("conjunto_dato")] = c.dataSets;
    f.data.definitions[QStringLiteral("pagina_web")] = c.pages;
    f.data.permissions = c.grants;
    // Permissions are loaded before the fill, which keeps only granted definitions. With no
    // grants, no groups appear at all.
    f.controller->CargarPermisosUsuario();

    f.controller->CargarAccesoRapido();

    EXPECT_EQ(describe(f.controller->navigator()), c.expected);
    // The same lines must reach the fake window, so the fill also pushes the model to the view.
    EXPECT_EQ(describe(f.window.navigator), c.expected);
}

TEST(NavigatorTranslation, GroupsAndItemsTakeTheirTextsNowAndAtEveryLaterFill)
{
    ControllerFixture f;
    f.data.definitions[QStringLiteral("conjunto_dato")]
        = { { 5, "Clientes", "Ventas" }, { 6, "Productos", "Ventas" } };
    f.data.permissions = { { 6, 5, 1, 1 }, { 6, 6, 1, 1 } };
    f.controller->CargarPermisosUsuario();
    f.controller->CargarAccesoRapido();
    const QHash<QString, QString> texts { { "Ventas", "Sales" }, { "Clientes", "Customers" } };
    // The window is refreshed as soon as the translation is set. "Productos" has no entry and the
    // lookup returns an empty string, yet the original caption stays.
    f.controller->setNavigatorTranslation([&](const QString& name) { return texts.value(name); });
    const QStringList translated { "Sales: Customers(Tipo=6;Id=5), Productos(Tipo=6;Id=6)" };
    EXPECT_EQ(describe(f.window.navigator), translated);
    // "custom" matches only "Customers", not "Clientes", so the filter works on the translated
    // captions.
    f.controller->FiltrarAccesoRapido(QStringLiteral("custom"));
    EXPECT_EQ(describe(f.window.navigator),
        QStringList({ "Sales: Customers(Tipo=6;Id=5), -Productos(Tipo=6;Id=6)" }));
    // A new fill drops the filter and applies the translation again.
    f.controller->CargarAccesoRapido();
    EXPECT_EQ(describe(f.window.navigator), translated);
}

// Blank, all-space or null group names fall back to each kind's default group. Group names are
// trimmed but case counts: "Ventas" and " Ventas " merge, "ventas" stays apart. A data set or page
// in the group "Cubos" joins the cubes. Only grants with code 1 and enabled 1 count: id 5 has
// codes 6 and 2, id 7 is disabled, and the cube grant names id 2, not 1. Items are kept per id, so
// two items with the same name both show.
INSTANTIATE_TEST_SUITE_P(Navigator, NavigatorBuilding,
    ::testing::Values(
        BuildCase { "DefaultGroupsForBlankGroupNames", { { 1, "Cubo A", "" } }, { { 5, "Datos A", "   " } },
            { { 9, "Web A", QString() } }, { { 1, 1, 1, 1 }, { 6, 5, 1, 1 }, { 12, 9, 1, 1 } },
            { "Cubos: Cubo A(Tipo=1;Id=1)", "Conjuntos de dato: Datos A(Tipo=6;Id=5)",
                "Paginas Web: Web A(Tipo=12;Id=9)" } },
        BuildCase { "GroupNamesCountCaseAndAreTrimmed", {},
            { { 5, "A", "Ventas" }, { 6, "B", "ventas" }, { 7, "C", " Ventas " } }, {},
            { { 6, 5, 1, 1 }, { 6, 6, 1, 1 }, { 6, 7, 1, 1 } },
            { "Ventas: A(Tipo=6;Id=5), C(Tipo=6;Id=7)", "ventas: B(Tipo=6;Id=6)" } },
        BuildCase { "ADataSetInTheCubesGroupJoinsTheCubes", { { 1, "Cubo", "" } },
            { { 5, "Datos", "Cubos" }, { 6, "Otro", "Zeta" } }, { { 9, "Web", "Cubos" } },
            { { 1, 1, 1, 1 }, { 6, 5, 1, 1 }, { 6, 6, 1, 1 }, { 12, 9, 1, 1 } },
            { "Cubos: Cubo(Tipo=1;Id=1), Datos(Tipo=6;Id=5), Web(Tipo=12;Id=9)",
                "Zeta: Otro(Tipo=6;Id=6)" } },
        BuildCase { "ItemsWithoutCodeOneAreLeftOut", { { 1, "Cubo", "" } },
            { { 5, "Solo exportar", "" }, { 6, "Visible", "" }, { 7, "Deshabilitado", "" } }, {},
            { { 6, 5, 6, 1 }, { 6, 5, 2, 1 }, { 6, 6, 1, 1 }, { 6, 7, 1, 0 }, { 1, 2, 1, 1 } },
            { "Conjuntos de dato: Visible(Tipo=6;Id=6)" } },
        BuildCase { "EqualNamesGiveTwoItems", {}, { { 5, "Ventas", "G" }, { 8, "Ventas", "G" } }, {},
            { { 6, 5, 1, 1 }, { 6, 8, 1, 1 } }, { "G: Ventas(Tipo=6;Id=5), Ventas(Tipo=6;Id=8)" } },
        BuildCase { "NoPermissionsNoGroups", { { 1, "Cubo", "" } }, { { 5, "Datos", "G" } }, {}, {}, {} }),
    [](const auto& i) { return std::string(i.param.name); });

struct FilterCase {
    const char* name;
    const char* text;
    QStringList expected;
};

class NavigatorFilter : public ::testing::TestWithParam<FilterCase> { };

TEST_P(NavigatorFilter, ShowsTheItemsWhoseCaptionHoldsTheText)
{
    NavigatorModel model;
    for (const char* caption : { "Ventas Mensuales", "Eventos", "Compras" })
        model.grupo(QStringLiteral("G")).items.append({ QString::fromUtf8(caption), {}, 6, 1, true, {} });
    model.grupo(QStringLiteral("Vacío")).items.append({ QStringLiteral("Año fiscal"), {}, 6, 2, true, {} });
    model.filter(QStringLiteral("compras")); // a previous filter does not linger

    model.filter(QString::fromUtf8(GetParam().text));

    QStringList visible;
    for (const NavigatorGroup& group : model.groups()) {
        for (const NavigatorItem& item : group.items) {
            if (item.visible)
                visible << item.caption;
        }
    }
    EXPECT_EQ(visible, GetParam().expected);
    EXPECT_EQ(model.groups().size(), 2); // groups stay, even with every item hidden
}

// "ven" matches at the start of "Ventas Mensuales" and inside "Eventos". "s m" matches only across
// the blank in "Ventas Mensuales", because inner blanks are kept. "AÑO" matches "Año", and empty
// or all-blank text shows every item.
INSTANTIATE_TEST_SUITE_P(Navigator, NavigatorFilter,
    ::testing::Values(FilterCase { "SubstringAnywhereCaseIgnored", "ven", { "Ventas Mensuales", "Eventos" } },
        FilterCase { "OuterBlanksTrimmed", "  VEN  ", { "Ventas Mensuales", "Eventos" } },
        FilterCase { "InnerBlanksCount", "s m", { "Ventas Mensuales" } },
        FilterCase { "EmptyShowsAll", "", { "Ventas Mensuales", "Eventos", "Compras", "Año fiscal" } },
        FilterCase { "BlankShowsAll", "   ", { "Ventas Mensuales", "Eventos", "Compras", "Año fiscal" } },
        FilterCase { "AccentedLetters", "AÑO", { "Año fiscal" } },
        FilterCase { "NothingMatches", "xyz", {} }),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Navigator, TheFilterReachesTheWindowAndANewFillShowsEveryItem)
{
    ControllerFixture f;
    // Grants functionality code 1, the code the builder requires, for data sets 5 and 6.
    f.grant(6, 5, { 1 });
    f.grant(6, 6, { 1 });
    f.data.definitions[QStringLiteral("conjunto_dato")] = { { 5, "Ventas", "" }, { 6, "Compras", "" } };
    f.controller->CargarAccesoRapido();

    f.controller->FiltrarAccesoRapido(QStringLiteral("ven"));
    EXPECT_EQ(describe(f.window.navigator),
        (QStringList { "Conjuntos de dato: Ventas(Tipo=6;Id=5), -Compras(Tipo=6;Id=6)" }));

    // A new fill shows every item again, so the earlier "ven" filter does not carry over.
    f.controller->CargarAccesoRapido();
    EXPECT_EQ(describe(f.window.navigator),
        (QStringList { "Conjuntos de dato: Ventas(Tipo=6;Id=5), Compras(Tipo=6;Id=6)" }));
}

} // namespace

#include "shell/controller/NavigatorItemModel.h"

#include <QAbstractItemModelTester>

namespace {

TEST(NavigatorItemModel, ShowsGroupsAndTheirVisibleItemsWithHints)
{
    NavigatorModel navigator;
    navigator.grupo(QStringLiteral("Ventas")).items
        = { { QStringLiteral("Mensuales"), QStringLiteral("Tipo=6;Id=5"), 6, 5, true, {} },
              { QStringLiteral("Compras"), QStringLiteral("Tipo=6;Id=6"), 6, 6, true, {} } };
    navigator.grupo(QStringLiteral("Vacío"));
    NavigatorItemModel model;
    // The tester aborts on any inconsistency in the model's rows or indexes across the
    // setNavigator calls below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    model.setNavigator(navigator);
    ASSERT_EQ(model.rowCount(), 2);
    const QModelIndex sales = model.index(0, 0);
    ASSERT_EQ(model.rowCount(sales), 2);
    EXPECT_EQ(model.index(1, 0, sales).data().toString(), QStringLiteral("Compras"));
    EXPECT_EQ(model.index(1, 0, sales).data(NavigatorItemModel::HintRole).toString(),
        QStringLiteral("Tipo=6;Id=6"));
    // The empty group "Vacío" is still a top-level row, with no children.
    EXPECT_EQ(model.rowCount(model.index(1, 0)), 0);

    // After filtering, only visible items become child rows, while both groups remain.
    navigator.filter(QStringLiteral("mens"));
    model.setNavigator(navigator);
    ASSERT_EQ(model.rowCount(model.index(0, 0)), 1);
    EXPECT_EQ(model.index(0, 0, model.index(0, 0)).data().toString(), QStringLiteral("Mensuales"));
    EXPECT_EQ(model.rowCount(), 2);
}

} // namespace
