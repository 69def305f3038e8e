/*
 * Tests the controller's openers, the Mostrar… methods that get a document view from the factory,
 * put it in a new tab and configure it. The checks cover the order of each viewer's property
 * calls, the caption set before the document shows, tab keys and the page serial, and trace lines.
 * They also cover form images, placeholders for missing viewers, and cleanup when an opener fails
 * or a document closes its own tab while loading. The rest covers the previous record published in
 * PControl, customer hooks and navigator clicks. Every viewer call lands in the fixture's call
 * log, read per viewer kind with callsOf.
 */
#include "ControllerFakes.h"

#include "platform/data/MemTable.h"
#include "shell/controller/CustomerHooks.h"

#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

TEST(Openers, SetEachViewersPropertiesInTheirOrder)
{
    ControllerFixture f;
    f.controller->MostrarConjuntoDeDatos(12);
    f.controller->MostrarCubo(4);
    f.controller->MostrarPaginaWeb(9);
    f.controller->MostrarFormulario(QStringLiteral("formulario"), 30, true);

    // Each kind has its own order. The cube also turns its chart on. The form gets its table, the
    // design flag as 1, its id and design state, and Configurar comes last.
    EXPECT_EQ(f.callsOf(QStringLiteral("conjunto")), (QStringList { "CallBackPrincipal", "ActualId 12" }));
    EXPECT_EQ(f.callsOf(QStringLiteral("cubo")),
        (QStringList { "EjecutaCallBack", "ActualId 4", "GraficoVisible 1" }));
    EXPECT_EQ(f.callsOf(QStringLiteral("web")), (QStringList { "ActualId 9" }));
    EXPECT_EQ(f.callsOf(QStringLiteral("formulario")),
        (QStringList { "CallBackPrincipal", "Tabla formulario", "Disenando 1", "ActualId 30",
            "EstadoDiseno 1", "Configurar" }));
}

TEST(Openers, ShowTheDocumentAfterTheCaptionAndADesignedFormIsMarked)
{
    ControllerFixture f;
    f.factory.next.name = QStringLiteral("Clientes");
    f.controller->MostrarFormulario(QStringLiteral("formulario"), 30, true);

    // The caption must come before showDocument, so the tab has its title when the document
    // appears.
    const int caption = int(f.calls.indexOf(QStringLiteral("caption 1 Clientes")));
    const int shown = int(f.calls.indexOf(QStringLiteral("showDocument 1")));
    ASSERT_GE(caption, 0);
    EXPECT_LT(caption, shown);
    // A form opened in design mode gets " (diseño)" after the name the factory gave it.
    EXPECT_EQ(f.window.captions.value(1), QStringLiteral("Clientes (diseño)"));
}

TEST(Openers, TabsTakeTheSerialAndTheOpenersTags)
{
    ControllerFixture f;
    f.controller->MostrarConjuntoDeDatos(5);
    f.controller->MostrarConjuntoDeDatos(5);
    f.controller->MostrarCubo(2);
    f.controller->MostrarPaginaWeb(3);
    f.controller->MostrarPestanaVacia();
    f.controller->CerrarPestanaActiva();
    f.controller->MostrarFormulario(QStringLiteral("formulario"), 8, false);

    QList<int> tags;
    QList<TabKey> keys;
    for (const DocumentTab& tab : f.controller->tabs().tabs()) {
        tags << tab.tag;
        keys << tab.key;
    }
    // The same data set twice gives two tabs; a closed tab's number is not used again.
    EXPECT_EQ(keys, (QList<TabKey> { 1, 2, 3, 4, 6 }));
    // Tab 5, the empty one, was closed, so the form takes key 6 and the page serial stands at 6.
    EXPECT_EQ(tags, (QList<int> { 1, 2, 1, 0, 6 }));
    EXPECT_EQ(f.controller->tabs().pageSerial(), 6);
    // Opening data set 5 twice gives two distinct document objects, not a shared one.
    EXPECT_NE(f.controller->tabs().tabs().at(0).document, f.controller->tabs().tabs().at(1).document);
}

TEST(Openers, TheDataSetOpenerWritesItsTraceLines)
{
    ControllerFixture f;
    f.controller->MostrarConjuntoDeDatos(5);
    // Each trace line is followed by a row of '=' as long as itself: "Inicio: " (8) plus "Mostrar
    // Conjunto de Datos" (25) gives 33, and "Fin: " (5) plus 25 gives 30.
    EXPECT_EQ(f.logLines,
        (QStringList { "Inicio: Mostrar Conjunto de Datos", QString(33, QLatin1Char('=')),
            "Fin: Mostrar Conjunto de Datos", QString(30, QLatin1Char('=')) }));
}

