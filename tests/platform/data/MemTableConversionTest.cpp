/*
 * Checks how a MemTable cell turns values of many types into its field kind and reads them back as
 * text, running each case in a fresh one-field table. oneCell puts the table in Insert, the test
 * writes through field(1), then compares value() and asString(), and valid cases write the text
 * back through setAsString. Refused inputs must raise a CorvelError naming the value and the
 * field, and must leave the cell unchanged. Further tests cover the typed readers and nulls, days
 * whose midnight the local zone skips, and a comma-decimal C and Qt locale that must not change
 * any text form.
 */
#include "MemTableFixtures.h"

#include "platform/core/CorvelError.h"
#include "platform/core/WallClock.h"
#include "platform/data/FieldValueCodec.h"
#include "support/SkippedMidnights.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

struct Conversion {
    FieldKind kind;
    QVariant in;
    QVariant stored; // value() afterwards
    QString text; // asString() afterwards
};

// One row, one field of `kind`, written in Insert state through the cursor.
void oneCell(MemTable& t, FieldKind kind)
{
    // addField gives the first user field index 1, which is why callers then use field(1). open()
    // must come before append(), which leaves the cursor in Insert so writes are accepted.
    t.addField(QStringLiteral("Campo"), kind);
    t.open();
    t.append();
}

// A leap day with a nonzero millisecond part, so the Date, Time and DateTime cases each show which
// parts of the same instant they keep.
const QDateTime noon = WallClock::at(QDate(2024, 2, 29), QTime(12, 0, 0, 250));

std::vector<Conversion> conversionCases()
{
    // Worked examples: " 42 " is trimmed to 42, 2.5 becomes 3 in an integer field, and a null
    // QString gives a null Int64 but an empty Text. Day numbers count from 1899-12-30, so 2.0 is
    // 1900-01-01, 1900-01-01 18:00 is 2.75, and 45351.5 is 2024-02-29 at noon. Time text drops
    // zero milliseconds ("08:05:00") while DateTime text always carries them, and a trailing "Z"
    // keeps the time as written.
    return {
        { FieldKind::Int64, QStringLiteral(" 42 "), qlonglong(42), "42" },
        { FieldKind::Int64, QStringLiteral("-9000000000"), qlonglong(-9000000000LL), "-9000000000" },
        { FieldKind::Int64, 2.5, qlonglong(3), "3" },
        { FieldKind::Int64, true, qlonglong(1), "1" },
        { FieldKind::Int64, QString(), QVariant(), "" },
        { FieldKind::Int32, QStringLiteral("+7"), qlonglong(7), "7" },
        { FieldKind::Double, QStringLiteral("1234.5"), 1234.5, "1234.5" },
        { FieldKind::Double, QStringLiteral("-1e-3"), -0.001, "-0.001" },
        { FieldKind::Double, 0.1, 0.1, "0.1" },
        { FieldKind::Double, qlonglong(3), 3.0, "3" },
        { FieldKind::Double, WallClock::at(QDate(1900, 1, 1), QTime(18, 0)), 2.75, "2.75" },
        { FieldKind::Text, 1.5, QStringLiteral("1.5"), "1.5" },
        { FieldKind::Text, false, QStringLiteral("False"), "False" },
        { FieldKind::Text, QDate(2024, 3, 1), QStringLiteral("2024-03-01"), "2024-03-01" },
        { FieldKind::Text, QString(), QString(""), "" },
        { FieldKind::Bool, QStringLiteral("TRUE"), true, "True" },
        { FieldKind::Bool, QStringLiteral("0"), false, "False" },
        { FieldKind::Bool, 2, true, "True" },
        { FieldKind::Date, QStringLiteral("2024-02-29"), QDate(2024, 2, 29), "2024-02-29" },
        { FieldKind::Date, noon, QDate(2024, 2, 29), "2024-02-29" },
        { FieldKind::Date, 2.0, QDate(1900, 1, 1), "1900-01-01" },
        { FieldKind::Time, QStringLiteral("08:05"), QTime(8, 5), "08:05:00" },
        { FieldKind::Time, QStringLiteral("23:59:59.5"), QTime(23, 59, 59, 500), "23:59:59.500" },
        { FieldKind::Time, noon, QTime(12, 0, 0, 250), "12:00:00.250" },
        { FieldKind::DateTime, QStringLiteral("2024-02-29 12:00:00.250"), noon, "2024-02-29 12:00:00.250" },
        { FieldKind::DateTime, QStringLiteral("2024-02-29T12:00:00.250"), noon, "2024-02-29 12:00:00.250" },
        { FieldKind::DateTime, QStringLiteral(" 2024-02-29 12:00 "),
            WallClock::at(QDate(2024, 2, 29), QTime(12, 0)), "2024-02-29 12:00:00.000" },
        { FieldKind::DateTime, QStringLiteral("2024-02-29T12:00:00Z"),
            WallClock::at(QDate(2024, 2, 29), QTime(12, 0)), "2024-02-29 12:00:00.000" },
        { FieldKind::DateTime, QDate(1999, 12, 31), WallClock::at(QDate(1999, 12, 31), QTime(0, 0)),
            "1999-12-31 00:00:00.000" },
        { FieldKind::DateTime, 45351.5, WallClock::at(QDate(2024, 2, 29), QTime(12, 0)),
            "2024-02-29 12:00:00.000" },
        { FieldKind::Blob, QByteArray("\x00\x01z", 3), QByteArray("\x00\x01z", 3),
            QString::fromLatin1("\x00\x01z", 3) },
        { FieldKind::Blob, QStringLiteral("ñ"), QByteArray("\xc3\xb1"), "ñ" },
        // Bytes that are no UTF-8 (a picture) are stored as they are.
        { FieldKind::Blob, QByteArray("\x89PNG\xff", 5), QByteArray("\x89PNG\xff", 5),
            QString::fromUtf8(QByteArray("\x89PNG\xff", 5)) },
    };
}

