/*
 * Runs scripts while both the C locale and Qt's default locale use a comma as decimal separator,
 * and checks that script number and date conversions still use the point. The fixture switches
 * both locales before each test and restores them after, and a machine without es_CL.UTF-8 skips
 * the tests.
 */
#include "ScriptTestSupport.h"
#include "support/TestEnvironment.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

namespace corvel::script {
namespace {

// Numbers and dates of scripts read and write "." whatever the process locale says.
class ScriptUnderCommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name is copied into a string because the pointer setlocale returns may be
        // overwritten by the next setlocale call.
        m_saved = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, "es_CL.UTF-8")) {
            SKIP_MISSING_FROM_INSTALL("the es_CL.UTF-8 locale (scripts/install-deps.sh adds it)");
        }
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Chile));
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, m_saved.c_str());
        QLocale::setDefault(QLocale::c());
    }
    std::string m_saved;
};

TEST_F(ScriptUnderCommaLocale, NumbersAndDatesUseThePoint)
{
    // Without the comma as decimal point, the expectations below would not show anything.
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    test::RecordingEngine e;
    QStringList lines = e.runMain(QStringLiteral(R"(
var d: Double; v: Variant;
begin
  d := 1.5;
  WriteLn(d);
  WriteLn(FloatToStr(2.25));
  WriteLn(StrToFloat('3.75') * 2);
  WriteLn(StrToFloatDef('3,75', -1));
  WriteLn(Format('%.2f|%n', [1234.5, 1234.5]));
  WriteLn(FormatFloat('#,##0.00', 1234.5));
  v := '2.5';
  WriteLn(v * 2);
  WriteLn(DateTimeToStr(EncodeDate(2024, 12, 31) + EncodeTime(23, 59, 0, 0)));
  WriteLn(FormatDateTime('yyyy-mm-dd', StrToDate('01/02/2025')));
end.
)"));
    // StrToFloatDef rejects '3,75' and returns the default -1, the variant '2.5' times 2 gives 5,
    // and StrToDate reads '01/02/2025' day first, so it prints 2025-02-01.
    EXPECT_EQ(lines,
        QStringList({ QStringLiteral("1.5"), QStringLiteral("2.25"), QStringLiteral("7.5"),
            QStringLiteral("-1"), QStringLiteral("1234.50|1,234.50"), QStringLiteral("1,234.50"),
            QStringLiteral("5"), QStringLiteral("31/12/2024 23:59:00"), QStringLiteral("2025-02-01") }));
}

TEST_F(ScriptUnderCommaLocale, HostValuesConvertWithThePoint)
{
    ScriptEngine e;
    double rate = 0;
    e.bindVariable(QStringLiteral("Tasa"), &rate);
    e.setSource(QStringLiteral("function Texto(x: Double): string; begin Result := FloatToStr(x); end;\n"
                               "procedure Fijar; begin Tasa := StrToFloat('0.19'); end;"));
    // The string '12.5' becomes the Double parameter through the point and comes back unchanged
    // from FloatToStr.
    EXPECT_EQ(e.runRoutine(QStringLiteral("Texto"), { Value(QStringLiteral("12.5")) }).toString(),
        QStringLiteral("12.5"));
    e.runRoutine(QStringLiteral("Fijar"));
    EXPECT_DOUBLE_EQ(rate, 0.19);
}

} // namespace
} // namespace corvel::script
