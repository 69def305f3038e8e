/*
 * Tests that workbooks read into a sheet addressed by row and column from 1, and that the payroll
 * and rent loads turn its rows into SQL update statements. The rent load through BudgetTools
 * appends those statements to an output file. Cell text that looks like a placeholder must reach
 * the statement unchanged. The fixture points the reader at this build's program before each test
 * and restores the setting afterwards. The last test builds its sheet in memory, so it needs no
 * reader.
 */
#include "shell/permission/tools/WorkbookLoads.h"
#include "WorkbookFixtures.h"
#include "platform/core/CorvelError.h"
#include "platform/text/WorkbookSheet.h"
#include "shell/permission/tools/BudgetTools.h"
#include "shell/permission/tools/WorkbookReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

using corvel::test::fixture;
using corvel::test::WorkbookReading;

TEST_F(WorkbookReading, ReadsCellsByRowAndColumnFromOne)
{
    // Text keeps its surrounding spaces (" DT "), and a number cell reads both as a double and as
    // the text "100.6".
    const WorkbookSheet workbook = WorkbookReader::read(fixture("planilla-payroll.xls"));
    EXPECT_EQ(workbook.rows(), 5);
    EXPECT_EQ(workbook.text(1, 7), QStringLiteral("Division"));
    EXPECT_EQ(workbook.text(2, 7), QStringLiteral(" DT "));
    EXPECT_EQ(workbook.value(2, 9).toLongLong(), 5);
    EXPECT_DOUBLE_EQ(workbook.value(2, 12).toDouble(), 100.6);
    EXPECT_EQ(workbook.text(2, 12), QStringLiteral("100.6"));
    EXPECT_TRUE(workbook.value(2, 11).isNull());
    // Row 0, column 0 and rows past the last one read as null instead of failing.
    EXPECT_TRUE(workbook.value(99, 1).isNull());
    EXPECT_TRUE(workbook.value(0, 0).isNull());
}

TEST_F(WorkbookReading, AFileThatIsNoWorkbookRaises)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no.xls"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
    f.close();
    // A file with the wrong content and a file that does not exist both raise CorvelError.
    EXPECT_THROW(WorkbookReader::read(path), CorvelError);
    EXPECT_THROW(WorkbookReader::read(dir.filePath(QStringLiteral("missing.xls"))), CorvelError);
}

TEST_F(WorkbookReading, PayrollRowsBecomeEscapedUpdatesUntilTheFirstRowWithoutLocation)
{
    const WorkbookSheet workbook = WorkbookReader::read(fixture("planilla-payroll.xls"));
    QStringList progress;
    // The callback gets one line per row read, with the running count of rows that gave a
    // statement. The third row is read but adds nothing, and loading stops there, so only two
    // statements come out.
    const QStringList lines = WorkbookLoads::payroll(workbook, 32, [&](const QString& t) { progress << t; });
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0],
        QStringLiteral(
            "update pre_presupuesto_gasto set Presupuesto_01=101,Presupuesto_02=2,Presupuesto_03=3,"
            "Presupuesto_04=4,Presupuesto_05=5,Presupuesto_06=6,Presupuesto_07=7,Presupuesto_08=8,"
            "Presupuesto_09=9,Presupuesto_10=10,Presupuesto_11=11,Presupuesto_12=12 where "
            "Id_revision=32 and Division_antigua='RG' and SubDivision_antigua='Regiones' and Grupo=5 "
            "and Ubicacion=3"));
    // The apostrophe in the division is doubled, so it stays inside the quoted SQL text.
    EXPECT_TRUE(
        lines[1].contains(QStringLiteral("Division_antigua='O''Higgins' and SubDivision_antigua='Centro' "
                                         "and Grupo=7 and Ubicacion=2")))
        << lines[1].toStdString();
    EXPECT_EQ(progress,
        (QStringList { "Leyendo registro 1 desde planilla, 1 registros con cambios",
            "Leyendo registro 2 desde planilla, 2 registros con cambios",
            "Leyendo registro 3 desde planilla, 2 registros con cambios" }));
}

TEST_F(WorkbookReading, RentRowsUpdateCostsAndValuesByRowIdSkippingColumn17)
{
    const WorkbookSheet workbook = WorkbookReader::read(fixture("planilla-renta.xls"));
    // The rent load takes the target table name and keys each update by the row's Id; the second
    // row gives "where Id=0".
    const QStringList lines
        = WorkbookLoads::income(workbook, QStringLiteral("pre_presupuesto_renta_2018rv00"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(
        QStringLiteral("update pre_presupuesto_renta_2018rv00 set Costo_01=1,Costo_02=2,")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Costo_12=12,Valor_01=101,")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("Valor_12=112 where Id=15"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("Valor_12=212 where Id=0"))) << lines[1].toStdString();
}

TEST_F(WorkbookReading, StatementsAreAppendedToTheConfiguredFile)
{
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("carga_presupuesto_renta.sql"));
    BudgetTools tools;
    // The return value is the number of statements written. Running it again appends them, so the
    // file ends up with 4 newline-terminated lines, not 2.
    EXPECT_EQ(tools.CargarPlanillaRenta(fixture("planilla-renta.xls"), output), 2);
    EXPECT_EQ(tools.CargarPlanillaRenta(fixture("planilla-renta.xls"), output), 2);
    QFile f(output);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count('\n'), 4); // a second run adds a second set
    // A path inside a directory that does not exist makes the load throw.
    EXPECT_THROW(
        tools.CargarPlanillaRenta(fixture("planilla-renta.xls"), dir.filePath(QStringLiteral("x/y.sql"))),
        CorvelError);
}

// The expected text is built with a single multi-argument arg() call, which does not rescan text
// it has already put in. So "%1" or "%5" in a cell cannot be mistaken for a placeholder there
// either.
TEST(WorkbookLoads, CellTextsHoldingPlaceholdersStayAsTheyAre)
{
    // "%1" in a division once took the group's place, and "X%5" the group itself.
    const struct {
        const char* division;
        const char* subdivision;
    } cases[] = { { "Ventas %1", "Centro" }, { "X%5", "%6 Sur" }, { "%2%3", "100%" } };
    for (const auto& c : cases) {
        // Three rows by 23 columns. Row 2 holds division, subdivision, the integer group 5, the
        // location as the text "3", and 42.0 in column 12, which gives Presupuesto_01=42. Row 3 is
        // left empty, so loading stops after one statement.
        WorkbookSheet workbook(3, 23);
        workbook.setValue(2, 7, QString::fromUtf8(c.division));
        workbook.setValue(2, 8, QString::fromUtf8(c.subdivision));
        workbook.setValue(2, 9, qint64(5));
        workbook.setValue(2, 10, QStringLiteral("3"));
        workbook.setValue(2, 12, 42.0);
        // No progress callback is passed here, so the callback is optional.
        const QStringList lines = WorkbookLoads::payroll(workbook, 32);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(
            lines[0].startsWith(QStringLiteral("update pre_presupuesto_gasto set Presupuesto_01=42,")));
        EXPECT_TRUE(
            lines[0].endsWith(QStringLiteral(" where Id_revision=32 and Division_antigua='%1' and "
                                             "SubDivision_antigua='%2' and Grupo=5 and Ubicacion=3")
                                  .arg(QString::fromUtf8(c.division), QString::fromUtf8(c.subdivision))))
            << lines[0].toStdString();
    }
}
