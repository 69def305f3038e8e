/*
 * Tests how a script Value converts to integers and text, and what errors failed conversions
 * raise. It also checks that copies of string values do not share edits, and how DateText parses
 * and formats dates.
 */
#include "platform/script/value/DateText.h"
#include "platform/script/value/Value.h"
#include "platform/script/value/ValueError.h"

#include <gtest/gtest.h>

namespace corvel::script {
namespace {

struct IntCase {
    Value input;
    qint64 expected;
};

TEST(ValueConversion, ToIntegerRoundsHalvesToEvenAndReadsTexts)
{
    // Floats round half to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Texts are trimmed,
    // read as hex after '$', or read as floats and rounded, so '1.5' gives 2.
    const IntCase cases[] = {
        { Value(qint64(7)), 7 },
        { Value(2.5), 2 },
        { Value(3.5), 4 },
        { Value(-2.5), -2 },
        { Value(QStringLiteral(" 42 ")), 42 },
        { Value(QStringLiteral("$1F")), 31 },
        { Value(QStringLiteral("-9223372036854775808")), std::numeric_limits<qint64>::min() },
        { Value(QStringLiteral("1.5")), 2 },
        { Value(QStringLiteral("1e3")), 1000 },
        { Value(true), -1 }, // variant truth is all bits set
        { Value(), 0 },
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(c.input.toInt(), c.expected) << c.input.toString().toStdString();
}

TEST(ValueConversion, FailuresNameBothTypes)
{
    struct Case {
        Value input;
        const char* message;
    };
    // A text one past the Int64 maximum fails like a text that is not a number. A float too large
    // for Int64 raises a floating point error instead.
    const Case cases[] = {
        { Value::null(), "Could not convert variant of type (Null) into type (Int64)" },
        { Value(QStringLiteral("12abc")), "Could not convert variant of type (String) into type (Int64)" },
        { Value(QStringLiteral("9223372036854775808")),
            "Could not convert variant of type (String) into type (Int64)" },
        { Value(1e300), "Invalid floating point operation" },
    };
    for (const Case& c : cases) {
        try {
            c.input.toInt();
            ADD_FAILURE() << c.message << ": no error";
        } catch (const ValueError& e) {
            EXPECT_EQ(e.message.toStdString(), c.message);
        }
    }
}

TEST(ValueConversion, TextsOfValues)
{
    struct Case {
        Value input;
        const char* text;
    };
    // Floats show 15 significant digits, so 0.1 + 0.2 prints as 0.3. Date values count days, with
    // -1 being 29/12/1899 and 45351 being 29/02/2024; a fraction of .5 adds noon, and a whole day
    // omits the time.
    const Case cases[] = {
        { Value(0.1 + 0.2), "0.3" },
        { Value(1.0), "1" },
        { Value(-0.000012), "-1.2E-5" },
        { Value(123456789012345678.0), "1.23456789012346E17" },
        { Value(true), "True" },
        { Value(), "" },
        { Value::dateTime(45351.5), "29/02/2024 12:00:00" },
        { Value::dateTime(45351), "29/02/2024" },
        { Value::dateTime(-1), "29/12/1899" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.input.toString().toStdString(), c.text);
}

TEST(ValueConversion, CopiesOfStringsAreIndependent)
{
    Value a(QStringLiteral("abc"));
    Value b = a;
    // stringRef gives a mutable reference, and appending through b must leave a's text alone.
    b.stringRef().append(QLatin1Char('d'));
    EXPECT_EQ(a.asString(), QStringLiteral("abc"));
    EXPECT_EQ(b.asString(), QStringLiteral("abcd"));
    Value moved = std::move(b);
    // A moved-from Value is left empty.
    EXPECT_TRUE(b.isEmpty());
    a = moved;
    const Value& same = a;
    a = same; // self-assignment keeps the text
    EXPECT_EQ(a.asString(), QStringLiteral("abcd"));
}

TEST(DateText, ParsesTheAcceptedForms)
{
    struct Case {
        const char* text;
        const char* asDate; // "" when rejected
    };
    // Day-first dates with '/' or '-' and a two-digit year (23 reads as 2023) are accepted, as is
    // year-first ISO. Impossible dates such as 31 February or month 13 are rejected.
    const Case cases[] = { { "05/06/2023", "05/06/2023" }, { "5-6-23", "05/06/2023" },
        { "2023-06-05", "05/06/2023" }, { "31/02/2023", "" }, { "2023/13/01", "" }, { "hoy", "" } };
    for (const Case& c : cases) {
        auto d = DateText::parseDate(QString::fromLatin1(c.text));
        EXPECT_EQ(d ? DateText::dateToStr(*d).toStdString() : std::string(), c.asDate) << c.text;
    }
    auto dt = DateText::parseDateTime(QStringLiteral("2024-02-29 13:05:09"));
    ASSERT_TRUE(dt);
    // 'ddd' gives the short weekday name, 'jue' for 29/02/2024; 'zzz' gives milliseconds, zero
    // here.
    EXPECT_EQ(DateText::format(QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz ddd"), *dt),
        QStringLiteral("2024-02-29 13:05:09.000 jue"));
}

} // namespace
} // namespace corvel::script
