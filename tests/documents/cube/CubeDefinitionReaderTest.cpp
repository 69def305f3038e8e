/*
 * Tests that CubeDefinitionReader::read turns a cube definition into a PivotLayout and a list of
 * skipped notes, for both the declared XML form and the older semicolon-separated "Items" form.
 * Each case turns the layout into one line per field through describe and compares the joined
 * lines. It also checks the row and column grand totals and the notes. The remaining tests expect
 * a CorvelError with a fixed message for unclosed or over-nested XML, and check that field counts
 * are capped both by the items present in the text and by kMaxFields.
 */
#include "CubeFixture.h"

#include "documents/definitions/CubeDefinitionReader.h"
#include "platform/core/CorvelError.h"

namespace corvel::test {
namespace {

// Indexed by int(f.area), so the order has to follow the numeric values of PivotArea; every
// expected line below depends on it.
const char* const AreaNames[] = { "Columna", "Fila", "Filtro", "Dato" };
// Indexed by the summary type clamped to 4, so any summary type numbered above four also prints as
// "Promedio".
const char* const SummaryNames[] = { "Contar", "Suma", "Minimo", "Maximo", "Promedio" };

// A field as one text: name, area and position, visible, totals, summary, format.
QStringList describe(const PivotLayout& layout)
{
    QStringList out;
    // Each field gives one line such as "Monto Dato0 visible totales Suma '#,#'". The area name
    // and areaIndex are written with no space between them. Only Automatic totals visibility
    // prints "totales"; every other value prints "sin-totales". The two-argument arg calls fill
    // two placeholders at once.
    for (const PivotField& f : layout.fields)
        out.append(
            QStringLiteral("%1 %2%3 %4 %5 %6 '%7'")
                .arg(f.fieldName, QLatin1String(AreaNames[int(f.area)]))
                .arg(f.areaIndex)
                .arg(f.visible ? "visible" : "oculto")
                .arg(f.totalsVisibility == PivotTotalsVisibility::Automatic ? "totales" : "sin-totales")
                .arg(QLatin1String(SummaryNames[std::min(int(f.summaryType), 4)]), f.displayFormat));
    return out;
}

// The children are inserted as raw XML with no escaping, so callers pass ready-made elements.
QString dimension(const QString& children)
{
    return QStringLiteral("<Dimension>%1</Dimension>").arg(children);
}

// Text that does not start with this declaration is read as the older form, as the case with a
// bare <Datos> document shows.
const QString Declaration = QStringLiteral("<?xml version=\"1.0\" standalone=\"no\"?>");

// rowTotals and columnTotals default to true, which is what the reader yields when no Cubo element
// sets them. skipped defaults to no notes.
struct Case {
    const char* name;
    QString text;
    QStringList fields;
    bool rowTotals = true;
    bool columnTotals = true;
    QStringList skipped = {};
};

TEST(CubeDefinitionReader, ReadsBothFormsIntoThePivotLayout)
{
    // Six placeholders in order: Campo, Visible, Ubicacion, Totales, Formato, TIPO_TOTAL. The
    // single six-argument arg call fills them all.
    const QString full = QStringLiteral(
        "<Campo>%1</Campo><Visible>%2</Visible><Ubicacion>%3</Ubicacion><Totales>%4</Totales>"
        "<Formato>%5</Formato><TIPO_TOTAL>%6</TIPO_TOTAL>");
    // Case 1: TotalGeneralFilas 0 turns row totals off, Totales 0 prints sin-totales, and the two
    // Dato fields take positions 0 and 1 in document order. Case 2: element names and area or
    // summary words match in any case; the unknown area "Arriba" falls back to Filtro, the unknown
    // summary "Mediana" falls back to Suma, and "abc" as Visible hides the field. Case 4: the note
    // counts Dimensions from 1. Case 6: Valor1=Dias is dropped, and value fields get the '#,#.00'
    // format.
    const Case cases[] = {
        { "as the editor writes it",
            Declaration
                + "<Datos><Cubo><TotalGeneralFilas>0</TotalGeneralFilas><TotalGeneralColumnas>1"
                  "</TotalGeneralColumnas><MostrarGrafico>1</MostrarGrafico></Cubo>"
                + dimension(full.arg("Region", "1", "Fila", "1", "", "Suma"))
                + dimension(full.arg("Mes", "1", "Columna", "0", "", "Suma"))
                + dimension(full.arg("Monto", "1", "Dato", "1", "#,#", "Suma"))
                + dimension(full.arg("Unidades", "0", "Dato", "1", "#,#", "Promedio")) + "</Datos>",
            { "Region Fila0 visible totales Suma ''", "Mes Columna0 visible sin-totales Suma ''",
                "Monto Dato0 visible totales Suma '#,#'", "Unidades Dato1 oculto totales Promedio '#,#'" },
            false, true },
        { "names and words in any case; unknown words keep filter and sum",
            Declaration + "<DATOS><cubo><totalgeneralcolumnas>0</totalgeneralcolumnas></cubo>"
                + "<dimension><campo>Region</campo><visible>1</visible><ubicacion>fila</ubicacion>"
                  "<totales>1</totales><formato/><tipo_total>contar</tipo_total></dimension>"
                + dimension(full.arg("Zona", "1", "Arriba", "1", "", "Mediana"))
                + dimension(full.arg("Monto", "1", "DATO", "1", "", "maximo"))
                + dimension(full.arg("Costo", "abc", "Dato", "1", "", "Minimo")) + "</DATOS>",
            { "Region Fila0 visible totales Contar ''", "Zona Filtro0 visible totales Suma ''",
                "Monto Dato0 visible totales Maximo ''", "Costo Dato1 oculto totales Minimo ''" },
            true, false },
        { "an incomplete Dimension takes the defaults, not the previous one's values",
            Declaration + "<Datos>" + dimension(full.arg("Monto", "0", "Dato", "0", "#,#", "Promedio"))
                + dimension("<Campo>Costo</Campo>") + "</Datos>",
            { "Monto Dato0 oculto sin-totales Promedio '#,#'", "Costo Filtro0 visible totales Suma ''" } },
        { "a Dimension without Campo is skipped",
            Declaration + "<Datos>" + dimension("<Ubicacion>Fila</Ubicacion>")
                + dimension(full.arg("Monto", "1", "Dato", "1", "", "Suma")) + "</Datos>",
            { "Monto Dato0 visible totales Suma ''" }, true, true, { "Dimension 1 sin Campo" } },
        { "XML without the declaration is read as the older form",
            "<Datos>" + dimension("<Campo>A</Campo>") + "</Datos>", {} },
        { "older form in its four groups; Dias skipped, a name with a blank kept",
            "FiltroItems=1;Filtro1=Producto;ColumnaItems=1;Columna1=Mes;FilaItems=2;Fila1=Region;Fila2="
            "Ciudad;"
            "ValorItems=3;Valor1=Dias;Valor2=Monto;Valor3=Monto Neto;",
            { "Producto Filtro0 visible totales Suma ''", "Mes Columna0 visible totales Suma ''",
                "Region Fila0 visible totales Suma ''", "Ciudad Fila1 visible totales Suma ''",
                "Monto Dato0 visible totales Suma '#,#.00'",
                "Monto Neto Dato1 visible totales Suma '#,#.00'" } },
        { "older form without counts", "Fila1=Region;Valor1=Monto", {} },
    };
    for (const Case& c : cases) {
        // Labels any failure inside the loop with the case name, since all cases share one test.
        SCOPED_TRACE(c.name);
        const CubeDefinition d = CubeDefinitionReader::read(c.text);
        // Joining with newlines makes a failure print the whole field list, so the differing line
        // is easy to spot.
        EXPECT_EQ(describe(d.layout).join(u'\n'), c.fields.join(u'\n'));
        EXPECT_EQ(d.layout.rowGrandTotals, c.rowTotals);
        EXPECT_EQ(d.layout.columnGrandTotals, c.columnTotals);
        EXPECT_EQ(d.skipped, c.skipped);
    }
}

TEST(CubeDefinitionReader, ValueFieldsOfTheOlderFormKeepTheirNameEvenWithABlank)
{
    // A single value item whose name contains a blank.
    const CubeDefinition d = CubeDefinitionReader::read("ValorItems=1;Valor1=Monto Neto;");
    // ASSERT stops the test before fields[0] is read if the list is empty.
    ASSERT_EQ(d.layout.fields.size(), 1);
    EXPECT_EQ(d.layout.fields[0].name, "Monto Neto");
    // Both the display name and the bound field name keep the full text, including the blank.
    EXPECT_EQ(d.layout.fields[0].fieldName, "Monto Neto");
}

TEST(CubeDefinitionReader, AMalformedDocumentIsReportedNotHalfRead)
{
    try {
        // The closing </Datos> is missing. read must throw instead of returning the one Dimension
        // it had parsed.
        CubeDefinitionReader::read(Declaration + "<Datos><Dimension><Campo>A</Campo></Dimension>");
        FAIL() << "no error";
    } catch (const CorvelError& e) {
        EXPECT_TRUE(e.message().startsWith("La definición del cubo no se puede leer: ")) << e.what();
    }
}

TEST(CubeDefinitionReader, AnOverDeepDocumentIsRefused)
{
    const QString deep = Declaration + "<Datos>" + dimension("<Campo>A</Campo>")
        + QString("<x>").repeated(300) + QString("</x>").repeated(300) + "</Datos>";
    try {
        CubeDefinitionReader::read(deep);
        FAIL() << "no error";
    } catch (const CorvelError& e) {
        EXPECT_EQ(e.message(),
            "La definición del cubo no se puede leer: XML: el documento anida más de 256 niveles (línea "
            "1)");
    }
}

// Older-form text with `count` numbered items of one group.
QString olderForm(const char* group, int count, int items)
{
    // olderForm("Fila", 3, 3) gives "FilaItems=3;Fila1=C1;Fila2=C2;Fila3=C3;". count and items are
    // separate parameters so the declared count can differ from the items actually written.
    QString text = QStringLiteral("%1Items=%2;").arg(QLatin1String(group)).arg(count);
    for (int k = 1; k <= items; ++k)
        text += QStringLiteral("%1%2=C%2;").arg(QLatin1String(group)).arg(k);
    return text;
}

TEST(CubeDefinitionReader, CountsAreBoundedByTheTextAndTheFieldLimit)
{
    // The expected notes spell out 4096, so these cases hold only while kMaxFields is 4096.
    const int limit = CubeDefinitionReader::kMaxFields;
    QString xml = Declaration + "<Datos>";
    // limit + 10 Dimensions, all in the row area, to push the XML form past the cap.
    for (int k = 1; k <= limit + 10; ++k)
        xml += dimension(QStringLiteral("<Campo>C%1</Campo><Ubicacion>Fila</Ubicacion>").arg(k));
    xml += "</Datos>";
    // The text passes for the first case's huge count is expected to yield two fields, the second
    // with an empty name, plus a note saying only two are read. The other cases expect either all
    // the items or the first `limit` fields.
    const struct {
        const char* name;
        QString text;
        QStringList fields; // the first and the last
        int count;
        QStringList skipped;
    } cases[] = {
        { "a count far above the items", "FilaItems=2000000000;Fila1=Region;", { "Region", "" }, 2,
            { "FilaItems mayor que los elementos del texto: se leen 2" } },
        { "a count of the items there are", olderForm("Fila", 3, 3), { "C1", "C3" }, 3, {} },
        { "more items than fields may be", olderForm("Columna", 20000, 20000), { "C1", "C4096" }, limit,
            { "más de 4096 campos: se leen los primeros 4096" } },
        { "more Dimensions than fields may be", xml, { "C1", "C4096" }, limit,
            { "más de 4096 campos: se leen los primeros 4096" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CubeDefinition d = CubeDefinitionReader::read(c.text);
        ASSERT_EQ(d.layout.fields.size(), c.count);
        EXPECT_EQ(d.layout.fields.first().fieldName, c.fields[0]);
        EXPECT_EQ(d.layout.fields.last().fieldName, c.fields[1]);
        // Fields of one group get consecutive positions from 0, so the last position is count - 1.
        EXPECT_EQ(d.layout.fields.last().areaIndex, c.count - 1);
        EXPECT_EQ(d.skipped, c.skipped);
    }
}

} // namespace
} // namespace corvel::test
