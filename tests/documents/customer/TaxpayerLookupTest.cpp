/*
 * Tests TFrmBotSII, which looks up a taxpayer on a web page: it loads the request page, fills in
 * RUT and DV through a script, waits for the answer page and reads the company name and activity
 * from its text. The parsing functions are checked on their own first. The state machine is then
 * driven through FakePage, where the test decides when each page loads and what each script
 * returns. Last, the real browser page runs against the service on loopback. Each lookup here ends
 * in one callback or one failure, and busy() stays true until then.
 */
#include "documents/customer/TFrmBotSII.h"
#include "documents/customer/WebTaxpayerPage.h"

#include "WorkspaceService.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace corvel::test {
namespace {

TEST(TaxpayerLookup, AnswerPagesAreRead)
{
    // The name is taken from the element after the marker starting "Nombre o Raz", trimmed and
    // upper-cased, and the markers match without regard to case; a refusal text, missing markers
    // or an unclosed name give empty results.
    const struct {
        const char* name;
        const char* body;
        const char* companyName;
        const char* active;
    } cases[] = {
        { "answer",
            "<div><strong>Nombre o Raz\xc3\xb3n Social&nbsp;:</strong></div><div class=\"x\">  Comercial "
            "Andes "
            "Ltda </div><div>Contribuyente presenta Inicio de Actividades: SI</div>",
            "COMERCIAL ANDES LTDA", "SI" },
        { "no activity",
            "<STRONG>NOMBRE O RAZON SOCIAL</STRONG></DIV><DIV>Lagos</DIV>CONTRIBUYENTE PRESENTA INICIO DE "
            "ACTIVIDADES: NO<br>",
            "LAGOS", "NO" },
        { "refusal",
            "<p>No ha sido posible completar su solicitud</p><strong>Nombre o Raz</strong></div><div>X</div>",
            "", "" },
        { "no markers", "<p>mantencion</p>", "", "" },
        { "name without end", "<strong>Nombre o Raz</strong></div><div>Sin cierre", "", "" },
    };
    for (const auto& c : cases) {
        const auto [reason, active] = TFrmBotSII::LeerResultadoSII(QString::fromUtf8(c.body));
        EXPECT_EQ(reason, QString::fromUtf8(c.companyName)) << c.name;
        EXPECT_EQ(active, QString::fromUtf8(c.active)) << c.name;
    }
    // TextoDespuesDe returns what follows the first match, or the whole text when there is none.
    EXPECT_EQ(
        TFrmBotSII::TextoDespuesDe(QStringLiteral("a>b>c"), QStringLiteral(">")), QStringLiteral("b>c"));
    EXPECT_EQ(TFrmBotSII::TextoDespuesDe(QStringLiteral("abc"), QStringLiteral("x")), QStringLiteral("abc"));
}

// A page the test drives: it records what the lookup asked and answers when told.
struct FakePage : TaxpayerPage {
    QStringList addresses;
    QStringList scripts;
    // Holds the completion of the last runScript until answer calls it.
    std::function<void(const QString&)> pending;
    void navigate(const QString& d) override { addresses << d; }
    void stop() override { addresses << QStringLiteral("stop"); }
    void runScript(const QString& s, std::function<void(const QString&)> done) override
    {
        scripts << s;
        pending = std::move(done);
    }
    // std::exchange clears pending before the call, so each script is answered once.
    void answer(const QString& text) { std::exchange(pending, nullptr)(text); }
};

class TaxpayerStates : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bot takes ownership of the page; m_page stays valid only as long as m_bot lives.
        auto page = std::make_unique<FakePage>();
        m_page = page.get();
        m_bot = std::make_unique<TFrmBotSII>(std::move(page));
        m_bot->setAddress(QStringLiteral("impuestos.test"));
        // The callback records its text with the results read at that moment, so the test sees
        // what the bot held when it called back.
        m_bot->setCallBack([this](const QString& t) {
            m_calls << t + QLatin1Char(':') + m_bot->RazonSocial() + QLatin1Char('/')
                    + m_bot->EmpresaActiva();
        });
        m_bot->setFailure([this](const QString& t) { m_failures << t; });
    }
    void find(const char* rut, const char* dv)
    {
        m_bot->setRUT(QString::fromLatin1(rut));
        m_bot->setDV(QString::fromLatin1(dv));
        m_bot->BuscarInformacionSII();
    }
    static const char* reply(const char* name)
    {
        // The returned pointer points into a static string and stays valid only until the next
        // call to reply.
        static std::string s;
        s = std::string("<div><strong>Nombre o Raz</strong></div><div>") + name
            + "</div>Contribuyente presenta Inicio de Actividades: SI";
        return s.c_str();
    }

    FakePage* m_page = nullptr;
    std::unique_ptr<TFrmBotSII> m_bot;
    QStringList m_calls, m_failures;
};

