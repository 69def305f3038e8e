/*
 * Checks NumberMask::format against a table of masks, values and the exact text each should give,
 * then checks the separator argument and NaN. Each MaskCase becomes one run of the parameterized
 * suite, and a failure prints its mask and value. The two plain tests show that the output depends
 * only on the separator pair passed in, never on the C locale or on Qt's default locale.
 */
#include "platform/text/NumberMask.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

using corvel::NumberMask;

namespace {

struct MaskCase {
    const char* mask;
    double value;
    const char* expected;
};

class NumberMaskCases : public ::testing::TestWithParam<MaskCase> { };

TEST_P(NumberMaskCases, FormatsLikeTheMaskSays)
{
    const MaskCase& c = GetParam();
    EXPECT_EQ(NumberMask::format(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
        << "mask " << c.mask << " value " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Masks, NumberMaskCases,
    ::testing::Values(
        // grouping and optional digits
        MaskCase { "#,#", 1234567.8, "1,234,568" }, MaskCase { "#,#", 123, "123" }, MaskCase { "#,#", 0, "" },
        MaskCase { "#,#", -0.4, "" }, MaskCase { "#,0", 0, "0" },
        MaskCase { "#,0", 1234567890123.0, "1,234,567,890,123" }, MaskCase { "#,0", -1234, "-1,234" },
        // decimals, rounding halves away from zero on the decimal value
        MaskCase { "#,0.00", 1234.5, "1,234.50" }, MaskCase { "#,0.00", -1234.5, "-1,234.50" },
        MaskCase { "#,0.00", 0.125, "0.13" }, MaskCase { "#,0.00", 2.675, "2.68" },
        MaskCase { "#,0.00", 999.999, "1,000.00" }, MaskCase { "0.00", -0.001, "0.00" },
        MaskCase { "0.##", 5, "5" }, MaskCase { "0.##", 5.1, "5.1" }, MaskCase { "0.##", 0.004, "0" },
        MaskCase { "#.##", 0.5, ".5" }, MaskCase { "000", 7, "007" }, MaskCase { "0", 1234.5, "1235" },
        // sections, literals
        MaskCase { "#,##0.00;(#,##0.00)", -1234.5, "(1,234.50)" },
        MaskCase { "#,##0.00;(#,##0.00)", 1234.5, "1,234.50" },
        MaskCase { "#,0.00;-#,0.00;'cero'", 0, "cero" }, MaskCase { "#,0.00;-#,0.00;'cero'", 0.001, "cero" },
        MaskCase { "'$' #,0", 1234, "$ 1,234" }, MaskCase { "#,0 \"u.\"", 3, "3 u." },
        MaskCase { "0.0 %", 12.34, "12.3 %" },
        // no mask: the general form
        MaskCase { "", 1234.5, "1234.5" }, MaskCase { "", 0.1 + 0.2, "0.3" }));

TEST(NumberMask, UsesTheSeparatorsGivenNeverTheProcessLocale)
{
    // Both the C locale and Qt's default are switched to Chile, whose decimal is a comma, yet the
    // first call still writes a point. In the second call the pair's first character becomes the
    // group separator and the second the decimal.
    std::setlocale(LC_ALL, "es_CL.UTF-8");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Chile));
    EXPECT_EQ(NumberMask::format(1234.5, QStringLiteral("#,0.00")), QStringLiteral("1,234.50"));
    EXPECT_EQ(
        NumberMask::format(1234.5, QStringLiteral("#,0.00"), { u'.', u',' }), QStringLiteral("1.234,50"));
    // Both locales are restored so that later tests in the same process do not inherit Chilean
    // separators.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
}

TEST(NumberMask, NotANumberGivesNoText)
{
    // NaN gives a null QString rather than any text.
    EXPECT_EQ(NumberMask::format(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("#,0")), QString());
}

} // namespace
