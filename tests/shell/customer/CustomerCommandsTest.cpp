/*
 * Tests the customer's ribbon commands. Running an item name through CustomerCommands opens a data
 * set, object, page or ribbon tab on the recording shell, asks before deleting the inventory
 * table, or writes the documentation PDF to a file and opens it. The Buttons fixture wires the
 * commands to FakeCustomerData, RecordingShell and hooks whose settings give no intranet host, a
 * templates host, the workspace name, the number 5 and empty variables. Tests compare the logs
 * that the data and the shell record.
 */
#include "DashboardFixture.h"

#include "shell/customer/CustomerCommands.h"
#include "shell/customer/CustomerWorkspaceHooks.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

struct Buttons : ::testing::Test {
    FakeCustomerData data;
    RecordingShell shell;
    CustomerWorkspaceHooks hooks { shell, data,
        { QString(), QStringLiteral("https://plantillas.example"),
            [] { return QStringLiteral("QUENDA-CHILE"); }, [] { return qint64(5); },
            [] { return QString(); } } };
    // A unique_ptr, so a test can destroy the commands and see which files their destruction
    // removes.
    std::unique_ptr<CustomerCommands> commands = std::make_unique<CustomerCommands>(shell, data, hooks);
};

TEST_F(Buttons, EachButtonDoesWhatItsTabSays)
{
    const struct {
        const char* item;
        QStringList effect;
    } cases[] = {
        // Budget
        { "dxBarLargeButton53", { "MostrarConjuntoDeDatos 3168" } },
        { "dxBarLargeButton45", { "MostrarConjuntoDeDatos 3152" } },
        { "dxBarLargeButton71", { "MostrarConjuntoDeDatos 3166" } },
        { "dxBarLargeButton72", { "MostrarConjuntoDeDatos 3169" } },
        { "dxBarLargeButton69", { "MostrarConjuntoDeDatos 3190" } },
        { "dxBarLargeButton48", { "MostrarConjuntoDeDatos 3154" } },
        { "dxBarLargeButton47", { "MostrarConjuntoDeDatos 3193" } },
        { "dxBarLargeButton70", { "MostrarConjuntoDeDatos 3191" } },
        { "dxBarLargeButton52", { "MostrarConjuntoDeDatos 3192" } },
        // Inventario
        { "dxBarLargeButton56", { "MostrarConjuntoDeDatos 3177" } },
        { "dxBarLargeButton55", { "MostrarConjuntoDeDatos 3178" } },
        // Bodega
        { "dxBarLargeButton41", { "MostrarConjuntoDeDatos 103" } },
        { "dxBarLargeButton38", { "MostrarConjuntoDeDatos 116", "pestana dxRibbonTab1" } },
        { "dxBarLargeButton39", { "MostrarConjuntoDeDatos 117" } },
        { "dxBarLargeButton64", { "MostrarConjuntoDeDatos 124" } },
        // Facturacion
        { "dxBarLargeButton58", { "MostrarConjuntoDeDatos 3179" } },
        { "dxBarLargeButton59", { "pagina Analisis de Facturacion" } },
        // Servipag
        { "dxBarLargeButton73", { "MostrarConjuntoDeDatos 3201" } },
        { "dxBarLargeButton75", { "MostrarConjuntoDeDatos 3199" } },
        { "dxBarLargeButton74", { "MostrarConjuntoDeDatos 3202" } },
        // Seguros
        { "dxBarLargeButton25", { "MostrarConjuntoDeDatos 11" } },
        { "dxBarLargeButton26", { "MostrarConjuntoDeDatos 45" } },
        { "dxBarLargeButton35", { "MostrarConjuntoDeDatos 15" } },
        { "dxBarLargeButton36", { "MostrarConjuntoDeDatos 22" } },
        { "dxBarLargeButton63", { "MostrarConjuntoDeDatos 41" } },
        { "dxBarLargeButton13", { "MostrarConjuntoDeDatos 34" } },
        { "dxBarLargeButton14", { "MostrarConjuntoDeDatos 35" } },
        { "dxBarLargeButton15", { "MostrarConjuntoDeDatos 36" } },
        { "dxBarLargeButton16", { "MostrarConjuntoDeDatos 37" } },
        { "dxBarLargeButton68", { "MostrarObjeto 2 3" } },
    };
    // tested gathers every item with a case, plus the two covered by their own tests. The
    // comparison with items() then fails whenever a button exists without a case.
    QStringList tested;
    for (const auto& c : cases) {
        shell.log.clear();
        // run returns whether the item is one of the commands. Clearing the log first keeps each
        // case's log to that item's effect alone.
        EXPECT_TRUE(commands->run(QLatin1String(c.item))) << c.item;
        EXPECT_EQ(shell.log, c.effect) << c.item;
        tested << QLatin1String(c.item);
    }
    tested << QStringLiteral("dxBarLargeButton54") << QStringLiteral("dxBarLargeButton57");
    QStringList all = CustomerCommands::items();
    all.sort();
    tested.sort();
    EXPECT_EQ(all, tested) << "every button has its case";
    EXPECT_FALSE(commands->run(QStringLiteral("dxBarLargeButton27")))
        << "\"Aprobar y Desaprobar\" does nothing";
}

