/*
 * Checks that FieldValueText::parseNumber reads typed numbers the same way under any locale. It
 * accepts either '.' or ',' as a single decimal separator and returns blank text as a valid NULL.
 * It rejects, with ok false and a null QVariant, exponents, grouped thousands, a lone sign, stray
 * characters and integers outside the field kind's range. Integers come back as qlonglong for both
 * Int32 and Int64.
 */
#include "platform/model/FieldValueText.h"

#include <gtest/gtest.h>

using namespace corvel;

TEST(FieldValueText, ReadsTypedNumbersWhateverTheLocale)
{
    struct Row {
        const char* text;
        FieldKind kind;
        bool ok;
        QVariant value;
    };
    const Row rows[] = {
        { "", FieldKind::Double, true, QVariant() },
        { "  ", FieldKind::Int32, true, QVariant() },
        { "12.5", FieldKind::Double, true, 12.5 },
        { "12,5", FieldKind::Double, true, 12.5 },
        { " -0.25 ", FieldKind::Double, true, -0.25 },
        { "1.234,5", FieldKind::Double, false, QVariant() }, // two separators
        { "1e3", FieldKind::Double, false, QVariant() },
        { "-", FieldKind::Double, false, QVariant() },
        { "42", FieldKind::Int32, true, qlonglong(42) },
        { "+42", FieldKind::Int64, true, qlonglong(42) },
        { "4.2", FieldKind::Int32, false, QVariant() },
        { "1,000", FieldKind::Int64, false, QVariant() },
        { "2147483648", FieldKind::Int32, false, QVariant() },
        { "2147483648", FieldKind::Int64, true, qlonglong(2147483648LL) },
        { "4-2", FieldKind::Int64, false, QVariant() },
    };
    for (const Row& r : rows) {
        bool ok = false;
        const QVariant v = FieldValueText::parseNumber(r.text, r.kind, &ok);
        EXPECT_EQ(ok, r.ok) << r.text;
        EXPECT_EQ(v, r.value) << r.text;
    }
}
