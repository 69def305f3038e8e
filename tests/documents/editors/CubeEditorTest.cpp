// The cube editor on the demo's cubes, as scripts/create-demo.sh makes them.
#include "documents/editors/CubeEditor.h"
#include "documents/definitions/CubeDefinitionReader.h"
#include "platform/core/CorvelError.h"
#include "platform/data/ConnectionCache.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"
#include "support/ConnectionParameters.h"
#include "support/DemoWorkspace.h"
#include "support/FixtureDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// Each test gets a fresh temporary copy of the demo workspace, and the global PControl is pointed
// at that copy's central SQLite database. Every editor in the tests reaches the data through those
// globals.
class DemoCube : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp, and gtest then skips the test body, so no test runs against
    // a missing or half-built workspace.
    void SetUp() override
    {
        // Reset first, so that values a previous test left in PControl cannot mix with this
        // workspace.
        resetPControl();
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(test::createDemoWorkspace(m_dir.filePath(QStringLiteral("demo"))));
        // Central connection parameters for the demo's central.db inside the temporary directory,
        // also used by data() and setData().
        m_central = test::unidacParameters(QStringLiteral("SQLITE"),
            QStringLiteral("Provider Name=SQLite;Database=")
                + m_dir.filePath(QStringLiteral("demo/central.db")));
        PControl.ParametrosConexionOD = m_central;
        PControl.NombreEspacioTrabajo = QStringLiteral("DEMO");
    }
    void TearDown() override
    {
        // The session cache is cleared before PControl is reset, so no cached connection to this
        // test's temporary database survives into the next test.
        ConnectionCache::session().clear();
        resetPControl();
    }

    DefinitionRow source() const { return DefinitionRow(m_central, QString()); }

    // The Datos text of one cubo row, read through test::value, which takes the column aliased v.
    QString data(int id) const
    {
        return test::value(m_central, QStringLiteral("select Datos as v from cubo where Id = %1").arg(id));
    }
    // Overwrites the Datos text of the single cubo row matched by Id, so a test can plant its own
    // definition before opening the editor.
    void setData(int id, const QString& text) const
    {
        TvxQuery q;
        q.setParametrosConexion(m_central);
        q.Close();
        q.setTableName(QStringLiteral("cubo"));
        q.AddField(QStringLiteral("Datos"), text);
        q.AddFilter(QStringLiteral("Id"), id);
        q.Update();
    }

    // Field names in the editor's row order, so a comparison checks order as well as content.
    static QStringList fields(const CubeEditor& e)
    {
        QStringList out;
        for (const CubeEditorRow& r : e.rows)
            out << r.Campo;
        return out;
    }
    // Returns the first row whose Campo matches. When none matches, it records a non-fatal failure
    // and returns a static default row, so the caller's comparison still runs and fails instead of
    // crashing.
    static const CubeEditorRow& rowForField(const CubeEditor& e, const QString& campo)
    {
        for (const CubeEditorRow& r : e.rows)
            if (r.Campo == campo)
                return r;
        static const CubeEditorRow none;
        ADD_FAILURE() << "no row " << campo.toStdString();
        return none;
    }

    QTemporaryDir m_dir;
    QString m_central;
};

// Builds an expected CubeEditorRow from literals, in the order the brace initializer lists them:
// field, visible, totals, location, format, total type.
CubeEditorRow row(
    const char* campo, bool visible, bool totals, const char* location, const char* format, const char* type)
{
    return { QString::fromUtf8(campo), visible, totals, QString::fromUtf8(location),
        QString::fromUtf8(format), QString::fromUtf8(type) };
}

} // namespace

