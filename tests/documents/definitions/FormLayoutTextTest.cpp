/*
 * Checks FormLayoutText, which turns a FormLayout into INI-style text and back. The text holds a
 * [Distribucion] arrangement tree of groups and items, written first, then a [Lista de
 * Componentes] of numbered entries ending with Items. Builders make field, grid and button
 * components, and sample() places them in a tab group of two pages with a button beneath. Around
 * exact output and round trips, the tests cover numbering in arrangement order, defaults for
 * partial entries, damaged counts, foreign sections kept in front, refusal of line-breaking texts,
 * repair of damaged trees, LayoutTree's editing rules and the older one-line LegacyLayout form.
 */
#include "documents/definitions/FormLayoutText.h"
#include "documents/definitions/LayoutTreeSections.h"
#include "platform/core/CorvelError.h"
#include "platform/text/IniDocument.h"

#include "../../runtime/LocaleScope.h"

#include <gtest/gtest.h>

using namespace corvel;

namespace {

// Builds a field component. The default 121 by 21 size is what the expected texts show as
// AnchoComponente and AltoComponente.
LayoutComponent campo(const QString& name, const QString& field, int w = 121, int h = 21)
{
    LayoutComponent c;
    c.type = LayoutComponent::campo();
    c.name = name;
    c.fieldName = field;
    c.width = w;
    c.height = h;
    return c;
}

// Builds a grid component bound to a data set id, written as IdConjuntoDeDatos. Its size is fixed
// at 400 by 150.
LayoutComponent grid(const QString& name, int id)
{
    LayoutComponent c;
    c.type = LayoutComponent::dataSet();
    c.name = name;
    c.dataSetId = id;
    c.width = 400;
    c.height = 150;
    return c;
}

// Builds a button whose caption is written as TextoBoton.
LayoutComponent button(const QString& name, const QString& caption)
{
    LayoutComponent c;
    c.type = LayoutComponent::button();
    c.name = name;
    c.buttonText = caption;
    c.width = 75;
    c.height = 21;
    return c;
}

// Two fields side by side on a page "Datos", a grid on a page "Detalle", a button under the
// pages.
FormLayout sample()
{
    FormLayout layout;
    // Campo2 is last in components but second in the tree, so the order of entries differs from
    // the order of the arrangement. The EntriesAreNumberedInArrangementOrder test relies on that
    // difference.
    layout.components = { campo(QStringLiteral("Campo1"), QStringLiteral("Nombre")),
        grid(QStringLiteral("ConjuntoDatos1"), 12),
        button(QStringLiteral("Boton1"), QStringLiteral("Enviar")),
        campo(QStringLiteral("Campo2"), QStringLiteral("Fecha")) };
    layout.components[0].required = true;
    LayoutTree& t = layout.tree;
    // A group must exist before anything is placed in it, because addGroup and addItem throw for
    // an unknown parent. The page captions with outer blanks and with quotes check that Titulo
    // keeps them through a round trip.
    t.addGroup(QStringLiteral("Paginas"), t.root(), LayoutOrientation::Tabs);
    t.addGroup(QStringLiteral("PaginaDatos"), QStringLiteral("Paginas"), LayoutOrientation::Horizontal,
        QStringLiteral(" Datos "));
    t.addGroup(QStringLiteral("PaginaDetalle"), QStringLiteral("Paginas"), LayoutOrientation::Vertical,
        QStringLiteral("\"Detalle\""));
    t.addItem(QStringLiteral("Campo1"), QStringLiteral("Nombre"), 121, 21, QStringLiteral("PaginaDatos"));
    t.addItem(QStringLiteral("Campo2"), QStringLiteral("Fecha"), 121, 21, QStringLiteral("PaginaDatos"));
    t.addItem(QStringLiteral("ConjuntoDatos1"), QString(), 400, 150, QStringLiteral("PaginaDetalle"));
    // With no parent given, Boton1 is placed under the root after the Paginas group.
    t.addItem(QStringLiteral("Boton1"), QString(), 75, 21);
    layout.withLayout = true;
    layout.shape = FormLayout::Shape::Ini;
    return layout;
}

// Each entry writes every key in a fixed order, even when it is empty or zero, and entries are
// numbered from 1 with Items after the last one. Repeating this under each test locale checks that
// no number picks up locale formatting.
TEST(FormLayoutText, ComponentListKeysInOrderAndItemsLast)
{
    FormLayout layout;
    layout.shape = FormLayout::Shape::Ini;
    layout.components = { campo(QStringLiteral("Campo1"), QStringLiteral("Nombre")),
        grid(QStringLiteral("ConjuntoDatos1"), 12),
        button(QStringLiteral("Boton1"), QStringLiteral("Enviar")) };
    layout.components[0].required = true;
    layout.components[1].fieldName = QStringLiteral("ignorado"); // only fields keep a field
    for (const char* locale : test::kLocales) {
        test::LocaleScope scope(locale);
        const QString text = FormLayoutText::write(layout);
        // Everything from the list header to the end is compared, so the component list must be
        // the last section written.
        const QString list = text.mid(text.indexOf(QLatin1String("[Lista de Componentes]")));
        EXPECT_EQ(list,
            QStringLiteral(
                "[Lista de Componentes]\r\n"
                "TipoComponente1=campo\r\nNombreComponente1=Campo1\r\nNombreCampo1=Nombre\r\n"
                "TextoBoton1=\r\nAnchoComponente1=121\r\nAltoComponente1=21\r\nIdConjuntoDeDatos1=0\r\n"
                "ObligatorioCampo1=1\r\n"
                "TipoComponente2=conjunto-datos\r\nNombreComponente2=ConjuntoDatos1\r\nNombreCampo2=\r\n"
                "TextoBoton2=\r\nAnchoComponente2=400\r\nAltoComponente2=150\r\nIdConjuntoDeDatos2=12\r\n"
                "ObligatorioCampo2=0\r\n"
                "TipoComponente3=boton\r\nNombreComponente3=Boton1\r\nNombreCampo3=\r\n"
                "TextoBoton3=Enviar\r\nAnchoComponente3=75\r\nAltoComponente3=21\r\nIdConjuntoDeDatos3=0\r\n"
                "ObligatorioCampo3=0\r\n"
                "Items=3\r\n"))
            << locale;
        EXPECT_LT(text.indexOf(QLatin1String("[Distribucion]")),
            text.indexOf(QLatin1String("[Lista de Componentes]")))
            << "the arrangement comes first";
    }
}

// A layout with one loose item and no components. Its written text shows a hidden vertical Raiz
// root and a hidden horizontal GrupoItemCampo1 that holds ItemCampo1, with every Titulo quoted and
// the field name as the item's caption. The component list still writes Items=0.
TEST(FormLayoutText, ArrangementSectionsAsWritten)
{
    FormLayout layout;
    layout.tree.addItem(QStringLiteral("Campo1"), QStringLiteral("Nombre"), 121, 21);
    EXPECT_EQ(FormLayoutText::write(layout),
        QStringLiteral(
            "[Distribucion]\r\nVersion=1\r\nRaiz=Raiz\r\n"
            "[Distribucion.Grupo Raiz]\r\nTitulo=\"\"\r\nOrientacion=vertical\r\nOculto=1\r\n"
            "Hijos=GrupoItemCampo1\r\n"
            "[Distribucion.Grupo GrupoItemCampo1]\r\nTitulo=\"\"\r\nOrientacion=horizontal\r\nOculto=1\r\n"
            "Hijos=ItemCampo1\r\n"
            "[Distribucion.Item ItemCampo1]\r\nTitulo=\"Nombre\"\r\nAncho=121\r\nAlto=21\r\n"
            "[Lista de Componentes]\r\nItems=0\r\n"));
}

// The whole layout must survive a write and read under es_CL. Writing the read-back layout must
// match writing the original text exactly, so nothing is normalized on the way.
TEST(FormLayoutText, NestedGroupsAndPagesRoundTrip)
{
    const FormLayout layout = sample();
    test::LocaleScope scope("es_CL.UTF-8");
    const FormLayout back = FormLayoutText::read(FormLayoutText::write(layout));
    EXPECT_EQ(back.shape, FormLayout::Shape::Ini);
    EXPECT_TRUE(back.withLayout);
    EXPECT_EQ(back.components, layout.components);
    EXPECT_EQ(back.tree, layout.tree);
    EXPECT_EQ(back.tree.grupo(QStringLiteral("PaginaDatos"))->caption, QStringLiteral(" Datos "));
    EXPECT_EQ(back.tree.grupo(QStringLiteral("PaginaDetalle"))->caption, QStringLiteral("\"Detalle\""));
    EXPECT_EQ(back.tree.grupo(QStringLiteral("Paginas"))->orientation, LayoutOrientation::Tabs);
    // itemsInOrder follows the tree in child order: the two fields of the Datos page, then the
    // Detalle grid, then the button under the root.
    EXPECT_EQ(back.tree.itemsInOrder(),
        (QStringList { QStringLiteral("ItemCampo1"), QStringLiteral("ItemCampo2"),
            QStringLiteral("ItemConjuntoDatos1"), QStringLiteral("ItemBoton1") }));
    EXPECT_EQ(FormLayoutText::write(back), FormLayoutText::write(layout));
}

TEST(FormLayoutText, EntriesAreNumberedInArrangementOrder)
{
    // writeInLayoutOrder numbers the entries by the arrangement rather than by the components
    // list, so Campo2 is read back ahead of the grid.
    const FormLayout back = FormLayoutText::read(FormLayoutText::writeInLayoutOrder(sample()));
    QStringList names;
    for (const LayoutComponent& c : back.components)
        names << c.name;
    EXPECT_EQ(names,
        (QStringList { QStringLiteral("Campo1"), QStringLiteral("Campo2"), QStringLiteral("ConjuntoDatos1"),
            QStringLiteral("Boton1") }));
}

// SoloLecturaCampo is written only for a read-only component, directly after ObligatorioCampo. The
// expected texts for components that are not read-only contain no such key.
TEST(FormLayoutText, ReadOnlyMarkSurvivesASave)
{
    FormLayout layout;
    layout.components = { campo(QStringLiteral("Campo1"), QStringLiteral("Rut")) };
    layout.components[0].readOnly = true;
    const QString text = FormLayoutText::write(layout);
    EXPECT_TRUE(text.contains(QLatin1String("ObligatorioCampo1=0\r\nSoloLecturaCampo1=1\r\nItems=1")));
    EXPECT_TRUE(FormLayoutText::read(text).components.value(0).readOnly);
}

// A missing key takes a default value, so a missing width becomes 0. A missing button caption
// becomes Boton, while an explicit empty caption stays empty. With no Distribucion section,
// withLayout stays false.
TEST(FormLayoutText, WhichEntriesAreBuiltAndTheirDefaults)
{
    const QString text
        = QStringLiteral("[Lista de Componentes]\n"
                         "Items=7\n"
                         "TipoComponente1=campo\nNombreComponente1=Campo1\nNombreCampo1=\n"
                         "TipoComponente2=campo\nNombreComponente2=\nNombreCampo2=Nombre\n"
                         "TipoComponente3=conjunto-datos\nNombreComponente3=\nIdConjuntoDeDatos3=4\n"
                         "TipoComponente4=boton\nNombreComponente4=\n"
                         "TipoComponente5=Campo\nNombreComponente5=X\nNombreCampo5=Y\n"
                         "TipoComponente6=boton\nNombreComponente6=B\nTextoBoton6=\n"
                         "NombreComponente7=sin tipo\n");
    const FormLayout layout = FormLayoutText::read(text);
    ASSERT_EQ(layout.components.size(), 6) << "an entry without a kind is not an entry";
    // A field is built only with both a component name and a field name, and the grid here is not
    // built without a component name. A button is built even with no name. The kind must be
    // written in lower case, so the entry typed Campo is kept but not built.
    const bool built[] = { false, false, false, true, false, true };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(layout.components[i].isBuilt(), built[i]) << i + 1;
    EXPECT_EQ(layout.components[3].buttonText, QStringLiteral("Boton")) << "missing caption";
    EXPECT_EQ(layout.components[5].buttonText, QString()) << "empty caption stays empty";
    EXPECT_EQ(layout.components[2].dataSetId, 4);
    EXPECT_EQ(layout.components[0].width, 0);
    EXPECT_FALSE(layout.withLayout);
}

TEST(FormLayoutText, DamagedCountsAndTextsThatAreNoLayout)
{
    struct Case {
        const char* text;
        int components;
        FormLayout::Shape shape;
    };
    // Only empty or blank text has the Empty shape; any other text, even one with no section, is
    // Ini. Items limits which entry numbers are looked at. An entry numbered 9 is read under
    // Items=9 but not under Items=1, a non-numeric count reads no entries, and a huge count yields
    // only the entries actually present.
    const Case cases[] = {
        { "", 0, FormLayout::Shape::Empty },
        { "   \r\n", 0, FormLayout::Shape::Empty },
        { "hola mundo", 0, FormLayout::Shape::Ini },
        { "[Lista de Componentes]\r\nItems=diez\r\nTipoComponente1=boton\r\n", 0, FormLayout::Shape::Ini },
        { "[Lista de Componentes]\r\nItems=2000000000\r\nTipoComponente1=boton\r\n", 1,
            FormLayout::Shape::Ini },
        { "[Lista de Componentes]\r\nTipoComponente1=boton\r\nItems=0x1\r\n", 1, FormLayout::Shape::Ini },
        // numbered past the count of keys: still read
        { "[Lista de Componentes]\r\nItems=9\r\nTipoComponente9=boton\r\n", 1, FormLayout::Shape::Ini },
        { "[Lista de Componentes]\r\nItems=1\r\nTipoComponente9=boton\r\n", 0, FormLayout::Shape::Ini },
    };
    for (const Case& c : cases) {
        const FormLayout layout = FormLayoutText::read(QLatin1String(c.text));
        EXPECT_EQ(layout.components.size(), c.components) << c.text;
        EXPECT_EQ(layout.shape, c.shape) << c.text;
    }
}

// With no arrangement in the text, fillTree builds the tree from the entries in order. Campo1 gets
// a hidden horizontal holder group and an item whose caption is its field name. The entry of the
// unknown kind imagen is kept in components but gets no item.
TEST(FormLayoutText, WithoutAnArrangementControlsFollowTheirEntries)
{
    const QString text
        = QStringLiteral("[Lista de Componentes]\r\n"
                         "TipoComponente1=campo\r\nNombreComponente1=Campo1\r\nNombreCampo1=A\r\n"
                         "TipoComponente2=imagen\r\nNombreComponente2=E\r\n"
                         "TipoComponente3=boton\r\nNombreComponente3=Boton1\r\n"
                         "Items=3\r\n");
    FormLayout layout = FormLayoutText::read(text);
    layout.fillTree();
    EXPECT_EQ(layout.tree.itemsInOrder(),
        (QStringList { QStringLiteral("ItemCampo1"), QStringLiteral("ItemBoton1") }));
    EXPECT_EQ(layout.tree.item(QStringLiteral("ItemCampo1"))->caption, QStringLiteral("A"));
    const LayoutGroup* holder = layout.tree.grupo(QStringLiteral("GrupoItemCampo1"));
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->hidden);
    EXPECT_EQ(holder->orientation, LayoutOrientation::Horizontal);
    EXPECT_EQ(layout.components.size(), 3) << "the unknown kind is kept, not built";
}

