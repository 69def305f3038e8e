/*
 * Tests CubeLayoutXml. ObtenerConfiguracionUsuario writes a PivotLayout and chart settings as a
 * user-configuration XML text. AplicarConfiguracionUsuario applies that text onto a layout built
 * from the definition and returns the chart settings it found as optionals. The tests pin the
 * exact written text, a round trip through DataSourceLayoutStore's byte encoding, how stored
 * positions order the fields of an area, exact word matching, each Dimension applying on its own,
 * settings reaching every field with the same name, blank-only values, and the errors raised for
 * unclosed or over-deep text.
 */
#include "CubeFixture.h"

#include "documents/cube/CubeLayoutXml.h"
#include "documents/cube/DataSourceLayoutStore.h"
#include "documents/definitions/CubeDefinitionReader.h"
#include "platform/core/CorvelError.h"

namespace corvel::test {
namespace {

PivotField field(const QString& name, PivotArea area, int index)
{
    // Only the name, area, position and visible flag are set; every other member keeps its
    // default, which the written text below shows.
    PivotField f;
    f.fieldName = name;
    f.area = area;
    f.areaIndex = index;
    f.visible = true;
    return f;
}

TEST(CubeLayoutXml, WritesTheDeclaredTextLastFieldFirst)
{
    PivotLayout layout;
    // The written text lists these two fields in reverse order, Monto first.
    layout.fields = { field("Region", PivotArea::Row, 0), field("Monto", PivotArea::Data, 0) };
    layout.fields[0].caption = "Región";
    layout.fields[0].sortOrder = PivotSortOrder::Descending;
    layout.fields[1].displayFormat = "#,#";
    layout.fields[1].summaryType = PivotSummaryType::StdDevP;
    layout.fields[1].totalsVisibility = PivotTotalsVisibility::None;
    // The expected text shows false as Visible 0, "Barras" as DiagramaActivo, and true as
    // Columnas. Empty caption and format are written as self-closing elements, and the indent is
    // three spaces per level.
    const QString text = CubeLayoutXml::ObtenerConfiguracionUsuario(layout, { false, "Barras", true });
    EXPECT_EQ(text,
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n"
        "<Configuracion>\n"
        "   <Dimensiones>\n"
        "      <Dimension>\n"
        "         <Campo>Monto</Campo>\n"
        "         <Titulo/>\n"
        "         <Visible>1</Visible>\n"
        "         <Ubicacion>Dato</Ubicacion>\n"
        "         <PosicionEnUbicacion>0</PosicionEnUbicacion>\n"
        "         <Orden>Ninguno</Orden>\n"
        "         <VisibilidadDeTotales>Ninguno</VisibilidadDeTotales>\n"
        "         <TipoDeTotal>Desviacion Estandard P</TipoDeTotal>\n"
        "         <FormatoDeDespliegue>#,#</FormatoDeDespliegue>\n"
        "      </Dimension>\n"
        "      <Dimension>\n"
        "         <Campo>Region</Campo>\n"
        "         <Titulo>Región</Titulo>\n"
        "         <Visible>1</Visible>\n"
        "         <Ubicacion>Fila</Ubicacion>\n"
        "         <PosicionEnUbicacion>0</PosicionEnUbicacion>\n"
        "         <Orden>Descendente</Orden>\n"
        "         <VisibilidadDeTotales>Automatico</VisibilidadDeTotales>\n"
        "         <TipoDeTotal>Suma</TipoDeTotal>\n"
        "         <FormatoDeDespliegue/>\n"
        "      </Dimension>\n"
        "   </Dimensiones>\n"
        "   <Grafico>\n"
        "      <Visible>0</Visible>\n"
        "      <DiagramaActivo>Barras</DiagramaActivo>\n"
        "      <OrigenParaCategorias>Columnas</OrigenParaCategorias>\n"
        "   </Grafico>\n"
        "</Configuracion>\n");
}

// The user's arrangement comes back over a fresh definition, as the viewer reopens a cube.
TEST(CubeLayoutXml, RoundTripRestoresTheArrangementOverTheDefinition)
{
    // Field indexes 0 Region, 1 Mes, 2 Monto, 3 Categoria, 4 Cantidad, as the fixture's definition
    // lists them.
    const PivotLayout definition = CubeDefinitionReader::read(salesCubeDefinition()).layout;
    PivotLayout arranged = definition;
    arranged.moveField(3, PivotArea::Row, 0); // Categoria before Region in the rows
    arranged.moveField(1, PivotArea::Filter, 0); // Mes out of the columns
    arranged.fields[0].caption = "Zona €";
    arranged.fields[0].sortOrder = PivotSortOrder::Descending;
    arranged.fields[2].summaryType = PivotSummaryType::Average;
    arranged.fields[2].displayFormat = "#,#.00";
    // Cantidad is hidden in the definition; showing it proves Visible is restored.
    arranged.fields[4].visible = true;
    // An empty filter value must survive next to a real one.
    arranged.fields[3].filterValues = { "Insumos", "" };
    const QString text = CubeLayoutXml::ObtenerConfiguracionUsuario(arranged, { false, "Lineas", true });

    // Stored as the declared encoding's bytes and read back.
    const QByteArray bytes = DataSourceLayoutStore::encode(text);
    EXPECT_TRUE(bytes.toLower().contains("zona &#x20ac;")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("<Campo>Region</Campo>"));
    // Starts from a fresh copy of the definition, as when a cube is opened again.
    PivotLayout reopened = definition;
    const auto chart
        = CubeLayoutXml::AplicarConfiguracionUsuario(DataSourceLayoutStore::decode(bytes), reopened);
    EXPECT_EQ(reopened.fields, arranged.fields);
    EXPECT_EQ(reopened.fieldsInArea(PivotArea::Row), QVector<int>({ 3, 0 }));
    // Both chart settings come back as set optionals.
    EXPECT_EQ(chart.visible, std::optional<bool>(false));
    EXPECT_EQ(chart.diagram, std::optional<QString>("Lineas"));
}

TEST(CubeLayoutXml, PositionsWithinAnAreaComeBackInTheirStoredOrder)
{
    PivotLayout layout;
    layout.fields = { field("B", PivotArea::Filter, 0), field("A", PivotArea::Filter, 1) };
    const QString stored = "<Configuracion><Dimensiones>"
                           "<Dimension><Campo>B</Campo><Ubicacion>Fila</Ubicacion><PosicionEnUbicacion>1"
                           "</PosicionEnUbicacion></Dimension>"
                           "<Dimension><Campo>A</Campo><Ubicacion>Fila</Ubicacion><PosicionEnUbicacion>0"
                           "</PosicionEnUbicacion></Dimension></Dimensiones></Configuracion>";
    CubeLayoutXml::AplicarConfiguracionUsuario(stored, layout);
    // Both fields move from Filter to Row. The stored positions put A (index 1) at 0 and B (index
    // 0) at 1, and fieldsInArea lists indexes in position order.
    EXPECT_EQ(layout.fieldsInArea(PivotArea::Row), QVector<int>({ 1, 0 }));
}

// Each case applies one stored Dimension after a first one that sets every child.
TEST(CubeLayoutXml, WordsAreExactAndEachDimensionStandsOnItsOwn)
{
    // Sets every child, with non-default values, on the other field. If any of them leaked into
    // the next Dimension, the comparison would catch it.
    const QString first = "<Dimension><Campo>Otro</Campo><Titulo>Previo</Titulo><Visible>0</Visible>"
                          "<Ubicacion>Columna</Ubicacion><PosicionEnUbicacion>0</PosicionEnUbicacion>"
                          "<Orden>Descendente</Orden><VisibilidadDeTotales>Ninguno</VisibilidadDeTotales>"
                          "<TipoDeTotal>Maximo</TipoDeTotal><FormatoDeDespliegue>#,#</FormatoDeDespliegue>"
                          "</Dimension>";
    struct Case {
        const char* name;
        QString children;
        // Applied to a copy of the field as it was before, giving the expected result.
        std::function<void(PivotField&)> expected; // applied to the field as it was
    };
    // Area and order words must match exactly, so "fila" and "ascendente" are ignored. Unknown
    // values or unparsable numbers leave the field as it was, while Visible also accepts the word
    // False.
    const Case cases[] = {
        { "no children: nothing changes", "", [](PivotField&) {} },
        { "empty title and format empty them", "<Titulo/><FormatoDeDespliegue></FormatoDeDespliegue>",
            [](PivotField& f) {
                f.caption.clear();
                f.displayFormat.clear();
            } },
        { "area word in another case is ignored", "<Ubicacion>fila</Ubicacion>", [](PivotField&) {} },
        { "exact words apply",
            "<Ubicacion>Fila</Ubicacion><Orden>Ascendente</Orden><VisibilidadDeTotales>Personalizado"
            "</VisibilidadDeTotales><TipoDeTotal>Varianza P</TipoDeTotal>",
            [](PivotField& f) {
                f.area = PivotArea::Row;
                f.sortOrder = PivotSortOrder::Ascending;
                f.totalsVisibility = PivotTotalsVisibility::Custom;
                f.summaryType = PivotSummaryType::VarP;
            } },
        { "unknown words and numbers leave the field",
            "<Visible>quizas</Visible><PosicionEnUbicacion>x</PosicionEnUbicacion><Orden>ascendente</Orden>"
            "<TipoDeTotal>Mediana</TipoDeTotal>",
            [](PivotField&) {} },
        { "visible as a word", "<Visible>False</Visible>", [](PivotField& f) { f.visible = false; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PivotLayout layout;
        layout.fields = { field("Otro", PivotArea::Data, 0), field("Monto", PivotArea::Data, 0) };
        layout.fields[1].caption = "Monto Total";
        layout.fields[1].displayFormat = "#,#.00";
        PivotField expected = layout.fields[1];
        c.expected(expected);
        const QString text = "<Configuracion><Dimensiones>" + first + "<Dimension><Campo>Monto</Campo>"
            + c.children + "</Dimension></Dimensiones></Configuracion>";
        CubeLayoutXml::AplicarConfiguracionUsuario(text, layout);
        // The position is copied from the result because applying a Dimension can renumber
        // positions in its area. The comparison therefore covers every other member.
        expected.areaIndex = layout.fields[1].areaIndex;
        EXPECT_EQ(layout.fields[1], expected);
    }
}

TEST(CubeLayoutXml, EveryFieldBoundToTheNameTakesTheSettingsAndUnknownNamesChangeNothing)
{
    PivotLayout layout;
    layout.fields = { field("Monto", PivotArea::Data, 0), field("Monto", PivotArea::Data, 1),
        field("monto", PivotArea::Data, 2) };
    const PivotLayout before = layout;
    // The name Costo matches no field, so the layout must stay exactly as it was.
    CubeLayoutXml::AplicarConfiguracionUsuario(
        "<Configuracion><Dimensiones><Dimension><Campo>Costo</Campo><Titulo>X</Titulo></Dimension>"
        "</Dimensiones></Configuracion>",
        layout);
    EXPECT_EQ(layout.fields, before.fields);
    // Name matching is case-sensitive: both "Monto" fields take the caption and "monto" does not.
    // An empty <Visible/> in Grafico must not raise an error.
    CubeLayoutXml::AplicarConfiguracionUsuario(
        "<Configuracion><Dimensiones><Dimension><Campo>Monto</Campo><Titulo>Ventas</Titulo></Dimension>"
        "</Dimensiones><Grafico><Visible/></Grafico></Configuracion>",
        layout);
    EXPECT_EQ(layout.fields[0].caption, "Ventas");
    EXPECT_EQ(layout.fields[1].caption, "Ventas");
    EXPECT_EQ(layout.fields[2].caption, "");
}

TEST(CubeLayoutXml, ValuesMadeOfBlanksComeBack)
{
    PivotLayout layout;
    layout.fields = { field("Region", PivotArea::Row, 0), field(" ", PivotArea::Column, 0),
        field("Monto", PivotArea::Data, 0) };
    layout.fields[0].caption = "   ";
    layout.fields[0].filterValues = { " ", "", "\t" }; // blank, NULL, tab
    layout.fields[0].filterShowsOnly = true;
    layout.fields[1].caption = "\n";
    layout.fields[2].displayFormat = " ";
    // Default chart settings; only the fields matter here.
    const QString text = CubeLayoutXml::ObtenerConfiguracionUsuario(layout, {});
    PivotLayout reopened = layout;
    // Overwrites every restorable value first, so equality afterwards proves each one came from
    // the text.
    for (PivotField& f : reopened.fields) {
        f.caption = "otro";
        f.displayFormat = "otro";
        f.filterValues.clear();
        f.filterShowsOnly = false;
    }
    CubeLayoutXml::AplicarConfiguracionUsuario(text, reopened);
    EXPECT_EQ(reopened.fields, layout.fields) << text.toStdString();
}

TEST(CubeLayoutXml, AMalformedTextRaises)
{
    PivotLayout layout;
    EXPECT_THROW(
        CubeLayoutXml::AplicarConfiguracionUsuario("<Configuracion><Dimensiones>", layout), CorvelError);
    try {
        // 300 nested elements go past the 256-level limit. The message uses the configuration
        // prefix, not the definition one.
        CubeLayoutXml::AplicarConfiguracionUsuario("<Configuracion>" + QString("<x>").repeated(300)
                + QString("</x>").repeated(300) + "</Configuracion>",
            layout);
        ADD_FAILURE() << "no error";
    } catch (const CorvelError& e) {
        EXPECT_EQ(e.message(),
            "La configuración del cubo no se puede leer: XML: el documento anida más de 256 niveles "
            "(línea 1)");
    }
    // A well-formed text with another root element raises nothing and returns chart settings with
    // nothing set.
    const auto chart = CubeLayoutXml::AplicarConfiguracionUsuario("<Otra/>", layout);
    EXPECT_FALSE(chart.visible.has_value());
}

} // namespace
} // namespace corvel::test
