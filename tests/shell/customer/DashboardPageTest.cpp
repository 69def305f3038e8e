/*
 * Checks the HTML pages that BillingDashboard and SalesDashboard build from a FakeCustomerData.
 * That fake's answer callback supplies rows for each statement, and its log records each bound
 * statement as "source: sql [values]". The pages are compared with golden files and searched for
 * escaping, locale-formatted numbers, computed totals and the SQL they send. Both page fixtures
 * switch the default QLocale to Spanish (Chile) for each test, because the golden text depends on
 * it. The last two tests call DashboardPage's static helpers directly: header with
 * CustomerWorkspaceHooks::writePage for the file encoding, and html and json for escaping.
 */
#include "DashboardFixture.h"

#include "shell/customer/BillingDashboard.h"
#include "shell/customer/CustomerWorkspaceHooks.h"
#include "shell/customer/DashboardPage.h"
#include "shell/customer/SalesDashboard.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

const QString kTemplates = QStringLiteral("https://plantillas.example");

// Amounts take the user's locale; the golden files are written for Chile.
struct ChileanLocale : ::testing::Test {
    // Default-constructed when the fixture is built, before SetUp changes the default, so it holds
    // the locale TearDown restores; without it later tests would keep formatting numbers the
    // Chilean way.
    QLocale before;
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Chile)); }
    void TearDown() override { QLocale::setDefault(before); }

    // Compares with a golden file; CORVEL_UPDATE_GOLDEN=1 writes it instead.
    static void expectGolden(const QString& page, const char* name)
    {
        // CORVEL_CUSTOMER_GOLDEN is a string-literal macro, so the slash is joined to it at
        // compile time.
        const QString path = QStringLiteral(CORVEL_CUSTOMER_GOLDEN "/") + QLatin1String(name);
        // With the variable set, the page overwrites the golden file and nothing is compared, so
        // the test passes whatever the page holds.
        if (qEnvironmentVariableIsSet("CORVEL_UPDATE_GOLDEN")) {
            QFile out(path);
            // A failed ASSERT inside this void helper only returns from the helper; the calling
            // test is still marked failed.
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(page.toUtf8());
            return;
        }
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString golden = QString::fromUtf8(in.readAll());
        EXPECT_EQ(page.toStdString(), golden.toStdString()) << name;
    }
};

using BillingPage = ChileanLocale;
using SalesPage = ChileanLocale;

TEST_F(BillingPage, MatchesItsGoldenFile)
{
    FakeCustomerData data;
    data.answer = billing;
    expectGolden(BillingDashboard(data, kTemplates).page(), "facturacion.html");
}

TEST_F(BillingPage, MachineCountsCarryNoMoneySign)
{
    FakeCustomerData data;
    data.answer = billing;
    const QString page = BillingDashboard(data, kTemplates).page();
    // the states chart sums money; each state's chart counts machines
    EXPECT_EQ(page.count(QStringLiteral("\"numberPrefix\": \"$\"")), 1);
    EXPECT_EQ(page.count(QStringLiteral("\"defaultCenterLabel\": \"Ingresos Total: $")), 1);
    EXPECT_TRUE(page.contains(QStringLiteral("\"defaultCenterLabel\": \"Total de M\u00e1quinas: 3\"")));
}

TEST_F(BillingPage, NamesAreBoundValuesNeverStatementText)
{
    FakeCustomerData data;
    data.answer = billing;
    BillingDashboard(data, kTemplates).page();
    // webStates({}) is called only for its SQL text, which the log line shows unchanged whatever
    // name is bound.
    const QString web = CustomerStatements::webStates({}).sql;
    // Source 8 with the whole name inside the brackets shows it was bound as a value, with its
    // quote, ampersand and angle brackets untouched.
    EXPECT_TRUE(data.log.contains(QStringLiteral("8: %1 ['O'Higgins & <Sur>']").arg(web)));
    EXPECT_TRUE(data.log.contains(QStringLiteral("8: %1 ['[No encontrado]']").arg(web)))
        << "an empty state is queried as the name it shows";
    EXPECT_TRUE(data.log.contains(QStringLiteral("8: %1 ['Facturado'|'[No encontrado]']")
                                      .arg(CustomerStatements::contractors({}, {}).sql)));
    // Any log line with a quote right after Higgins fails, whichever statement it belongs to.
    for (const QString& line : data.log)
        EXPECT_FALSE(line.contains(QLatin1String("Higgins'"))) << line.toStdString();
}

TEST_F(BillingPage, TextsAreEscapedWhereverTheyLand)
{
    FakeCustomerData data;
    data.answer = billing;
    const QString page = BillingDashboard(data, kTemplates).page();
    EXPECT_TRUE(page.contains(QStringLiteral("Detalle Estado IDS [O&#39;Higgins &amp; &lt;Sur&gt;]")));
    EXPECT_TRUE(page.contains(QStringLiteral("\"label\": \"O\\u0027Higgins \\u0026 \\u003cSur\\u003e\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td>&quot;Ábaco&quot;</td>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<Sur>")));
    // Chilean Spanish groups thousands with a dot, so 1500 prints as 1.500.
    EXPECT_TRUE(page.contains(QStringLiteral("<td align=\"right\">1.500</td>"))) << "thousands of the locale";
}