TEST(Openers, FormTabsShowTheDefinitionsImage)
{
    ControllerFixture f;
    // Only form 8 has an image, so tab 2, form 9, gets no image call.
    f.data.images[8] = 14;
    f.controller->MostrarFormulario(QStringLiteral("pedido"), 8, false);
    f.controller->MostrarFormulario(QStringLiteral("pedido"), 9, false);

    EXPECT_TRUE(f.calls.contains(QStringLiteral("image 1 14")));
    EXPECT_FALSE(f.calls.filter(QStringLiteral("image 2")).size());
}

TEST(Openers, AViewerThisBuildLacksGetsAPlaceholderThatIsNoDocument)
{
    ControllerFixture f;
    f.factory.missing = { QStringLiteral("cubo") };
    f.controller->MostrarCubo(4);

    // The placeholder takes tab 1 and the caption "Cubo 4", but DocumentoActivo returns null
    // because it is no document.
    EXPECT_EQ(f.calls.filter(QStringLiteral("placeholder 1")).size(), 1);
    EXPECT_EQ(f.window.captions.value(1), QStringLiteral("Cubo 4"));
    EXPECT_EQ(f.controller->DocumentoActivo(), nullptr);
}

struct FailureCase {
    const char* name;
    LoadOutcome outcome;
    bool tabStays;
};

class FailingOpener : public ::testing::TestWithParam<FailureCase> { };

