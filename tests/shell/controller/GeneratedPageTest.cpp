/*
 * Tests how the main window controller treats a generated HTML page and how ribbon commands reach
 * the active document. A generated page opens as a web tab with remote content allowed. Its file
 * stays on disk while the viewer shows it. The file is deleted when its own tab closes, when all
 * documents close, or when no web viewer can be made. Each test builds a fresh ControllerFixture,
 * whose call log records every fake viewer call under the viewer's kind.
 */
#include "ControllerFakes.h"
#include "shell/controller/DocumentCommands.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

// Writes a minimal HTML page into the temporary directory and returns its full path. A failed open
// is reported as a test failure, but the path is still returned.
QString writeFile(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
    return path;
}

TEST(GeneratedPage, OpensAsAWebAddressAndGoesWithItsTab)
{
    QTemporaryDir dir;
    ControllerFixture f;
    const QString page = writeFile(dir, QStringLiteral("tablero.html"));
    f.controller->showGeneratedPage(page, QStringLiteral("Analisis de Facturacion"));

    ASSERT_EQ(f.controller->tabs().count(), 1);
    EXPECT_EQ(f.controller->tabs().tabs().first().caption, "Analisis de Facturacion");
    // Its scripts, styles and logo come from the template host.
    EXPECT_EQ(f.callsOf(QStringLiteral("web")),
        (QStringList { "allowRemoteContent", "URL " + QUrl::fromLocalFile(page).toString() }));
    EXPECT_TRUE(QFile::exists(page)) << "the viewer still reads it";

    // The page's tab is the only and active tab, so closing the active tab closes it and deletes
    // the file.
    f.controller->CerrarPestanaActiva();
    EXPECT_FALSE(QFile::exists(page));
}

TEST(GeneratedPage, GoesWhenTheWindowClosesOrTheTabCannotOpen)
{
    QTemporaryDir dir;
    const QString kept = writeFile(dir, QStringLiteral("a.html"));
    {
        ControllerFixture f;
        f.controller->showGeneratedPage(kept, QStringLiteral("A"));
        // closeDocuments, the window-closing path, deletes the file of a page whose tab is still
        // open.
        f.controller->closeDocuments();
        EXPECT_FALSE(QFile::exists(kept));
    }
    const QString failing = writeFile(dir, QStringLiteral("b.html"));
    ControllerFixture f;
    // With "web" marked missing, the factory cannot create the web viewer, so the tab gets a
    // placeholder and the file is removed at once.
    f.factory.missing.insert(QStringLiteral("web"));
    f.controller->showGeneratedPage(failing, QStringLiteral("B"));
    EXPECT_FALSE(QFile::exists(failing)) << "a placeholder page does not show the file";
}

TEST(GeneratedPage, AnotherTabClosingLeavesThePageAlone)
{
    QTemporaryDir dir;
    ControllerFixture f;
    const QString page = writeFile(dir, QStringLiteral("c.html"));
    f.controller->showGeneratedPage(page, QStringLiteral("C"));
    // The empty tab becomes active, so the following close takes it and not the page's tab.
    f.controller->MostrarPestanaVacia();
    f.controller->CerrarPestanaActiva();
    EXPECT_TRUE(QFile::exists(page));
}

TEST(RibbonForwarding, ActualizarReloadsTheActiveWebPage)
{
    ControllerFixture f;
    f.controller->MostrarPaginaWebURL(QStringLiteral("http://127.0.0.1/a"), QStringLiteral("A"));
    EXPECT_FALSE(f.calls.contains("web.allowRemoteContent")) << "only pages of ours";
    f.calls.clear();
    // With a web page active, blActualizar is handled and becomes exactly one Actualizar call on
    // that viewer.
    EXPECT_TRUE(f.controller->documentCommand(QStringLiteral("blActualizar")));
    EXPECT_EQ(f.callsOf(QStringLiteral("web")), QStringList { "Actualizar" });

    f.controller->MostrarPestanaVacia();
    f.calls.clear();
    f.controller->documentCommand(QStringLiteral("blActualizar"));
    EXPECT_TRUE(f.calls.isEmpty()) << "an empty tab has nothing to reload";
}

// Every listed document command reaches some kind of document: the ribbon walk counts on it.
TEST(RibbonForwarding, EveryListedDocumentCommandReachesADocument)
{
    // Each command gets a fresh fixture with four kinds of document opened, in tabs 1 to 4 by
    // opening order. Each tab is activated in turn, and the command counts as reaching it when any
    // call is logged.
    for (const QString& item : DocumentCommands::items()) {
        ControllerFixture f;
        f.controller->MostrarConjuntoDeDatos(5);
        f.controller->MostrarCubo(4);
        f.controller->MostrarFormulario(QStringLiteral("pedido"), 8, false);
        f.controller->MostrarPaginaWebURL(QStringLiteral("http://127.0.0.1/a"), QStringLiteral("A"));
        int reached = 0;
        for (TabKey key : { 1, 2, 3, 4 }) {
            f.controller->tabActivated(key);
            f.calls.clear();
            f.controller->documentCommand(item);
            reached += f.calls.isEmpty() ? 0 : 1;
        }
        EXPECT_GT(reached, 0) << item.toStdString();
    }
}

} // namespace
