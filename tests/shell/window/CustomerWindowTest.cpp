/*
 * Drives the main window in a customer workspace whose database queries are answered by
 * FakeCustomerData. The fixture points the dashboards' template host at an address where nothing
 * answers, wires the customer data into the window's services, names the workspace and logs in.
 * The tests open web pages 15 and 16 as dashboards whose generated files are deleted with their
 * tabs, open the dashboard and budget buttons, and check that another workspace opens stored pages
 * without querying customer data.
 */
#include "../customer/DashboardFixture.h"
#include "WindowFixture.h"

#include <QFile>
#include <QUrl>

using namespace corvel;
using namespace corvel::test;

namespace {

// The real window in a customer workspace, its databases answered from memory.
struct CustomerWindow : WindowFixture {
    FakeCustomerData customer;

    void SetUp() override
    {
        // The dashboards' template host (nothing answers there).
        qputenv("CORVEL_CUSTOMER_TEMPLATES", "http://127.0.0.1:9");
        WindowFixture::SetUp();
        // Each statement is answered from the billing rows, or from the sales rows when billing
        // has none.
        customer.answer = [](const BoundStatement& s) {
            QVector<ResultRow> rows = billing(s);
            return rows.isEmpty() ? sales(s) : rows;
        };
        MainWindowWiring::Services services { &data, &factory, nullptr, {}, &customer };
        open(services);
        // The factory gets the window's adapter, which exists only after open.
        factory.adapter = &window->adapter();
        PControl.NombreEspacioTrabajo = QStringLiteral("QUENDA-CHILE");
        logIn();
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        qunsetenv("CORVEL_CUSTOMER_TEMPLATES");
    }
};

// The file the active web-page tab shows; empty unless the page may load its content from the
// template host.
QString shownFile(MainWindowController& controller)
{
    auto* page = dynamic_cast<WebPageWidget*>(controller.DocumentoActivo());
    return page && page->remoteContent ? QUrl(page->url).toLocalFile() : QString();
}

TEST_F(CustomerWindow, WebPages15And16OpenTheDashboardsWhosePagesGoWithTheirTabs)
{
    controller().MostrarPaginaWeb(16);
    const QString billingPage = shownFile(controller());
    controller().MostrarPaginaWeb(15);
    const QString salesPage = shownFile(controller());
    ASSERT_EQ(tabs()->count(), 2);
    EXPECT_EQ(tabs()->tabText(0), "Analisis de Facturacion");
    EXPECT_EQ(tabs()->tabText(1), "Analisis de Oportunidades");
    EXPECT_TRUE(QFile::exists(billingPage)) << billingPage.toStdString();
    EXPECT_TRUE(QFile::exists(salesPage)) << salesPage.toStdString();

    // Running the close command twice closes both tabs.
    window->commands().run(QStringLiteral("dxBarLargeButton95"));
    window->commands().run(QStringLiteral("dxBarLargeButton95"));
    // Runs the pending deletions; the files are expected gone only once the closed documents are
    // destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tabs()->count(), 0);
    EXPECT_FALSE(QFile::exists(billingPage));
    EXPECT_FALSE(QFile::exists(salesPage));
}

TEST_F(CustomerWindow, TheDashBoardButtonAndTheBudgetButtonsOpenThroughTheWindow)
{
    window->commands().run(QStringLiteral("dxBarLargeButton59"));
    window->commands().run(QStringLiteral("dxBarLargeButton45")); // "Tipo de Cambio", data set 3152
    ASSERT_EQ(tabs()->count(), 2);
    EXPECT_EQ(tabs()->tabText(0), "Analisis de Facturacion");
    EXPECT_NE(controller().tabs().tabs().at(1).document, nullptr);
    // The first statement logged on connection 8 is the billing states query.
    EXPECT_TRUE(customer.log.first().startsWith(QLatin1String("8: select Estado as Nombre")));
}

TEST_F(CustomerWindow, AnotherWorkspaceOpensStoredWebPages)
{
    PControl.NombreEspacioTrabajo = QStringLiteral("DEMO");
    controller().MostrarPaginaWeb(1);
    ASSERT_EQ(tabs()->count(), 1);
    EXPECT_EQ(tabs()->tabText(0), QString::fromUtf8("Página 1"));
    // No customer query runs for a stored page in another workspace.
    EXPECT_TRUE(customer.log.isEmpty());
}

} // namespace
