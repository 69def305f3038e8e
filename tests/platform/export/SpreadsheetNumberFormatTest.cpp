#include "platform/export/SpreadsheetNumberFormat.h"

#include <gtest/gtest.h>

namespace corvel {
namespace {

TEST(SpreadsheetNumberFormat, TranslatesGridMasks)
{
    struct Case {
        const char* mask;
        const char* format; // nullptr: cannot be shown the same way
    } const cases[] = {
        { "", "" },
        { "#,0.00", "#,##0.00" },
        { "#,#", "#,###" },
        { "0", "0" },
        { "000", "000" },
        { "#,00000", "00,000" }, // five forced digits keep their grouping
        { "#.##", "#.##" },
        { "0.#0", "0.00" },
        { "0.", "0" }, // a point without decimals shows none
        { "$ #,0", "\"$ \"#,##0" },
        { "0.0 'kg'", "0.0\" kg\"" },
        { "0%", "0\"%\"" }, // a literal, not a percentage
        { "0 \"E\"", "0\" E\"" },
        { "#,0.00;(#,0.00);'cero'", "#,##0.00;\"(\"#,##0.00\")\";\"cero\"" },
        { "0.00;;'nada'", "0.00;\"-\"0.00;\"nada\"" },
        { "0.00;", "0.00;\"-\"0.00" },
        { "0-00", nullptr },
        { "0' y '0", nullptr },
    };
    for (const Case& c : cases) {
        const std::optional<QString> got = SpreadsheetNumberFormat::fromMask(QString::fromUtf8(c.mask));
        if (!c.format)
            EXPECT_FALSE(got.has_value()) << c.mask << " -> " << got.value_or(QString()).toStdString();
        else
            EXPECT_EQ(got.value_or(QStringLiteral("<none>")), QString::fromUtf8(c.format)) << c.mask;
    }
}

} // namespace
} // namespace corvel
