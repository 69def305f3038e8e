/*
 * Tests the data-set pieces that need no database. CrearColumnas builds grid columns from MemTable
 * fields; prepareStatement fills in variables and the table prefix; setVariables merges name/value
 * items; StoredGridLayout writes and applies the XML layout; the Totalizadores functions turn rows
 * into summaries and back. GridState values are built directly and compared whole after each
 * operation.
 */
#include "documents/dataset/DataSetColumns.h"
#include "documents/dataset/DataSetStatement.h"
#include "documents/dataset/StoredGridLayout.h"
#include "documents/dataset/Totalizadores.h"
#include "platform/data/MemTable.h"
#include "runtime/PControl.h"

#include <gtest/gtest.h>

namespace corvel {
namespace {

struct ColumnsCase {
    QStringList fields;
    QStringList names;
    QStringList bindings;
};

TEST(CrearColumnas, SkipsRecIdAndSemaforoKeepingPositions)
{
    // Column names follow the field's position, so skipping SEMAFORO at position 1 leaves Campo2
    // for Nombre. The third case shows the skip ignores letter case.
    const ColumnsCase cases[] = {
        { { "Nombre", "Monto" }, { "Campo1", "Campo2" }, { "Nombre", "Monto" } },
        { { "SEMAFORO", "Nombre" }, { "Campo2" }, { "Nombre" } },
        { { "Nombre", "Semaforo", "Monto" }, { "Campo1", "Campo3" }, { "Nombre", "Monto" } },
    };
    for (const ColumnsCase& testCase : cases) {
        MemTable t;
        for (const QString& c : testCase.fields)
            t.addField(c, FieldKind::Int64);
        QStringList names, bindings;
        for (const GridColumn& c : CrearColumnas(t)) {
            names.append(c.name);
            bindings.append(c.fieldName);
            EXPECT_EQ(c.caption, c.fieldName);
        }
        EXPECT_EQ(names, testCase.names) << testCase.fields.join(',').toStdString();
        EXPECT_EQ(bindings, testCase.bindings);
    }
}

TEST(CrearColumnas, BlobKeepsAnUnboundColumnWithItsCaption)
{
    MemTable t;
    t.addField(QStringLiteral("Foto"), FieldKind::Blob);
    // A Blob field still gives a column with its caption, but with no field bound.
    const auto columns = CrearColumnas(t);
    ASSERT_EQ(columns.size(), 1);
    EXPECT_EQ(columns[0].caption, QStringLiteral("Foto"));
    EXPECT_TRUE(columns[0].fieldName.isEmpty());
}

TEST(DataSetStatement, VariablesThenPrefixInAnyCase)
{
    resetPControl();
    PControl.Variables = QStringLiteral("Region=Sur;");
    // Variables are replaced and the prefix tag is matched in any letter case. With an empty
    // prefix the tag just disappears.
    EXPECT_EQ(prepareStatement(QStringLiteral("select * from <prefijo_TABLAS>venta where Region='@Region'"),
                  QStringLiteral("mn_")),
        QStringLiteral("select * from mn_venta where Region='Sur'"));
    EXPECT_EQ(prepareStatement(QStringLiteral("select * from <Prefijo_tablas>venta"), QString()),
        QStringLiteral("select * from venta"));
    PControl.Variables = QStringLiteral("Nombre=O'Higgins;");
    // The apostrophe in the value is doubled so it stays inside the quotes.
    EXPECT_EQ(prepareStatement(QStringLiteral("where N='@Nombre'"), QString()),
        QStringLiteral("where N='O''Higgins'"));
    // On MySQL an escaped apostrophe stays inside the text, and a value's backslash is doubled.
    PControl.Variables = QStringLiteral("Ruta=C:\\x';");
    EXPECT_EQ(prepareStatement(
                  QStringLiteral("where a='it\\'s' and r='@Ruta'"), QString(), QStringLiteral("MYSQL")),
        QStringLiteral("where a='it\\'s' and r='C:\\\\x'''"));
    resetPControl();
}

TEST(DataSetVariables, ReplacesItemsInsteadOfGluingAndGrowing)
{
    const QList<QPair<QString, QString>> items = { { "Id_empleado", "5" }, { "Fecha_inicio", "20240101" } };
    // Each item is written as name=value followed by ";". Applying the same items again changes
    // nothing, and a new value replaces the old one in place.
    const QString once = setVariables(QStringLiteral("IdRegistro=12"), items);
    EXPECT_EQ(once, QStringLiteral("IdRegistro=12;Id_empleado=5;Fecha_inicio=20240101;"));
    EXPECT_EQ(setVariables(once, items), once);
    EXPECT_EQ(setVariables(once, { { "Id_empleado", "6" } }),
        QStringLiteral("IdRegistro=12;Id_empleado=6;Fecha_inicio=20240101;"));
}

GridState threeColumnState()
{
    GridState e;
    // Three columns, Campo1 to Campo3, bound to Region, Cliente and Monto, with captions matching
    // the bound fields except Región.
    e.columns = { { "Campo1", "Region", "Región", 100, true, -1 },
        { "Campo2", "Cliente", "Cliente", 100, true, -1 }, { "Campo3", "Monto", "Monto", 100, true, -1 } };
    return e;
}

TEST(StoredGridLayout, RoundTripKeepsGroupingWidthsTotalsAndFilter)
{
    GridState e = threeColumnState();
    e.groupBy(QStringLiteral("Campo3"));
    e.groupBy(QStringLiteral("Campo1"));
    e.columns[0].width = 80;
    // Grouping by Campo3 and then Campo1, then moving Monto to the front, gives POSICIONES
    // "Monto;Region;Cliente", with Region at grouping index 1.
    e.moveColumn(2, 0);
    e.setSummaries({ { SummaryPlacement::Footer, SummaryKind::Sum, "#,0.00", "Campo3" },
        { SummaryPlacement::Footer, SummaryKind::Average, "#,#", "Campo3" },
        { SummaryPlacement::Group, SummaryKind::Min, "", "Campo3" },
        { SummaryPlacement::Group, SummaryKind::Max, "0", "Campo2" },
        { SummaryPlacement::Group, SummaryKind::Count, "#,#", "Campo1" },
        { SummaryPlacement::Group, SummaryKind::None, "", "" } });
    // The apostrophe and the XML special characters in the filter values must survive the round
    // trip.
    e.filter.setValues(
        QStringLiteral("Cliente"), { QStringLiteral("O'Higgins"), QStringLiteral("Ñuñoa <&>") });

    const QString text = StoredGridLayout::write(e);
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" "
                       "?>\n<CONFIGURACION_VISTA>\n\t<POSICIONES>Monto;Region;Cliente</POSICIONES>")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(
        "<NOMBRE>Region</NOMBRE>\n\t\t\t<ANCHO>80</ANCHO>\n\t\t\t<INDICE_AGRUPACION>1</INDICE_AGRUPACION>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<UBICACION>General</UBICACION>\n\t\t\t<TIPO>Suma</TIPO>")));

    GridState readBack = threeColumnState();
    ASSERT_TRUE(StoredGridLayout::apply(readBack, text));
    EXPECT_EQ(readBack, e);
}