// Sections ahead of the component list that are not part of the arrangement are kept as one
// verbatim block, comment line included, and written back first. Items is read only from Lista de
// Componentes, so the foreign Items=2 does not count.
TEST(FormLayoutText, ForeignSectionsAreKeptAheadOfOurs)
{
    const QString text
        = QStringLiteral("[Root]\r\nItems=2\r\n; their own notes\r\n[Item0]\r\nWidth=10\r\n"
                         "[Lista de Componentes]\r\nTipoComponente1=boton\r\nNombreComponente1=B\r\n"
                         "Items=1\r\n");
    const FormLayout layout = FormLayoutText::read(text);
    EXPECT_EQ(layout.foreignSections,
        QStringLiteral("[Root]\r\nItems=2\r\n; their own notes\r\n[Item0]\r\nWidth=10\r\n"));
    const QString written = FormLayoutText::write(layout);
    EXPECT_TRUE(written.startsWith(layout.foreignSections));
    EXPECT_EQ(
        IniDocument(written).intValue(QStringLiteral("Lista de Componentes"), QStringLiteral("Items"), -1), 1)
        << "their \"Items\" is not ours";

    // Text written with LF only goes on with LF.
    const FormLayout lf
        = FormLayoutText::read(QStringLiteral("[Root]\nA=1\n[Lista de Componentes]\nItems=0\n"));
    EXPECT_FALSE(FormLayoutText::write(lf).contains(QLatin1Char('\r')));
}

