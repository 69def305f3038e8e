/*
 * Loads the generated billing dashboard page into the web-page viewer and checks it with
 * JavaScript. A local HTTP host serves a chart script that adds a div with class "chart" to each
 * chart's render target, a jQuery function that accepts any chained call, and an empty body for
 * every other path; it records each path asked for. loaded() and evaluate() block on Qt event
 * loops with a 30-second limit so tests can wait for a page load or a script result. One test
 * checks the charts, the host's assets and that a local file stays out of the page's reach; the
 * other checks text, modals and reloading with no host reachable.
 */
#include "../customer/DashboardFixture.h"

#include "documents/webpage/TFrmMostrarPaginaWeb.h"
#include "platform/widgets/WebView.h"
#include "shell/customer/BillingDashboard.h"
#include "shell/customer/CustomerWorkspaceHooks.h"
#include "support/LoopbackServer.h"
#include "support/QtPrinters.h"
#include "support/WebEngineEnvironment.h"

#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <mutex>
#include <set>

using namespace corvel;
using namespace corvel::test;

namespace {

// The spy is created before the action so a load that finishes at once is still caught; the result
// is false on timeout or when the load reports failure.
bool loaded(WebView* view, const std::function<void()>& action)
{
    QSignalSpy spy(view, &WebView::loadFinished);
    action();
    return spy.wait(30000) && spy.takeFirst().at(0).toBool();
}

// Runs the script and blocks until its callback quits the loop or 30 seconds pass; on timeout the
// returned QVariant is invalid.
QVariant evaluate(WebView* view, const QString& script)
{
    QVariant result;
    QEventLoop loop;
    view->view()->page()->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

// A stand-in template host: its chart library draws a mark where each chart goes, its jQuery
// takes every call, and any other file is empty. Records the paths asked for.
class TemplateHost : public LoopbackServer {
public:
    TemplateHost()
    {
        // The script defers drawing until the DOM is parsed, so render always finds its target
        // element.
        serve("/plantilla/js/fusioncharts.js", R"(
window.FusionCharts = function (options) { this.options = options; };
FusionCharts.ready = function (run) {
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', run);
    else run();
};
FusionCharts.prototype.render = function () {
    var chart = document.createElement('div');
    chart.className = 'chart';
    chart.dataset.type = this.options.type;
    document.getElementById(this.options.renderAt).appendChild(chart);
};)");
        serve("/plantilla/js/jquery.min.js", R"(
window.$ = window.jQuery = function () {
    var any = { on: function () { return any; }, modal: function () { return any; },
        attr: function () { return any; }, removeAttr: function () { return any; } };
    return any;
};)");
        // Registered last, because the HTTP library tries routes in the order they were added;
        // every other path gets an empty body.
        serve(".*", "");
        start();
    }

    // Locked because request handlers run on the server's threads while the test reads.
    bool asked(const std::string& path) const
    {
        std::lock_guard lock(m_mutex);
        return m_paths.count(path) > 0;
    }

private:
    void serve(const char* pattern, std::string body)
    {
        // The body is captured by value so each handler owns its copy; every answer is sent as
        // JavaScript.
        server().Get(pattern, [this, body](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(m_mutex);
                m_paths.insert(req.path);
            }
            res.set_content(body, "application/javascript");
        });
    }

    mutable std::mutex m_mutex;
    std::set<std::string> m_paths;
};

} // namespace

// The billing page in its dashboard tab, as the main window opens it: the chart library and
// the logo come from the template host and both charts are drawn; no other local file is within
// the page's reach.
TEST(DashboardPageView, TheChartsAreDrawnByTheLibraryOfTheTemplateHost)
{
    ASSERT_TRUE(test::kWebEngineEnvironment);
    TemplateHost host;
    FakeCustomerData data;
    data.answer = billing;
    const QString file = CustomerWorkspaceHooks::writePage(BillingDashboard(data, host.url()).page());
    QTemporaryDir dir;
    QFile secret(dir.filePath(QStringLiteral("secreto.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secreto");
    secret.close();

    TFrmMostrarPaginaWeb viewer;
    viewer.resize(800, 600);
    WebPageViewer& page = viewer;
    WebView* view = viewer.WebBrowser1();
    ASSERT_TRUE(loaded(view, [&] {
        // Remote content is allowed before the URL is set, so the page may load the host's
        // scripts.
        page.allowRemoteContent();
        page.setURL(QUrl::fromLocalFile(file).toString());
    }));
    EXPECT_EQ(
        evaluate(view, QStringLiteral("document.querySelectorAll('#ZonaGrafico01 .chart').length")).toInt(),
        1);
    EXPECT_EQ(evaluate(view, QStringLiteral("document.querySelector('#ZonaGrafico02 .chart').dataset.type"))
                  .toString(),
        QStringLiteral("stackedcolumn2dline"));
    // Three charts are drawn inside the modal dialogs.
    EXPECT_EQ(
        evaluate(view, QStringLiteral("document.querySelectorAll('.modalChartDiv .chart').length")).toInt(),
        3);
    EXPECT_TRUE(host.asked("/plantilla/images/logo_quenda.png"));
    EXPECT_TRUE(host.asked("/plantilla/css/bootstrap.css"));
    // A synchronous request for the local secret file; the script returns "refused" when the
    // browser blocks it by throwing.
    const QString read = QStringLiteral(
        "(function () { try { var r = new XMLHttpRequest(); r.open('GET', '%1', false); r.send(); "
        "return 'read ' + r.responseText; } catch (e) { return 'refused'; } })()")
                             .arg(QUrl::fromLocalFile(secret.fileName()).toString());
    EXPECT_EQ(evaluate(view, read).toString(), QStringLiteral("refused"));
    QFile::remove(file);
}

// The billing page as the web-page tab shows it: parsed as UTF-8, names as text, one modal per
// state; "Actualizar" loads it again.
TEST(DashboardPageView, TheWebPageTabLoadsTheGeneratedPageAndReloadsIt)
{
    ASSERT_TRUE(test::kWebEngineEnvironment);
    FakeCustomerData data;
    data.answer = billing;
    // The template host is not reachable here: the page stands without its charts.
    const QString file = CustomerWorkspaceHooks::writePage(
        BillingDashboard(data, QStringLiteral("http://127.0.0.1:9")).page());

    TFrmMostrarPaginaWeb viewer;
    viewer.resize(800, 600);
    WebView* view = viewer.WebBrowser1();
    ASSERT_TRUE(loaded(
        view, [&] { static_cast<WebPageViewer&>(viewer).setURL(QUrl::fromLocalFile(file).toString()); }));
    EXPECT_EQ(evaluate(view, QStringLiteral("document.querySelectorAll('.modal').length")).toInt(), 3);
    EXPECT_EQ(
        evaluate(view, QStringLiteral("document.querySelector('#FormModalA3 .modal-title').textContent"))
            .toString(),
        QStringLiteral("Detalle Estado IDS [O'Higgins & <Sur>]"));
    EXPECT_EQ(
        evaluate(view, QStringLiteral("document.querySelector('#GrillaA3B1 h4').textContent")).toString(),
        QString::fromUtf8("Detalle Estado [Peñalolén]"));

    // Actualizar reloads the same file and must finish a second load.
    ASSERT_TRUE(loaded(view, [&] { static_cast<WebPageViewer&>(viewer).Actualizar(); }));
    EXPECT_EQ(evaluate(view, QStringLiteral("document.querySelectorAll('.modal').length")).toInt(), 3);
    QFile::remove(file);
}