TEST_F(BillingPage, HoldsEveryStateHoweverMany)
{
    FakeCustomerData data;
    // Only the states statement gets rows; every other statement gets an empty result.
    data.answer = [](const BoundStatement& s) -> QVector<ResultRow> {
        if (s.sql != CustomerStatements::states().sql)
            return {};
        QVector<ResultRow> rows;
        for (int i = 1; i <= 130; ++i)
            rows << row({ { "Nombre", QStringLiteral("Estado %1").arg(i) }, { "Valor", i } });
        return rows;
    };
    const QString page = BillingDashboard(data, kTemplates).page();
    // Modal ids follow the state's position, so the 130th state still gets FormModalA130.
    EXPECT_TRUE(page.contains(QStringLiteral("id=\"FormModalA130\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("Detalle Estado IDS [Estado 130]")));
    // The total is 1+2+…+130 = 130×131/2 = 8515, so a fixed or capped total would not match.
    EXPECT_TRUE(page.contains(QStringLiteral("\"defaultCenterLabel\": \"Ingresos Total: $8515\"")))
        << "computed, not fixed";
}

TEST_F(SalesPage, MatchesItsGoldenFile)
{
    FakeCustomerData data;
    data.answer = [](const BoundStatement& s) { return sales(s); };
    expectGolden(SalesDashboard(data, kTemplates).page(), "oportunidades.html");
}

TEST_F(SalesPage, TheYearIsTheServersAndTheGoalLineStopsAfterThisMonth)
{
    FakeCustomerData data;
    data.answer = [](const BoundStatement& s) { return sales(s); };
    const QString page = SalesDashboard(data, kTemplates).page();
    // The year must come from the rows the fake returns, and 2018 must be absent from the whole
    // page.
    EXPECT_TRUE(page.contains(QStringLiteral("\"subcaption\": \"2031\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("\"xAxisName\": \"2031\"")));
    EXPECT_FALSE(page.contains(QStringLiteral("2018")));
    // The goal series has a value for each month up to the current one and then an empty value, so
    // the line ends there.
    EXPECT_TRUE(page.contains(QStringLiteral(
        "\"Meta\", \"renderas\": \"Line\", \"data\": [{\"value\": \"200\"}, {\"value\": \"200\"}, "
        "{\"value\": \"200\"}, {\"value\": \"\"}")));
    EXPECT_TRUE(page.contains(QStringLiteral("\"dials\": {\"dial\": [{\"value\": \"75\"}]}")));
}

TEST_F(SalesPage, WithoutAGoalTheGaugeSaysSoInsteadOfDividingByOne)
{
    FakeCustomerData data;
    data.answer = [](const BoundStatement& s) { return sales(s, 0); };
    const QString page = SalesDashboard(data, kTemplates).page();
    // With a goal of 0, the gauge shows a text and no dial rather than a ratio.
    EXPECT_TRUE(page.contains(QStringLiteral("\"subcaption\": \"Marzo: sin meta definida\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("\"dials\": {\"dial\": []}")));
    EXPECT_FALSE(page.contains(QStringLiteral("\"value\": \"15000\"")));
}

TEST_F(SalesPage, OpportunitiesWithoutAnExecutiveAreAskedForWithIsNull)
{
    FakeCustomerData data;
    data.answer = [](const BoundStatement& s) { return sales(s); };
    const QString page = SalesDashboard(data, kTemplates).page();
    EXPECT_TRUE(
        data.log.contains(QStringLiteral("3: %1 [2]").arg(CustomerStatements::opportunities(0, 0).sql)));
    EXPECT_TRUE(
        CustomerStatements::opportunities(2, 0).sql.endsWith(QLatin1String("and t1.EjecutivoCta is null")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td>Sin ejecutivo</td>")));
    // Company names are HTML-escaped in table cells while accented letters and N° stay as they
    // are.
    EXPECT_TRUE(page.contains(QStringLiteral("<td>Compañía N°1 &lt;SA&gt;</td>")));
}

TEST(DashboardFile, IsWrittenAsUtf8AsItsHeadDeclares)
{
    // The third argument carries the non-ASCII text whose encoding is checked below.
    const QString page = DashboardPage::header(kTemplates, QString(), QString::fromUtf8("Peñalolén")) + "\n";
    const QString path = CustomerWorkspaceHooks::writePage(page);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // The bytes are already in memory, so the file is deleted before they are checked.
    QFile::remove(path);
    EXPECT_TRUE(path.endsWith(QLatin1String(".html")));
    EXPECT_TRUE(bytes.contains("<meta charset=\"UTF-8\">"));
    // ñ and é must appear as their two-byte UTF-8 sequences, matching the declared charset.
    EXPECT_TRUE(bytes.contains("Pe\xc3\xb1\x61lol\xc3\xa9n"));
}

TEST(DashboardText, EscapesForEachPlace)
{
    const struct {
        const char* in;
        const char* html;
        const char* json;
    } cases[] = {
        { "a & b", "a &amp; b", "\"a \\u0026 b\"" },
        { "</script>", "&lt;/script&gt;", "\"\\u003c/script\\u003e\"" },
        { "O'Higgins \"Sur\"", "O&#39;Higgins &quot;Sur&quot;", "\"O\\u0027Higgins \\\"Sur\\\"\"" },
        { "línea\\n", "línea\\n", "\"línea\\\\n\"" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DashboardPage::html(QString::fromUtf8(c.in)), QString::fromUtf8(c.html)) << c.in;
        EXPECT_EQ(DashboardPage::json(QString::fromUtf8(c.in)), QString::fromUtf8(c.json)) << c.in;
    }
}

} // namespace