// A line break in an item caption or in a button caption would split a key across lines, so write
// throws CorvelError instead of returning text that would read back differently.
TEST(FormLayoutText, TextsThatWouldBreakTheLinesAreRefused)
{
    FormLayout caption;
    caption.tree.addItem(QStringLiteral("Campo1"), QStringLiteral("dos\nlineas"), 1, 1);
    EXPECT_THROW(FormLayoutText::write(caption), CorvelError);
    FormLayout withButton;
    withButton.components = { button(QStringLiteral("Boton1"), QStringLiteral("Grabar\r\ny salir")) };
    EXPECT_THROW(FormLayoutText::write(withButton), CorvelError);
}

TEST(LayoutTreeSections, DamagedArrangementIsMadeWhole)
{
    // A cycle between two groups, a child named twice, a child that is nothing, an item no
    // group holds.
    const QString text = QStringLiteral("[Distribucion]\r\nRaiz=R\r\n"
                                        "[Distribucion.Grupo R]\r\nHijos=A,ItemX,Fantasma,ItemX\r\n"
                                        "[Distribucion.Grupo A]\r\nOrientacion=horizontal\r\nHijos=B\r\n"
                                        "[Distribucion.Grupo B]\r\nHijos=A,ItemY\r\n"
                                        "[Distribucion.Item ItemX]\r\nAncho=abc\r\n"
                                        "[Distribucion.Item ItemY]\r\n"
                                        "[Distribucion.Item ItemZ]\r\n");
    const LayoutTree tree = LayoutTreeSections::read(IniDocument(text));
    // The repair keeps R as the root. The back edge from B to A is removed. ItemX stays once, at
    // its first place. The unknown Fantasma is dropped, and ItemZ, which no group holds, is
    // appended to the root. ItemY comes first in itemsInOrder because it sits under A and B, which
    // come before ItemX. The non-numeric Ancho reads as 0.
    EXPECT_EQ(tree.root(), QStringLiteral("R"));
    EXPECT_EQ(tree.grupo(QStringLiteral("R"))->children,
        (QStringList { QStringLiteral("A"), QStringLiteral("ItemX"), QStringLiteral("ItemZ") }));
    EXPECT_EQ(tree.grupo(QStringLiteral("B"))->children, QStringList { QStringLiteral("ItemY") });
    EXPECT_EQ(tree.itemsInOrder(),
        (QStringList { QStringLiteral("ItemY"), QStringLiteral("ItemX"), QStringLiteral("ItemZ") }));
    EXPECT_EQ(tree.item(QStringLiteral("ItemX"))->width, 0);
    EXPECT_EQ(tree.grupo(QStringLiteral("Raiz")), nullptr) << "no stray default root";
}