TEST_P(FailingOpener, RemovesItsEmptyTabBeforeTheErrorButKeepsALoadedDocument)
{
    ControllerFixture f;
    f.controller->MostrarPestanaVacia(); // tab 1, active before the failing opener
    f.controller->MostrarPestanaVacia(); // tab 2
    // The fake window and the controller are both set to tab 1, so the restore after the failure
    // can be checked on each.
    f.window.activateTab(1);
    f.controller->tabActivated(1);
    f.calls.clear();
    f.factory.next.outcome = GetParam().outcome;

    QStringList callsWhenThrown;
    try {
        f.controller->MostrarConjuntoDeDatos(12);
        FAIL() << "the error must reach the caller";
    } catch (const CorvelError&) {
        // The log copy taken at the throw shows what the opener did before the error left it.
        callsWhenThrown = f.calls;
    }

    // Tabs 1 and 2 exist, so the failing opener works on tab 3. A document that loaded keeps tab
    // 3, shown and active. A definition that never loaded has tab 3 removed before the throw, and
    // tab 1 becomes active again.
    if (GetParam().tabStays) {
        EXPECT_EQ(f.controller->tabs().count(), 3);
        EXPECT_TRUE(callsWhenThrown.contains(QStringLiteral("showDocument 3")));
        EXPECT_EQ(f.controller->tabs().activeKey(), 3);
    } else {
        EXPECT_EQ(f.controller->tabs().count(), 2);
        EXPECT_TRUE(callsWhenThrown.contains(QStringLiteral("removeTab 3")));
        EXPECT_EQ(f.window.tabs, (QList<TabKey> { 1, 2 }));
        // The tab that was active before comes back.
        EXPECT_EQ(f.controller->tabs().activeKey(), 1);
        EXPECT_EQ(f.window.active, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Openers, FailingOpener,
    ::testing::Values(FailureCase { "DefinitionNotLoaded", LoadOutcome::FailsBeforeLoading, false },
        FailureCase { "RunFailedAfterLoading", LoadOutcome::FailsAfterLoading, true }),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Openers, ADocumentClosingItsTabWhileLoadingEndsTheOpener)
{
    ControllerFixture f;
    f.controller->MostrarPestanaVacia();
    const QString close = QStringLiteral("accion=CerrarPestanaActiva");
    // The fake document sends this message while it loads, closing the tab being opened. Each
    // opener must then stop: nothing is shown and the form is not configured. Of the four tabs
    // made, only the first empty one is left.
    f.factory.next.sendWhileLoading = close;
    f.controller->MostrarConjuntoDeDatos(5);
    f.factory.next.sendWhileLoading = close;
    f.controller->MostrarCubo(6);
    f.factory.next.sendWhileLoading = close;
    f.controller->MostrarFormulario(QStringLiteral("pedido"), 7, true);

    EXPECT_EQ(f.controller->tabs().count(), 1);
    EXPECT_EQ(f.window.tabs, (QList<TabKey> { 1 }));
    EXPECT_TRUE(f.calls.filter(QStringLiteral("showDocument")).isEmpty());
    EXPECT_TRUE(f.callsOf(QStringLiteral("formulario")).filter(QStringLiteral("Configurar")).isEmpty());
}

TEST(Openers, APermissionEditorThatCannotBeMadeLeavesNoTab)
{
    // The form opener with table "formulario" asks the factory for a permission editor. This
    // factory throws there, and the tab made for it must not remain.
    class ThrowingFactory : public FakeFactory {
    public:
        using FakeFactory::FakeFactory;
        DocumentView* createPermissionEditor(TabKey) override
        {
            throw CorvelError(QStringLiteral("sin datos"));
        }
    };
    ControllerFixture f;
    ThrowingFactory factory(f.calls);
    MainWindowController controller(
        { f.window, factory, f.data, f.steps, f.ribbon, nullptr, [](const QString&) {} });

    EXPECT_THROW(controller.MostrarFormulario(QStringLiteral("formulario"), 1, false), CorvelError);
    EXPECT_EQ(controller.tabs().count(), 0);
    EXPECT_TRUE(f.window.tabs.isEmpty());
}

TEST(Openers, TheNextFormGetsTheActiveFormsRecordOnlyWhileThatFormLives)
{
    ControllerFixture f;
    f.controller->MostrarFormulario(QStringLiteral("cliente"), 20, false);
    auto* first = f.factory.last<FakeFormViewer>();
    // After this reset, the first form's viewer holds the only reference, so the record lives
    // exactly as long as that form.
    auto record = std::make_shared<MemTable>();
    first->record = record;
    first->tabla = QStringLiteral("cliente");
    record.reset();

    f.controller->MostrarFormulario(QStringLiteral("pedido"), 21, false);
    EXPECT_EQ(PControl.NombreDeTablaAnterior, QStringLiteral("cliente"));
    // Opening the next form publishes the active form's table name and a weak reference to its
    // record.
    EXPECT_EQ(PControl.ConjuntoDeDatosAnterior.lock().get(), first->record.get());

    // The first form closes: the published record reads as none.
    first->record.reset();
    EXPECT_TRUE(PControl.ConjuntoDeDatosAnterior.expired());
}

TEST(Openers, ANonFormDocumentClearsThePublishedRecordAndNoDocumentKeepsIt)
{
    ControllerFixture f;
    PControl.NombreDeTablaAnterior = QStringLiteral("previo");
    f.controller->MostrarPestanaVacia();
    f.controller->MostrarFormulario(QStringLiteral("pedido"), 21, false);
    // The active tab is empty and holds no document, so the previously published name stays.
    EXPECT_EQ(PControl.NombreDeTablaAnterior, QStringLiteral("previo"));

    // With a data set active, the next form clears the published name.
    f.controller->MostrarConjuntoDeDatos(3);
    f.controller->MostrarFormulario(QStringLiteral("pedido"), 22, false);
    EXPECT_EQ(PControl.NombreDeTablaAnterior, QString());
}

TEST(Openers, CustomerHooksCanTakeOverOrChangeAnOpener)
{
    struct Hooks : CustomerHooks {
        // A hook that returns true takes over the opener. Data set 3208 and page 15 open no tab
        // and write no trace lines.
        bool openDataSet(qint64 id) override { return id == 3208; }
        bool openWebPage(qint64 id) override { return id == 15; }
        // A hook image replaces the stored one: form 7 shows 17 instead of 2.
        std::optional<int> formImage(qint64 id) override
        {
            return id == 7 ? std::optional<int>(17) : std::nullopt;
        }
        void shownForm(const QString& tabla, qint64 id) override
        {
            shown << QStringLiteral("%1 %2").arg(tabla).arg(id);
        }
        QStringList shown;
    } hooks;
    ControllerFixture f(&hooks);
    f.data.images[7] = 2;

    f.controller->MostrarConjuntoDeDatos(3208);
    f.controller->MostrarPaginaWeb(15);
    EXPECT_EQ(f.controller->tabs().count(), 0);
    EXPECT_TRUE(f.logLines.isEmpty());

    f.controller->MostrarFormulario(QStringLiteral("formulario"), 7, false);
    EXPECT_TRUE(f.calls.contains(QStringLiteral("image 1 17")));
    EXPECT_EQ(hooks.shown, (QStringList { "formulario 7" }));
}

TEST(Navigation, AnItemClickOpensItsDefinition)
{
    ControllerFixture f;
    // The hint's Tipo picks the opener and its Id the definition. Type 1 opens cube 4, and type 11
    // opens a form whose table is "formulario".
    f.controller->NavegadorItemClick(QStringLiteral("Tipo=1;Id=4"));
    f.controller->NavegadorItemClick(QStringLiteral("Tipo=11;Id=9"));
    EXPECT_EQ(f.callsOf(QStringLiteral("cubo")).value(1), QStringLiteral("ActualId 4"));
    EXPECT_TRUE(f.callsOf(QStringLiteral("formulario")).contains(QStringLiteral("Tabla formulario")));
}

} // namespace