TEST(StoredGridLayout, AStoredLayoutNestedTooDeepLeavesTheStateAsItWas)
{
    // 100000 nested elements: apply still returns true, but nothing is applied, not even the
    // positions.
    const QString text = QStringLiteral("<CONFIGURACION_VISTA><POSICIONES>Monto;Region</POSICIONES>")
        + QStringLiteral("<X>").repeated(100000) + QStringLiteral("</X>").repeated(100000)
        + QStringLiteral("</CONFIGURACION_VISTA>");
    GridState e = threeColumnState();
    EXPECT_TRUE(StoredGridLayout::apply(e, text));
    EXPECT_EQ(e, threeColumnState());
}

TEST(StoredGridLayout, PositionsSkipMissingNamesAndTotalsLoseUnknownCaptions)
{
    // In POSICIONES the unknown name Borrado is skipped, and Cliente, which is not named, goes
    // last. The total with placement "Otra" is dropped. The total whose caption matches no column
    // keeps its kind with an empty column.
    const QString text = QStringLiteral(
        "<CONFIGURACION_VISTA><POSICIONES>Monto;Borrado;Region</POSICIONES>"
        "<TOTALIZADORES><TOTALIZADOR><UBICACION>General</UBICACION><TIPO>Suma</TIPO><FORMATO>#,#</FORMATO>"
        "<COLUMNA>Ya no existe</COLUMNA></TOTALIZADOR>"
        "<TOTALIZADOR><UBICACION>Otra</UBICACION></TOTALIZADOR>"
        "<TOTALIZADOR><UBICACION>Agrupamiento</UBICACION><TIPO>suma</TIPO><COLUMNA>Monto</COLUMNA></"
        "TOTALIZADOR>"
        "</TOTALIZADORES></CONFIGURACION_VISTA>");
    GridState e = threeColumnState();
    ASSERT_TRUE(StoredGridLayout::apply(e, text));
    QStringList order;
    for (const GridColumn& c : e.columns)
        order.append(c.fieldName);
    EXPECT_EQ(order, QStringList({ "Monto", "Region", "Cliente" }));
    ASSERT_EQ(e.summaries.size(), 2);
    EXPECT_EQ(e.summaries[0].column, QString());
    EXPECT_EQ(e.summaries[0].kind, SummaryKind::Sum);
    // The missing FORMATO is carried over from the total before; "suma" is no kind.
    EXPECT_EQ(e.summaries[1], (GridSummary { SummaryPlacement::Group, SummaryKind::None, "#,#", "Campo3" }));
    EXPECT_TRUE(e.footerVisible);
    EXPECT_TRUE(e.groupFootersVisible);
}