TEST_F(TaxpayerStates, RequestThenAnswerThenOneCallback)
{
    find("76543210", "K");
    // The address gets the https scheme and the request page's path.
    EXPECT_EQ(m_page->addresses, QStringList { QStringLiteral("https://impuestos.test/cvc/stc/stc.html") });
    EXPECT_TRUE(m_bot->busy());
    m_page->loaded(true, {});
    ASSERT_EQ(m_page->scripts.size(), 1);
    // the values go into the page as data, never as script text
    EXPECT_TRUE(m_page->scripts[0].contains(QLatin1String("[\"76543210\",\"K\"]")));
    // An empty result from the filling script makes the bot wait for the answer page, PageType 2.
    m_page->answer(QString());
    EXPECT_EQ(m_bot->PageType(), 2);
    m_page->loaded(true, {});
    m_page->answer(QString::fromLatin1(reply("Andes")));
    // The name comes back upper-cased from the reply.
    EXPECT_EQ(m_calls, QStringList { QStringLiteral("Llamando a Call back:ANDES/SI") });
    EXPECT_EQ(m_bot->Titulo(), QStringLiteral("RUT [] Razon Social [ANDES] Activa[SI]"));
    EXPECT_FALSE(m_bot->busy());
    // later loads of the page do nothing
    m_page->loaded(true, {});
    EXPECT_EQ(m_calls.size(), 1);
    EXPECT_TRUE(m_failures.isEmpty());
}

TEST_F(TaxpayerStates, FailuresAreReportedAndLeaveTheResults)
{
    // A first successful lookup leaves ANDES and SI, which every failure below must keep.
    find("1", "9");
    m_page->loaded(true, {});
    m_page->answer(QString());
    m_page->loaded(true, {});
    m_page->answer(QString::fromLatin1(reply("Andes")));
    ASSERT_EQ(m_calls.size(), 1);

    const struct {
        const char* name;
        std::function<void()> step;
    } cases[] = {
        { "no form",
            [this] {
                m_page->loaded(true, {});
                m_page->answer(QStringLiteral("la pagina no tiene formulario"));
            } },
        { "request page fails", [this] { m_page->loaded(false, QStringLiteral("connection refused")); } },
        { "answer page fails",
            [this] {
                m_page->loaded(true, {});
                m_page->answer(QString());
                m_page->loaded(false, QStringLiteral("HTTP 500"));
            } },
    };
    for (const auto& c : cases) {
        m_failures.clear();
        find("2", "7");
        c.step();
        ASSERT_EQ(m_failures.size(), 1) << c.name;
        EXPECT_TRUE(m_failures[0].startsWith(TFrmBotSII::errorMessage())) << c.name;
        EXPECT_EQ(m_bot->RazonSocial(), QStringLiteral("ANDES")) << c.name;
        EXPECT_EQ(m_bot->EmpresaActiva(), QStringLiteral("SI")) << c.name;
        EXPECT_FALSE(m_bot->busy()) << c.name;
    }
    EXPECT_EQ(m_calls.size(), 1);
}

