/*
 * Tests the page viewer form against a real web engine. A loopback HTTP server serves two small
 * pages whose script calls alert and confirm. The fixture stores a page row whose address holds an
 * @Pagina placeholder. Each navigation goes through load, which waits for loadFinished. The first
 * test also checks that the fixture's database file stays encrypted in the same process. The
 * second checks that history commands on an empty view start no load.
 */
#include "../../support/LoopbackServer.h"
#include "WebPageFixture.h"

#include "documents/webpage/TFrmMostrarPaginaWeb.h"
#include "platform/core/CorvelError.h"
#include "platform/widgets/WebView.h"
#include "support/WebEngineEnvironment.h"

#include <QFile>
#include <QSignalSpy>
#include <gmock/gmock.h>

using namespace corvel;
using corvel::test::LoopbackServer;
using corvel::test::WebPageFixture;

namespace {

void serve(LoopbackServer& server, const char* path, const char* title)
{
    // The title and the body text are both the given title, so view->title() tells which page
    // rendered, and the dialogs run before the body text.
    const std::string html = std::string("<html><head><title>") + title
        + "</title></head><body><script>alert('x'); confirm('y');</script>" + title + "</body></html>";
    // The handler captures html by value, so it still holds the page after serve returns.
    server.server().Get(path,
        [html](const httplib::Request&, httplib::Response& res) { res.set_content(html, "text/html"); });
}

bool load(WebView* view, const std::function<void()>& accion)
{
    // The spy exists before the action runs, so a loadFinished emitted during the action is not
    // missed.
    QSignalSpy spy(view, &WebView::loadFinished);
    accion();
    // Waits up to 30 seconds; a timeout returns false, which the ASSERT_TRUE callers turn into a
    // failure.
    if (!spy.wait(30000))
        return false;
    // Only the first loadFinished counts, and its bool argument is the load's success.
    return spy.takeFirst().at(0).toBool();
}

} // namespace

// One process: the web engine loaded and showing loopback pages, and an encrypted SQLCipher
// file still written and read encrypted (the engine carries an SQLite of its own).
TEST(WebEngine, ShowsStoredAndGivenPagesWhileSqlCipherStaysEncrypted)
{
    ASSERT_TRUE(test::kWebEngineEnvironment);
    LoopbackServer server;
    serve(server, "/uno", "Pagina uno");
    serve(server, "/dos", "Pagina dos");
    server.start();

    WebPageFixture db;
    // Variables holds Pagina=uno, so the stored address ending in /@Pagina becomes /uno when row 4
    // is selected.
    db.addPage(4, QStringLiteral("Ventas"), server.url("/@Pagina"));
    PControl.Variables = QStringLiteral("Pagina=uno;");

    TFrmMostrarPaginaWeb frm;
    frm.resize(400, 300);
    frm.show();
    WebView* view = frm.WebBrowser1();
    ASSERT_TRUE(load(view, [&] { frm.setActualId(4); }));
    EXPECT_EQ(view->url().toString(), server.url("/uno"));
    EXPECT_EQ(view->title(), QStringLiteral("Pagina uno")); // the alert did not block the page
    EXPECT_EQ(frm.Nombre(), QStringLiteral("Ventas"));

    // /dos becomes the later history entry, so PaginaAnterior returns to /uno and Actualizar
    // reloads /uno without changing the URL.
    ASSERT_TRUE(load(view, [&] { frm.setURL(server.url("/dos")); }));
    EXPECT_EQ(view->title(), QStringLiteral("Pagina dos"));
    ASSERT_TRUE(load(view, [&] { frm.PaginaAnterior(); }));
    EXPECT_EQ(view->url().toString(), server.url("/uno"));
    ASSERT_TRUE(load(view, [&] { frm.Actualizar(); }));
    EXPECT_EQ(view->url().toString(), server.url("/uno"));

    // the central file is encrypted on disk and opens only with its key
    QFile file(db.file());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An unencrypted SQLite file begins with this header text; an encrypted one does not.
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3"));
    TvxQuery wrongKey;
    wrongKey.setParametrosConexion(db.parameters(QStringLiteral("otra")));
    wrongKey.setTableName(QStringLiteral("pagina_web"));
    // The same file opened with another key must throw CorvelError rather than return rows.
    EXPECT_THROW(wrongKey.Open(), CorvelError);
    TvxQuery rightKey;
    rightKey.setParametrosConexion(db.parameters(QStringLiteral("k-web1")));
    rightKey.setTableName(QStringLiteral("pagina_web"));
    rightKey.AddField(QStringLiteral("Nombre"));
    rightKey.Open();
    ASSERT_FALSE(rightKey.Eof());
    EXPECT_EQ(rightKey.FieldByName(QStringLiteral("Nombre")).asString(), QStringLiteral("Ventas"));
    TvxQuery cipher; // answered only by SQLCipher, never by a plain SQLite
    cipher.setParametrosConexion(db.parameters(QStringLiteral("k-web1")));
    cipher.setSQL(QStringLiteral("PRAGMA cipher_version"));
    cipher.Open();
    EXPECT_FALSE(cipher.Eof());
}

TEST(WebEngine, RefreshBeforeAnyPageDoesNothing)
{
    TFrmMostrarPaginaWeb frm;
    WebView* view = frm.WebBrowser1();
    QSignalSpy spy(view, &WebView::loadFinished);
    // With no page loaded, these three commands must start nothing; processEvents lets any queued
    // load begin before the URL and the spy count are checked.
    frm.Actualizar();
    frm.PaginaAnterior();
    frm.PaginaSiguiente();
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->url().isEmpty());
    EXPECT_EQ(spy.count(), 0);
}