// Both the default-locale test and the comma-locale test call this, so every expected text must
// hold under either locale.
void expectConversions()
{
    for (const Conversion& c : conversionCases()) {
        // All cases run inside one test, so this label tells which kind and input failed.
        SCOPED_TRACE(QStringLiteral("kind %1, in %2").arg(int(c.kind)).arg(c.in.toString()).toStdString());
        MemTable t;
        oneCell(t, c.kind);
        t.field(1).setValue(c.in);
        EXPECT_EQ(t.field(1).value(), c.stored);
        EXPECT_EQ(t.field(1).asString(), c.text);
        // Text written back through setAsString must land on the same value.
        if (!c.text.isEmpty() && c.kind != FieldKind::Blob) {
            t.field(1).setAsString(c.text);
            EXPECT_EQ(t.field(1).value(), c.stored);
        }
    }
}

} // namespace

TEST(MemTableConversion, ValuesBecomeTheFieldKindAndReadBackAsLocaleFreeText)
{
    expectConversions();
}

TEST(MemTableConversion, ImpossibleValuesRaiseNamingValueAndField)
{
    struct Bad {
        FieldKind kind;
        QVariant in;
        QString message;
    };
    // Integer text must be whole ("12.5" is refused). Int32 refuses a value past its range with a
    // range message rather than a format one. Double refuses a comma decimal. Dates with the right
    // shape but impossible days or hours, such as 2023-02-29 or 24:00, are refused. The last
    // expected message is built with formatDateTime, so it follows that function's output.
    const Bad cases[] = {
        { FieldKind::Int64, QStringLiteral("abc"), "'abc' is not a valid integer value for field Campo" },
        { FieldKind::Int64, QStringLiteral("12.5"), "'12.5' is not a valid integer value for field Campo" },
        { FieldKind::Int32, QStringLiteral("3000000000"), "3000000000 está fuera del rango del campo Campo" },
        { FieldKind::Double, QStringLiteral("1,5"), "'1,5' is not a valid number value for field Campo" },
        { FieldKind::Bool, QStringLiteral("quizás"),
            "'quizás' is not a valid boolean value for field Campo" },
        { FieldKind::Date, QStringLiteral("31/01/2024"),
            "'31/01/2024' is not a valid date value for field Campo" },
        { FieldKind::Date, QStringLiteral("2023-02-29"),
            "'2023-02-29' is not a valid date value for field Campo" },
        { FieldKind::Time, QStringLiteral("25:00"), "'25:00' is not a valid time value for field Campo" },
        { FieldKind::DateTime, QStringLiteral("2024-02-30 10:00"),
            "'2024-02-30 10:00' is not a valid date-time value for field Campo" },
        { FieldKind::DateTime, QStringLiteral("2024-02-28 24:00"),
            "'2024-02-28 24:00' is not a valid date-time value for field Campo" },
        { FieldKind::DateTime, QStringLiteral("ayer"),
            "'ayer' is not a valid date-time value for field Campo" },
        // A date whose milliseconds would overflow the stored 64-bit count.
        { FieldKind::DateTime, QDate(2000000000, 1, 1),
            QStringLiteral("%1 está fuera del rango del campo Campo")
                .arg(FieldValueCodec::formatDateTime(WallClock::at(QDate(2000000000, 1, 1), QTime(0, 0)))) },
    };
    for (const Bad& c : cases) {
        MemTable t;
        oneCell(t, c.kind);
        const bool dateLike
            = c.kind == FieldKind::Date || c.kind == FieldKind::Time || c.kind == FieldKind::DateTime;
        // Non-date kinds first get the value "1", so the final check proves a refused write did
        // not replace a real value. Date-like cells keep the null they start with.
        if (!dateLike)
            t.field(1).setValue(QStringLiteral("1"));
        const QVariant before = t.field(1).value();
        try {
            t.field(1).setValue(c.in);
            // ADD_FAILURE does not leave the test, so the loop goes on and the unchanged-cell
            // check below still runs.
            ADD_FAILURE() << "no error for " << c.in.toString().toStdString();
        } catch (const CorvelError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(t.field(1).value(), before) << "a refused value leaves the cell as it was";
    }
}

TEST(MemTableConversion, ReadersConvertAcrossKindsAndNullReadsAsEmpty)
{
    MemTable t;
    const int text = t.addField(QStringLiteral("Texto"), FieldKind::Text);
    const int num = t.addField(QStringLiteral("Numero"), FieldKind::Double);
    const int date = t.addField(QStringLiteral("Fecha"), FieldKind::DateTime);
    const int nulls = t.addField(QStringLiteral("Vacio"), FieldKind::Int64);
    t.open();
    t.append();
    t.field(text).setAsString(QStringLiteral("12"));
    t.field(num).setAsFloat(2.5);
    t.field(date).setAsDateTime(WallClock::at(QDate(1899, 12, 31), QTime(6, 0)));
    t.post();

    // Text "12" reads as 12 in both readers, and the Double 2.5 reads as integer 3 and as true.
    // 1899-12-31 06:00 reads as day number 1.25: one day after 1899-12-30 plus a quarter day.
    EXPECT_EQ(t.field(text).asInteger(), 12);
    EXPECT_DOUBLE_EQ(t.field(text).asFloat(), 12.0);
    EXPECT_EQ(t.field(num).asInteger(), 3);
    EXPECT_TRUE(t.field(num).asBoolean());
    EXPECT_DOUBLE_EQ(t.field(date).asFloat(), 1.25);
    EXPECT_EQ(t.field(num).asBytes(), QByteArray("2.5"));
    // Field 0 is the table's RecId field, ahead of the user fields; on the only row it reads 1.
    EXPECT_EQ(t.field(0).asInteger(), 1);
    EXPECT_EQ(t.field(0).asString(), QStringLiteral("1"));

    EXPECT_TRUE(t.field(nulls).isNull());
    EXPECT_FALSE(t.field(nulls).value().isValid());
    EXPECT_EQ(t.field(nulls).asString(), QString());
    EXPECT_EQ(t.field(nulls).asInteger(), 0);
    EXPECT_EQ(t.field(nulls).asFloat(), 0.0);
    EXPECT_FALSE(t.field(nulls).asBoolean());
    EXPECT_FALSE(t.field(nulls).asDateTime().isValid());

    // post() returned the table to Browse, where writes raise, so edit() is needed first. A text
    // that is neither a number nor a date then makes both readers raise.
    t.edit();
    t.field(text).setAsString(QStringLiteral("doce"));
    EXPECT_THROW(t.field(text).asInteger(), CorvelError);
    EXPECT_THROW(t.field(text).asDateTime(), CorvelError);
}

// The days whose midnight the local zone skips are dates like any other, in every conversion.
TEST(MemTableConversion, SkippedMidnightsConvertAsDates)
{
    test::expectZoneSkipsMidnightsWhenSet();
    for (const QDate& day : test::skippedMidnights()) {
        const QString iso = day.toString(Qt::ISODate);
        // Counted from 1899-12-30, the origin the readers use, so asFloat must give exactly this
        // whole number.
        const double dayNumber = double(QDate(1899, 12, 30).daysTo(day));
        // Seven forms of the same day: ISO text, text with a zero time, a T form with a fourth
        // fraction digit, a QDateTime at midnight, WallClock::at, the day number, and a plain
        // QDate. Each must land on the same value in both kinds.
        const QVariant ins[]
            = { iso, iso + QStringLiteral(" 00:00:00.000"), iso + QStringLiteral("T00:00:00.0001"),
                  QDateTime(day, QTime(0, 0)), WallClock::at(day), dayNumber, QVariant(day) };
        for (const FieldKind kind : { FieldKind::Date, FieldKind::DateTime }) {
            for (const QVariant& in : ins) {
                SCOPED_TRACE(
                    QStringLiteral("kind %1, in %2").arg(int(kind)).arg(in.toString()).toStdString());
                MemTable t;
                oneCell(t, kind);
                t.field(1).setValue(in);
                EXPECT_FALSE(t.field(1).isNull());
                EXPECT_TRUE(t.field(1).asDateTime().isValid());
                EXPECT_EQ(t.field(1).asDateTime(), WallClock::at(day));
                EXPECT_EQ(t.field(1).asFloat(), dayNumber);
                EXPECT_EQ(t.field(1).asString(),
                    kind == FieldKind::Date ? iso : iso + QStringLiteral(" 00:00:00.000"));
            }
        }
        // The codec is checked directly as well: a quarter day past the number gives 06:00, and
        // the extra fraction digit in the text is dropped, leaving 00:30.
        EXPECT_EQ(FieldValueCodec::fromDayNumber(dayNumber + 0.25), WallClock::at(day, QTime(6, 0)));
        EXPECT_EQ(FieldValueCodec::parseDateTime(iso + QStringLiteral("T00:30:00.0001")),
            WallClock::at(day, QTime(0, 30)));
    }
}

TEST(MemTableConversion, TextFormsDoNotFollowACommaDecimalLocale)
{
    // setlocale returns a pointer the next call may overwrite, so the current name is copied
    // before it changes.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "es_CL.UTF-8"), nullptr) << "the es_CL.UTF-8 locale must be generated";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    const QLocale previousQt;
    QLocale::setDefault(QLocale(QStringLiteral("es_CL")));

    expectConversions();
    MemTable t;
    oneCell(t, FieldKind::Double);
    t.field(1).setAsString(QStringLiteral("1234.5"));
    EXPECT_EQ(t.field(1).asString(), QStringLiteral("1234.5"));
    // Under a comma locale the codec still refuses "1234,5", so text forms stay point-decimal both
    // ways.
    EXPECT_THROW(t.field(1).setAsString(QStringLiteral("1234,5")), CorvelError);

    QLocale::setDefault(previousQt);
    std::setlocale(LC_ALL, previous.c_str());
}