TEST_F(TaxpayerStates, APageThatNeverLoadsEndsAtTheTimeOut)
{
    // With a 200 ms limit and no load ever reported, the time-out ends the lookup and stops the
    // page.
    m_bot->setTimeoutMs(200);
    find("3", "5");
    EXPECT_TRUE(m_failures.isEmpty()) << "not before the time-out";
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_failures.isEmpty(); }, 30000));
    ASSERT_EQ(m_failures.size(), 1);
    EXPECT_TRUE(m_failures[0].contains(QLatin1String("sin respuesta")));
    EXPECT_TRUE(m_page->addresses.contains(QStringLiteral("stop")));
    EXPECT_FALSE(m_bot->busy());
    EXPECT_TRUE(m_calls.isEmpty());
}

TEST_F(TaxpayerStates, ASecondLookupWaitsForTheFirst)
{
    find("11", "1");
    // The second request waits while the first is busy, so only one navigation happens.
    find("22", "2");
    EXPECT_EQ(m_page->addresses.size(), 1);
    m_page->loaded(true, {});
    EXPECT_TRUE(m_page->scripts.last().contains(QLatin1String("[\"11\",\"1\"]")));
    m_page->answer(QString());
    m_page->loaded(true, {});
    m_page->answer(QString::fromLatin1(reply("Primera")));
    ASSERT_EQ(m_calls.size(), 1);
    EXPECT_TRUE(m_calls[0].endsWith(QLatin1String("PRIMERA/SI")));
    // the second starts once the first answered
    EXPECT_EQ(m_page->addresses.size(), 2);
    m_page->loaded(true, {});
    EXPECT_TRUE(m_page->scripts.last().contains(QLatin1String("[\"22\",\"2\"]")));
    m_page->answer(QString());
    m_page->loaded(true, {});
    m_page->answer(QString::fromLatin1(reply("Segunda")));
    ASSERT_EQ(m_calls.size(), 2);
    EXPECT_TRUE(m_calls[1].endsWith(QLatin1String("SEGUNDA/SI")));
}

TEST_F(TaxpayerStates, NoAddressConfiguredFailsAtOnce)
{
    // Without an address the lookup fails before any navigation, and the message names the missing
    // setting.
    m_bot->setAddress(QString());
    find("4", "4");
    ASSERT_EQ(m_failures.size(), 1);
    EXPECT_TRUE(m_failures[0].contains(QLatin1String("[taxpayer] address")));
    EXPECT_TRUE(m_page->addresses.isEmpty());
}

// The real browser against the stand-in page on loopback.
class TaxpayerWeb : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_service.start();
        // The service delays its answer page by 4 seconds, well inside the 20-second limit set
        // below.
        m_service.setTaxDelayMs(4000);
        m_bot = std::make_unique<TFrmBotSII>();
        m_bot->setAddress(QStringLiteral("http://127.0.0.1:%1").arg(m_service.port()));
        m_bot->setTimeoutMs(20000);
        m_bot->setCallBack([this](const QString& t) { m_calls << t; });
        m_bot->setFailure([this](const QString& t) { m_failures << t; });
    }
    void TearDown() override
    {
        m_bot.reset();
        m_service.stop();
    }
    void find(const char* rut, const char* dv)
    {
        m_calls.clear();
        m_failures.clear();
        m_bot->setRUT(QString::fromLatin1(rut));
        m_bot->setDV(QString::fromLatin1(dv));
        m_bot->BuscarInformacionSII();
    }
    // Polls until the bot is no longer busy, which covers both callback and failure.
    bool waitForDone(int ms = 20000)
    {
        return QTest::qWaitFor([this] { return !m_bot->busy(); }, ms);
    }

    tools::WorkspaceService m_service { {} };
    std::unique_ptr<TFrmBotSII> m_bot;
    QStringList m_calls, m_failures;
};

