/*
 * Tests WebPageController against RecordingNavigator, which records each call as text instead of
 * loading anything, so each test compares the exact list of calls. The fixture supplies the
 * pagina_web table. PControl.Variables holds name=value; pairs that replace @name placeholders in
 * a stored address.
 */
#include "WebPageFixture.h"

#include "documents/webpage/WebNavigator.h"
#include "documents/webpage/WebPageController.h"
#include "platform/core/CorvelError.h"

#include <gmock/gmock.h>
#include <stdexcept>

using namespace corvel;
using corvel::test::WebPageFixture;

namespace {

// When failHistory is set, back and forward throw after recording, like a browser with no earlier
// or later page.
struct RecordingNavigator : WebNavigator {
    QStringList calls;
    bool failHistory = false;
    void navigate(const QString& address) override { calls << QStringLiteral("navigate ") + address; }
    void back() override
    {
        calls << QStringLiteral("back");
        if (failHistory)
            throw std::runtime_error("no earlier page");
    }
    void forward() override
    {
        calls << QStringLiteral("forward");
        if (failHistory)
            throw std::runtime_error("no later page");
    }
    void reload() override { calls << QStringLiteral("reload"); }
    void home() override { calls << QStringLiteral("home"); }
};

} // namespace

TEST(WebPageController, StoredAddressGetsItsVariablesAsTheyAre)
{
    struct Case {
        const char* variables;
        const char* stored;
        const char* expected;
    };
    // 25 replaces @IdRegistro, and @Otro has no variable, so that address is navigated exactly as
    // stored.
    const Case cases[] = {
        { "IdRegistro=25;", "http://127.0.0.1/ficha?id=@IdRegistro", "http://127.0.0.1/ficha?id=25" },
        // an apostrophe is part of an address, not an SQL literal: never doubled
        { "Cliente=O'Brien;", "http://127.0.0.1/buscar?q='@Cliente'", "http://127.0.0.1/buscar?q='O'Brien'" },
        { "IdRegistro=3;", "http://127.0.0.1/@Otro", "http://127.0.0.1/@Otro" },
    };
    for (const Case& c : cases) {
        // Each case builds its own fixture, which resets PControl and the database, so no case
        // sees another's row or variables.
        WebPageFixture db;
        db.addPage(7, QStringLiteral("Ficha"), QString::fromUtf8(c.stored));
        PControl.Variables = QString::fromUtf8(c.variables);
        RecordingNavigator nav;
        WebPageController page(nav);
        page.setActualId(7);
        EXPECT_EQ(nav.calls, QStringList { QStringLiteral("navigate ") + QString::fromUtf8(c.expected) })
            << c.stored;
        EXPECT_EQ(page.Nombre(), QStringLiteral("Ficha"));
        EXPECT_TRUE(page.Loaded());
        EXPECT_EQ(page.URL(), QString()); // the substituted address is not kept as URL
    }
}

TEST(WebPageController, MissingRowShowsNothingAndKeepsTheNameEmpty)
{
    WebPageFixture db;
    db.addPage(1, QStringLiteral("Otra"), QStringLiteral("http://127.0.0.1/"));
    RecordingNavigator nav;
    WebPageController page(nav);
    // Id 99 has no row: nothing is navigated, the name stays empty, Loaded is false, yet ActualId
    // still reports 99.
    page.setActualId(99);
    EXPECT_TRUE(nav.calls.isEmpty());
    EXPECT_EQ(page.Nombre(), QString());
    EXPECT_FALSE(page.Loaded());
    EXPECT_EQ(page.ActualId(), 99);
}

TEST(WebPageController, LoadFailureRaisesAndNavigatesNowhere)
{
    WebPageFixture db;
    // With the table dropped, reading the row fails, and the CorvelError must reach the caller
    // before any navigate call.
    test::execute(PControl.ParametrosConexionOD, QStringLiteral("drop table pagina_web"));
    RecordingNavigator nav;
    WebPageController page(nav);
    EXPECT_THROW(page.setActualId(1), CorvelError);
    EXPECT_TRUE(nav.calls.isEmpty());
    EXPECT_FALSE(page.Loaded());
}

TEST(WebPageController, GivenAddressIsNavigatedUnchanged)
{
    // There is no fixture here, so PControl is reset by hand before and after, keeping these
    // Variables out of other tests.
    resetPControl();
    PControl.Variables = QStringLiteral("IdRegistro=25;");
    RecordingNavigator nav;
    WebPageController page(nav);
    const QString url = QStringLiteral("http://127.0.0.1/x?id=@IdRegistro&n='a'");
    // A given address is navigated as typed, placeholder and quotes included, and is kept as URL
    // while ActualId stays 0.
    page.setURL(url);
    EXPECT_EQ(nav.calls, QStringList { QStringLiteral("navigate ") + url });
    EXPECT_EQ(page.URL(), url);
    EXPECT_EQ(page.ActualId(), 0);
    resetPControl();
}

TEST(WebPageController, CommandsReachTheBrowserAndHistoryFailuresAreSwallowed)
{
    RecordingNavigator nav;
    nav.failHistory = true;
    WebPageController page(nav);
    // The navigator's exceptions from back and forward are caught inside the controller; reload
    // and home still follow, in command order.
    EXPECT_NO_THROW(page.PaginaAnterior());
    EXPECT_NO_THROW(page.PaginaSiguiente());
    page.Actualizar();
    page.PaginaInicio();
    EXPECT_EQ(nav.calls,
        (QStringList { QStringLiteral("back"), QStringLiteral("forward"), QStringLiteral("reload"),
            QStringLiteral("home") }));
}

TEST(WebPageController, FunctionalitiesAreViewAndRefresh)
{
    // Two functionalities, each a numbered code and name pair, followed by an Items count.
    EXPECT_EQ(WebPageController::Funcionalidades(),
        QStringLiteral("Codigo1=1;Nombre1=Visualizar;Codigo2=2;Nombre2=Actualizar;Items=2;"));
}