// Reopening after the save must yield exactly the edited rows, so the save may change nothing but
// the one visibility flag and the column grand total. The viewer's reader must see the same
// values.
TEST_F(DemoCube, OpensOnTheDataSetsPreparedStatementAndSavesExactlyTheChange)
{
    CubeEditor editor(source());
    editor.setActualId(1); // data set 21 names its table through "<Prefijo_tablas>"
    EXPECT_EQ(
        fields(editor), QStringList({ "Region", "Mes", "Categoria", "Operaciones", "Unidades", "Monto" }));
    EXPECT_EQ(rowForField(editor, "Region"), row("Region", true, true, "Fila", "", "Suma"));
    EXPECT_EQ(rowForField(editor, "Unidades"), row("Unidades", false, true, "Dato", "#,#", "Suma"));
    EXPECT_TRUE(editor.rowGrandTotal);
    EXPECT_TRUE(editor.warnings().isEmpty());
    EXPECT_TRUE(editor.canSave());

    // The copy is taken before the edit and gets the same edit, which makes it the expected result
    // of the save.
    auto changed = editor.rows;
    for (CubeEditorRow& r : editor.rows)
        if (r.Campo == QLatin1String("Unidades"))
            r.Visible = true;
    for (CubeEditorRow& r : changed)
        if (r.Campo == QLatin1String("Unidades"))
            r.Visible = true;
    editor.columnGrandTotal = false;
    editor.GrabarCubo();

    CubeEditor readBack(source());
    readBack.setActualId(1);
    // Whole-row equality catches any other field the save might have altered.
    EXPECT_EQ(readBack.rows, changed);
    EXPECT_TRUE(readBack.rowGrandTotal);
    EXPECT_FALSE(readBack.columnGrandTotal);
    // The viewer reads what the editor wrote.
    const PivotLayout layout = CubeDefinitionReader::read(data(1)).layout;
    EXPECT_FALSE(layout.columnGrandTotals);
    // Exactly one layout field is bound to Unidades, so the visibility check below reads the right
    // field.
    ASSERT_EQ(layout.fieldsBoundTo(QStringLiteral("Unidades")).size(), 1);
    EXPECT_TRUE(layout.fields[layout.fieldsBoundTo(QStringLiteral("Unidades")).first()].visible);
}

// Cube 102 holds a definition in the older format. It still opens with its areas, formats and
// totals, and it raises one warning before saving.
TEST_F(DemoCube, AnOlderDefinitionKeepsItsPlacesAndIsToldBeforeSaving)
{
    CubeEditor editor(source());
    editor.setActualId(102);
    EXPECT_EQ(rowForField(editor, "Region"), row("Region", true, true, "Fila", "", "Suma"));
    EXPECT_EQ(rowForField(editor, "Producto"), row("Producto", true, true, "Filtro", "", "Suma"));
    EXPECT_EQ(rowForField(editor, "Monto"), row("Monto", true, true, "Dato", "#,#.00", "Suma"));
    EXPECT_EQ(rowForField(editor, "Fecha"), row("Fecha", false, true, "Filtro", "", ""))
        << "a field the definition does not name keeps the listed defaults";
    ASSERT_EQ(editor.warnings().size(), 1);
    EXPECT_TRUE(editor.warnings().first().contains(QStringLiteral("formato anterior")));
}

// The planted definition names Descuento, which the statement does not return, and gives Mes only
// a location. This yields one warning naming Descuento, and Mes takes Columna while keeping its
// other values.
TEST_F(DemoCube, FieldsTheStatementNoLongerReturnsAndUnreadableTextsAreTold)
{
    setData(101,
        QStringLiteral(
            "<?xml version=\"1.0\"?><Datos><Dimension><Campo>Descuento</Campo><Visible>1</Visible>"
            "</Dimension><Dimension><Campo>Mes</Campo><Ubicacion>Columna</Ubicacion></Dimension></Datos>"));
    CubeEditor editor(source());
    editor.setActualId(101);
    ASSERT_EQ(editor.warnings().size(), 1);
    EXPECT_TRUE(editor.warnings().first().contains(QStringLiteral("Descuento")));
    EXPECT_EQ(rowForField(editor, "Mes"), row("Mes", false, true, "Columna", "", "Suma"))
        << "a dimension without some children keeps what the field had";

    // Truncated XML replaces the earlier warning instead of adding to it, so the count stays 1.
    editor.setDatos(QStringLiteral("<?xml version=\"1.0\"?><Datos><Dimension>"));
    ASSERT_EQ(editor.warnings().size(), 1);
    EXPECT_TRUE(editor.warnings().first().contains(QStringLiteral("no se pudo leer")));

    // Empty text falls back to defaults: every row visible with totals and Suma, and both grand
    // totals on.
    editor.setDatos(QString());
    for (const CubeEditorRow& r : editor.rows) {
        EXPECT_TRUE(r.Visible && r.Totales);
        EXPECT_EQ(r.Tipo_total, QStringLiteral("Suma"));
    }
    EXPECT_TRUE(editor.rowGrandTotal && editor.columnGrandTotal);
}