TEST_F(TaxpayerWeb, LooksUpTheStandInPage)
{
    find("76543219", "K");
    ASSERT_TRUE(waitForDone());
    // Here the callback records only its text, without the results.
    ASSERT_EQ(m_calls, QStringList { QStringLiteral("Llamando a Call back") })
        << m_failures.join('|').toStdString();
    EXPECT_EQ(m_bot->RazonSocial(), QStringLiteral("COMERCIAL PRUEBA 76543219-K LIMITADA"));
    EXPECT_EQ(m_bot->EmpresaActiva(), QStringLiteral("SI"));
    // the form was filled with the values and sent once
    int sent = 0;
    // Only posts to the answer path count; the form must reach it once, carrying both fields.
    for (const auto& r : m_service.requests()) {
        if (r.path == QLatin1String("/cvc/stc/resultado")) {
            ++sent;
            EXPECT_EQ(r.field(QStringLiteral("RUT")), QStringLiteral("76543219"));
            EXPECT_EQ(r.field(QStringLiteral("DV")), QStringLiteral("K"));
        }
    }
    EXPECT_EQ(sent, 1);

    // a refusal: a callback with empty results
    find("11111111", "1");
    ASSERT_TRUE(waitForDone());
    EXPECT_EQ(m_calls.size(), 1);
    EXPECT_EQ(m_bot->RazonSocial(), QString());
    EXPECT_EQ(m_bot->EmpresaActiva(), QString());

    // values that would break a script reach the page as they are
    find("7'); alert('x", "\"");
    ASSERT_TRUE(waitForDone());
    EXPECT_EQ(m_calls.size(), 1) << m_failures.join('|').toStdString();
    EXPECT_TRUE(m_bot->RazonSocial().contains(QLatin1String("7'); ALERT('X-\"")));
}

TEST_F(TaxpayerWeb, ErrorPageAndSlowAnswerFail)
{
    // This RUT gets an error page, which ends in a failure without a callback.
    find("33333333", "3");
    ASSERT_TRUE(waitForDone());
    EXPECT_TRUE(m_calls.isEmpty());
    ASSERT_EQ(m_failures.size(), 1);

    // 1.5 seconds is shorter than the service's 4-second delay, so the lookup ends at the
    // time-out.
    m_bot->setTimeoutMs(1500);
    find("22222222", "2");
    ASSERT_TRUE(waitForDone(10000));
    EXPECT_TRUE(m_calls.isEmpty());
    ASSERT_EQ(m_failures.size(), 1);
    EXPECT_TRUE(m_failures[0].contains(QLatin1String("sin respuesta")));
}

TEST_F(TaxpayerWeb, APageThatBreaksTheRequestFailsAtOnce)
{
    // A form whose field named "submit" hides the form's submit(): filling it in throws.
    QTemporaryDir site;
    // The page is written to a temporary directory and loaded from a file address; its form has
    // the RUT and DV fields the bot fills.
    ASSERT_TRUE(QDir(site.path()).mkpath(QStringLiteral("cvc/stc")));
    QFile page(site.filePath(QStringLiteral("cvc/stc/stc.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><form method=\"post\" action=\"resultado\"><input name=\"RUT\">"
               "<input name=\"DV\"><input type=\"hidden\" name=\"submit\"></form></body></html>");
    page.close();
    m_bot->setAddress(QUrl::fromLocalFile(site.path()).toString());
    m_bot->setTimeoutMs(600000); // the lookup must not end by its time-out
    find("76543219", "K");
    // The error raised in the page is reported as a failure as soon as it happens, with the page's
    // error after the common message.
    ASSERT_TRUE(waitForDone(60000));
    EXPECT_TRUE(m_calls.isEmpty());
    ASSERT_EQ(m_failures.size(), 1);
    EXPECT_TRUE(m_failures[0].startsWith(TFrmBotSII::errorMessage()));
    EXPECT_TRUE(m_failures[0].contains(QLatin1String("error en la pagina"))) << m_failures[0].toStdString();
}

} // namespace
} // namespace corvel::test