TEST(LayoutTreeSections, NamesTheTextCannotCarryAreDroppedOnReading)
{
    // A root or a section whose name holds "]" or "," could be read but never written again.
    const QString text = QStringLiteral("[Distribucion]\r\nRaiz=a]b\r\n"
                                        "[Distribucion.Grupo x,y]\r\nHijos=ItemZ\r\n"
                                        "[Distribucion.Item ItemZ]\r\n"
                                        "[Lista de Componentes]\r\nItems=0\r\n");
    // Reading drops the root a]b and the group x,y, yet ItemZ is still written. The text written
    // after that must be stable: reading it and writing again gives the same text.
    const FormLayout layout = FormLayoutText::read(text);
    QString written;
    ASSERT_NO_THROW(written = FormLayoutText::write(layout));
    EXPECT_FALSE(written.contains(QStringLiteral("a]b")));
    EXPECT_FALSE(written.contains(QStringLiteral("x,y")));
    EXPECT_TRUE(written.contains(QStringLiteral("[Distribucion.Item ItemZ]")));
    EXPECT_EQ(FormLayoutText::write(FormLayoutText::read(written)), written);
}

TEST(LayoutTree, NamesMustFitTheText)
{
    LayoutTree tree;
    // addGroup throws for a name containing a comma, for an unknown parent and for a name already
    // in use.
    EXPECT_THROW(tree.addGroup(QStringLiteral("a,b"), tree.root(), LayoutOrientation::Vertical), CorvelError);
    EXPECT_THROW(tree.addGroup(QStringLiteral("G"), QStringLiteral("nadie"), LayoutOrientation::Vertical),
        CorvelError);
    tree.addGroup(QStringLiteral("G"), tree.root(), LayoutOrientation::Vertical);
    EXPECT_THROW(tree.addGroup(QStringLiteral("G"), tree.root(), LayoutOrientation::Vertical), CorvelError);
    // addItem returns the item's name with an Item prefix. Adding an item that is already placed
    // returns the same name and leaves the item where it was.
    EXPECT_EQ(tree.addItem(QStringLiteral("C"), {}, 1, 1), QStringLiteral("ItemC"));
    EXPECT_EQ(tree.addItem(QStringLiteral("C"), {}, 1, 1, QStringLiteral("G")), QStringLiteral("ItemC"))
        << "an item already placed stays";
    EXPECT_TRUE(tree.removeItem(QStringLiteral("ItemC")));
    EXPECT_TRUE(tree.itemsInOrder().isEmpty());
}

