/*
 * Tests the taxpayer lookup from a form. It first checks how a RUT is split into number and check
 * digit. It then runs a form script that calls vxBotSII and gets the company name and activity
 * through its CallBackBotSII routine, with the lookup page served on loopback.
 */
#include "../form/FormFixture.h"

#include "WorkspaceService.h"
#include "documents/form/FormController.h"
#include "platform/script/api/ScriptEngine.h"
#include "runtime/CorvelConfig.h"
#include "runtime/TFrmEjecutarScript.h"

#include <QTest>

namespace corvel::test {
namespace {

TEST(FormTaxpayer, RutIsSplitAsTheLookupTakesIt)
{
    // Dots and surrounding spaces are dropped and the digit is upper-cased; with no dash the digit
    // is empty, and with more dashes the number is the part before the first and the digit the
    // part up to the second.
    const struct {
        const char* rut;
        const char* number;
        const char* digit;
    } cases[] = {
        { "76.543.210-k", "76543210", "K" },
        { "  76543210-3 ", "76543210", "3" },
        { "76543210", "76543210", "" },
        { "7-6-5", "7", "6" },
        { "", "", "" },
    };
    for (const auto& c : cases) {
        const auto [number, digit] = FormController::rutParts(QString::fromLatin1(c.rut));
        EXPECT_EQ(number, QString::fromLatin1(c.number)) << c.rut;
        EXPECT_EQ(digit, QString::fromLatin1(c.digit)) << c.rut;
    }
}

// Buscar starts the lookup with an empty argument; the callback appends name and activity to
// Resultado, which Leer returns.
const char* const kScript = R"(var Resultado: string;
procedure Buscar;
begin
  vxBotSII('');
end;
procedure CallBackBotSII;
begin
  Resultado := Resultado + vxBotSIIRazonSocial + '|' + vxBotSIIEmpresaActiva + ';';
end;
function Leer: string;
begin
  Result := Resultado;
end;
begin
end.)";

class FormTaxpayerTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        execute(m_data, QStringLiteral("create table mn_empresa (Id integer primary key, RUT varchar(14))"));
        tabla(40, QStringLiteral("empresa"),
            xmlTable(QStringLiteral("empresa"),
                xmlField(QStringLiteral("Id"), QStringLiteral("entero"), true)
                    + xmlField(QStringLiteral("RUT"), QStringLiteral("texto"))));
        formulario(8, QStringLiteral("Empresa"), 40, componentList({ { "campo", "Campo1", "RUT" } }),
            QString::fromUtf8(kScript));
        m_service.start();
        // Configuration files are cleared so the lookup address comes from
        // CORVEL_TAXPAYER_ADDRESS.
        CorvelConfig::setFiles({});
        qputenv(
            "CORVEL_TAXPAYER_ADDRESS", QStringLiteral("http://127.0.0.1:%1").arg(m_service.port()).toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("CORVEL_TAXPAYER_ADDRESS");
        CorvelConfig::reload();
        m_service.stop();
        FormFixture::TearDown();
    }

    tools::WorkspaceService m_service { {} };
};

TEST_F(FormTaxpayerTest, AScriptAsksAndItsCallbackGetsTheAnswer)
{
    PControl.Variables = QStringLiteral("IdRegistro=0");
    FormController form;
    form.setTabla(QStringLiteral("formulario"));
    form.setActualId(8);
    // The RUT is typed into the new record's field; the expected answer names 12345678-K, so the
    // lookup takes the RUT from the form.
    form.ConjuntoDeDatos()->fieldByName(QStringLiteral("RUT")).setAsString(QStringLiteral("12.345.678-k"));
    form.script().Scripter().runRoutine(QStringLiteral("Buscar"));
    const auto readBack
        = [&] { return form.script().Scripter().runRoutine(QStringLiteral("Leer")).toString(); };
    // The answer arrives asynchronously, so the test polls Leer for up to 30 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !readBack().isEmpty(); }, 30000));
    EXPECT_EQ(readBack(), QStringLiteral("COMERCIAL PRUEBA 12345678-K LIMITADA|SI;"));
}

} // namespace
} // namespace corvel::test