// With Datos emptied, the only fault left in cube 101 is the data set 77 it names, so the exact
// message can be checked.
TEST_F(DemoCube, IdZeroCannotBeSavedAndAMissingCubeDoesNotOpen)
{
    CubeEditor editor(source());
    editor.setActualId(0);
    EXPECT_FALSE(editor.canSave());
    EXPECT_TRUE(editor.rows.isEmpty());
    EXPECT_THROW(editor.setActualId(999), CorvelError);
    setData(101, QString());
    test::execute(m_central, QStringLiteral("update cubo set Id_conjunto_dato = 77 where Id = 101"));
    try {
        editor.setActualId(101);
        ADD_FAILURE() << "a cube without its data set opened";
    } catch (const CorvelError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("El cubo 101 nombra el conjunto de datos 77, que no existe"));
    }
}

// Live mode edits a layout directly: setCubo lists the fields in the layout's order, not the
// statement's order. AplicarAlCubo returns the layout with the row edits applied.
TEST_F(DemoCube, LiveModeAppliesEveryColumnAreaIncludedAndWritesTheSampleFile)
{
    PivotLayout layout = CubeDefinitionReader::read(data(1)).layout;
    CubeEditor editor(source());
    editor.setCubo(layout);
    EXPECT_TRUE(editor.live());
    EXPECT_TRUE(editor.canSave());
    ASSERT_EQ(
        fields(editor), QStringList({ "Region", "Mes", "Monto", "Categoria", "Unidades", "Operaciones" }));
    for (CubeEditorRow& r : editor.rows) {
        if (r.Campo == QLatin1String("Categoria")) {
            r.Ubicacion = QStringLiteral("Fila");
            r.Visible = true;
        } else if (r.Campo == QLatin1String("Monto")) {
            r.Tipo_total = QStringLiteral("Promedio");
            r.Totales = false;
            r.Formato = QStringLiteral("#,#.0");
        }
    }
    editor.rowGrandTotal = false;
    const PivotLayout applied = editor.AplicarAlCubo(layout);
    const PivotField& category = applied.fields[applied.fieldsBoundTo(QStringLiteral("Categoria")).first()];
    EXPECT_EQ(category.area, PivotArea::Row);
    EXPECT_TRUE(category.visible);
    // Region was already a row field, so moving Categoria there gives two.
    EXPECT_EQ(applied.fieldsInArea(PivotArea::Row).size(), 2);
    const PivotField& amount = applied.fields[applied.fieldsBoundTo(QStringLiteral("Monto")).first()];
    EXPECT_EQ(amount.summaryType, PivotSummaryType::Average);
    EXPECT_EQ(amount.totalsVisibility, PivotTotalsVisibility::None);
    EXPECT_EQ(amount.displayFormat, QStringLiteral("#,#.0"));
    // Only the row grand total was turned off; the column grand total keeps its value from the
    // layout.
    EXPECT_FALSE(applied.rowGrandTotals);
    EXPECT_TRUE(applied.columnGrandTotals);

    const QString file = m_dir.filePath(QStringLiteral("salida.xml"));
    editor.writeSample(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The sample file still holds TotalGeneralFilas 1 and never the text TIPO_TOTAL. A path whose
    // directories do not exist makes writeSample throw.
    EXPECT_TRUE(text.contains(QStringLiteral("<TotalGeneralFilas>1</TotalGeneralFilas>")));
    EXPECT_FALSE(text.contains(QStringLiteral("TIPO_TOTAL")));
    EXPECT_THROW(editor.writeSample(m_dir.filePath(QStringLiteral("no/existe/salida.xml"))), CorvelError);
}