TEST(LayoutTree, CustomizingMovesAndRegroups)
{
    LayoutTree tree = sample().tree;
    // A field onto the other page, first in it.
    tree.move(QStringLiteral("ItemCampo2"), QStringLiteral("PaginaDetalle"), 0);
    EXPECT_EQ(tree.parentOf(QStringLiteral("ItemCampo2")), QStringLiteral("PaginaDetalle"));
    EXPECT_EQ(tree.itemsInOrder(),
        (QStringList { QStringLiteral("ItemCampo1"), QStringLiteral("ItemCampo2"),
            QStringLiteral("ItemConjuntoDatos1"), QStringLiteral("ItemBoton1") }));
    // The pages broken up: their groups take the place of the tab group.
    EXPECT_TRUE(tree.removeGroup(QStringLiteral("Paginas")));
    EXPECT_EQ(tree.grupo(tree.root())->children.mid(0, 2),
        (QStringList { QStringLiteral("PaginaDatos"), QStringLiteral("PaginaDetalle") }));
    EXPECT_FALSE(tree.removeGroup(tree.root()));
    // No group inside itself, directly or through its own groups.
    EXPECT_THROW(tree.move(QStringLiteral("PaginaDatos"), QStringLiteral("PaginaDatos")), CorvelError);
    tree.move(QStringLiteral("PaginaDetalle"), QStringLiteral("PaginaDatos"));
    EXPECT_THROW(tree.move(QStringLiteral("PaginaDatos"), QStringLiteral("PaginaDetalle")), CorvelError);
    EXPECT_THROW(tree.move(tree.root(), QStringLiteral("PaginaDatos")), CorvelError);
    EXPECT_THROW(tree.move(QStringLiteral("Nada"), tree.root()), CorvelError);

    FormLayout layout = sample();
    layout.tree = tree;
    // An edited tree must also survive the text, so the same tree comes back after a write and
    // read.
    EXPECT_EQ(FormLayoutText::read(FormLayoutText::write(layout)).tree, tree);
}

