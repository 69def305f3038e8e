#include "../customer/DashboardFixture.h"

#include "platform/widgets/WebView.h"
#include "shell/customer/BillingDashboard.h"
#include "shell/customer/CustomerWorkspaceHooks.h"
#include "shell/viewers/WebPageViewerAdapter.h"
#include "support/WebEngineEnvironment.h"

#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

bool loaded(WebView* view, const std::function<void()>& action)
{
    QSignalSpy spy(view, &WebView::loadFinished);
    action();
    return spy.wait(30000) && spy.takeFirst().at(0).toBool();
}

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

} // namespace

// The billing page as the web-page tab shows it: parsed as UTF-8, names as text, one modal per
// state; "Actualizar" loads it again.
TEST(DashboardPageView, TheWebPageTabLoadsTheGeneratedPageAndReloadsIt)
{
    ASSERT_TRUE(test::kWebEngineEnvironment);
    FakeCustomerData data;
    data.answer = billing;
    // The template host is not reachable here: the page stands without its charts.
    const QString file = CustomerWorkspaceHooks::writePage(
        BillingDashboard(data, QStringLiteral("http://127.0.0.1:9")).pagina());

    WebPageViewerAdapter viewer;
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

    ASSERT_TRUE(loaded(view, [&] { static_cast<WebPageViewer&>(viewer).actualizar(); }));
    EXPECT_EQ(evaluate(view, QStringLiteral("document.querySelectorAll('.modal').length")).toInt(), 3);
    QFile::remove(file);
}