TEST_F(Buttons, LimpiarTablaDeletesOnlyWhenConfirmed)
{
    // This is the shell's log line for ask. fromUtf8 keeps the accented characters.
    const QString question = QString::fromUtf8(
        "pregunta Esta opcion eliminará todos los registros de la tabla de inventario. ¿Desea continuar?");
    // Declining leaves the data untouched and reports the cancel.
    shell.answerYes = false;
    commands->run(QStringLiteral("dxBarLargeButton54"));
    EXPECT_EQ(shell.log, (QStringList { question, "mensaje El proceso ha sido cancelado" }));
    EXPECT_TRUE(data.log.isEmpty());

    shell.log.clear();
    shell.answerYes = true;
    commands->run(QStringLiteral("dxBarLargeButton54"));
    // The delete runs on source 8 with no parameters, after a yes.
    EXPECT_EQ(data.log, QStringList { "exec 8: delete from TomaInventario.dbo.Inventario []" });
    EXPECT_EQ(shell.log,
        (QStringList {
            question, "mensaje Todos los registros de la tabla de inventario han sido eliminados" }));

    shell.log.clear();
    // A failing delete throws out of run after the question, and no success message follows.
    data.failWith = QStringLiteral("Invalid object name");
    EXPECT_THROW(commands->run(QStringLiteral("dxBarLargeButton54")), CorvelError);
    EXPECT_EQ(shell.log, QStringList { question }) << "a failed delete is not reported as done";
}

TEST_F(Buttons, DocumentacionOpensItsPdfAndCleansUpAfterwards)
{
    // The Datos column of the single row carries the file's bytes.
    data.answer = [](const BoundStatement&) {
        return QVector<ResultRow> { row({ { "Datos", QByteArray("%PDF-1.4 manual") } }) };
    };
    commands->run(QStringLiteral("dxBarLargeButton57"));
    const QString first = commands->documentFile();
    // The file is read from source 1 by the fixed id 3.
    EXPECT_EQ(data.log, QStringList { "1: select Datos from mn_archivo where Id=3 []" });
    EXPECT_EQ(shell.log, QStringList { "abrir " + first });
    EXPECT_TRUE(first.endsWith(QLatin1String(".pdf")));
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4 manual"));
    f.close();

    // A second run writes a new file and deletes the earlier copy. Destroying the commands deletes
    // the last one.
    commands->run(QStringLiteral("dxBarLargeButton57"));
    const QString second = commands->documentFile();
    EXPECT_FALSE(QFile::exists(first)) << "the previous copy goes";
    commands.reset();
    EXPECT_FALSE(QFile::exists(second)) << "the last copy goes with the session";
}

TEST_F(Buttons, DocumentacionWithoutItsRowSaysSo)
{
    // With no answer set the query returns no rows, so the command only informs and leaves
    // documentFile empty.
    commands->run(QStringLiteral("dxBarLargeButton57"));
    ASSERT_EQ(shell.log.size(), 1);
    EXPECT_TRUE(shell.log.first().startsWith(QLatin1String("mensaje "))) << shell.log.first().toStdString();
    EXPECT_TRUE(commands->documentFile().isEmpty());
}

} // namespace