TEST(LegacyLayout, OlderParameterLineWithPositions)
{
    // The older form is a single line of numbered pairs separated by semicolons, in which a
    // backslash keeps a semicolon inside a value, as Etiqueta2 shows.
    const QString text
        = QStringLiteral("Items=3;TipoComponente1=paginas;NombreComponente1=P;X1=5;Y1=6;Ancho1=400;Alto1=200;"
                         "ListaNombresPestanas1=A,B;ListaTitulosPestanas1=Uno,Dos;"
                         "TipoComponente2=etiqueta;NombreComponente2=E;NombreComponentePadre2=A;Etiqueta2="
                         "Nombre\\;;Color2=-16777201;"
                         "NombreCampo2=Id_cliente;"
                         "TipoComponente3=campo;NombreComponente3=C;NombreComponentePadre3=B;NombreCampo3="
                         "Nombre;SoloLecturaCampo3=2;"
                         "ObligatorioCampo3=1;AnchoFormulario=0;");
    // isLegacyForm tells this line from INI text, and read returns the Previous shape with the raw
    // entries in layout.previous rather than components.
    ASSERT_TRUE(LegacyLayout::isLegacyForm(text));
    const FormLayout layout = FormLayoutText::read(text);
    ASSERT_EQ(layout.shape, FormLayout::Shape::Previous);
    const LegacyLayout& older = layout.previous;
    ASSERT_EQ(older.entries.size(), 3);
    EXPECT_EQ(older.entries[0].tabTitleList, QStringLiteral("Uno,Dos"));
    EXPECT_EQ(older.entries[0].x, 5);
    EXPECT_EQ(older.entries[1].label, QStringLiteral("Nombre;"));
    EXPECT_EQ(older.entries[1].color, -16777201);
    EXPECT_EQ(older.entries[1].parentName, QStringLiteral("A"));
    // SoloLecturaCampo3=2 counts as read-only.
    EXPECT_TRUE(older.entries[2].readOnly);
    EXPECT_TRUE(older.entries[2].required);
    // With AnchoFormulario=0 the form's size is not read as 0: the reader reports a width of 500
    // and a height of 200. An explicit AltoFormulario, as checked below, is taken as given.
    EXPECT_EQ(older.formWidth, 500);
    EXPECT_EQ(older.formHeight, 200);

    EXPECT_FALSE(LegacyLayout::isLegacyForm(QStringLiteral("[Lista de Componentes]\r\nItems=1\r\n")));
    EXPECT_FALSE(LegacyLayout::isLegacyForm(QStringLiteral("hola")));
    EXPECT_EQ(LegacyLayout::read(QStringLiteral("Items=1;AltoFormulario=350")).formHeight, 350);
}

} // namespace