TEST(StoredGridLayout, BlankTextAppliesNothingAndEmptyGridLayoutClearsTotals)
{
    GridState e = threeColumnState();
    e.setSummaries({ { SummaryPlacement::Footer, SummaryKind::Sum, "", "Campo3" } });
    // Whitespace-only text returns false and leaves the summaries as they were.
    EXPECT_FALSE(StoredGridLayout::apply(e, QStringLiteral("  \n")));
    EXPECT_EQ(e.summaries.size(), 1);

    const QString empty = StoredGridLayout::write(GridState {});
    EXPECT_TRUE(empty.contains(QStringLiteral("<POSICIONES/>")));
    const GridState before = e;
    // An empty layout clears the summaries and hides the footer but keeps the columns.
    ASSERT_TRUE(StoredGridLayout::apply(e, empty));
    EXPECT_TRUE(e.summaries.isEmpty());
    EXPECT_FALSE(e.footerVisible);
    EXPECT_EQ(e.columns, before.columns);
}

TEST(StoredGridLayout, FilterTextThatCannotBeLoadedIsIgnored)
{
    GridState e = threeColumnState();
    e.filter.setValues(QStringLiteral("Region"), { QStringLiteral("Sur") });
    const GridFilter before = e.filter;
    ASSERT_TRUE(StoredGridLayout::apply(
        e, QStringLiteral("<CONFIGURACION_VISTA><FILTROS>no es un filtro</FILTROS></CONFIGURACION_VISTA>")));
    // An unreadable FILTROS text is skipped, while apply still succeeds.
    EXPECT_EQ(e.filter, before);
}

TEST(Totalizadores, RowsApplyByCaptionAndPlace)
{
    GridState e = threeColumnState();
    const QString length = QString(70, QLatin1Char('x'));
    e.columns[1].caption = length;
    // The 70-character caption still finds Campo2, and the row with placement "Nada" is dropped,
    // leaving three summaries. SubtotalRows gives the caption back.
    AplicarTotalizadores(e,
        { { "General", "Suma", "#,0.00", "Monto" }, { "General", "Promedio", "#,#", "Monto" },
            { "Agrupamiento", "Contar", "#,#", length }, { "Nada", "Suma", "", "Monto" } });
    ASSERT_EQ(e.summaries.size(), 3);
    EXPECT_EQ(e.summariesAt(SummaryPlacement::Footer).size(), 2);
    EXPECT_EQ(e.summaries[2].column, QStringLiteral("Campo2"));
    EXPECT_TRUE(e.footerVisible && e.groupFootersVisible);
    EXPECT_EQ(SubtotalRows(e)[2].Columna, length);

    // An empty list removes every summary and hides both the footer and the group footers.
    AplicarTotalizadores(e, {});
    EXPECT_TRUE(e.summaries.isEmpty());
    EXPECT_FALSE(e.footerVisible || e.groupFootersVisible);
}

TEST(Totalizadores, NewRowCountsTheFirstColumn)
{
    GridState e = threeColumnState();
    e.columns[0].caption = QStringLiteral("Nombre");
    // A new row counts the first column by its caption with format "#,#"; a state with no columns
    // gives an empty Columna.
    EXPECT_EQ(NewSubtotalRow(e), (TotalsRow { "Agrupamiento", "Contar", "#,#", "Nombre" }));
    EXPECT_EQ(NewSubtotalRow(GridState {}).Columna, QString());
}

} // namespace
} // namespace corvel
