/*
 * Checks that ValueLocale takes decimal and group separators and a numeric short date from a
 * QLocale, and writes numbers, integers, dates and times with them. It also checks that
 * ValueLocale::user() follows the locale the program started in. Each ValueLocale is built with
 * of() or taken from the shared c() instance and compared against exact text. While a
 * test::UserLocale guard is in scope, user() answers with the guard's locale, and leaving the
 * scope restores the earlier answer.
 */
#include "platform/text/ValueLocale.h"

#include "support/UserLocale.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

using namespace corvel;

namespace {

TEST(ValueLocale, TakesTheSeparatorsAndANumericShortDateOfALocale)
{
    struct Case {
        QLocale locale;
        char16_t decimal;
        char16_t group;
        const char* date;
    } const cases[] = {
        { QLocale::c(), u'.', u',', "dd/MM/yyyy" }, // its short date names the month
        { test::chile(), u',', u'.', "dd-MM-yyyy" }, // "dd-MM-yy" with the whole year
        { QLocale(QLocale::English, QLocale::UnitedStates), u'.', u',', "MM/dd/yyyy" }, // "M/d/yy"
        { QLocale(QLocale::German, QLocale::Germany), u',', u'.', "dd.MM.yyyy" },
        { QLocale(QLocale::English, QLocale::UnitedKingdom), u'.', u',', "dd/MM/yyyy" },
    };
    for (const Case& c : cases) {
        const ValueLocale l = ValueLocale::of(c.locale);
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(l.decimal(), QChar(c.decimal));
        EXPECT_EQ(l.group(), QChar(c.group));
        EXPECT_EQ(l.dateFormat().toStdString(), c.date);
        // The date-time form is the date form followed by a space and 24-hour time with seconds,
        // in every locale listed.
        EXPECT_EQ(l.dateTimeFormat().toStdString(), std::string(c.date) + " HH:mm:ss");
    }
}

TEST(ValueLocale, WritesValuesInItsSeparatorsAndDateForm)
{
    // ValueLocale::c() writes dates as 2025-12-25, unlike of(QLocale::c()), whose dateFormat above
    // is dd/MM/yyyy.
    const ValueLocale chile = ValueLocale::of(test::chile());
    const ValueLocale& c = ValueLocale::c();
    // Every text is produced when the array is built. A NaN number and a null date both come out
    // empty, and -0.0 prints as "0" with no sign. 9007199254740995 is above 2^53, so it only
    // survives as an integer. Chile's time shows 20 ms as .020.
    struct Case {
        QString chile;
        QString c;
        const char* expectedChile;
        const char* expectedC;
    } const cases[] = {
        { chile.number(30190.5), c.number(30190.5), "30190,5", "30190.5" },
        { chile.number(-0.0), c.number(-0.0), "0", "0" },
        { chile.number(std::numeric_limits<double>::quiet_NaN()), {}, "", "" },
        { chile.number(30190.5, "#,0.00"), c.number(30190.5, "#,0.00"), "30.190,50", "30,190.50" },
        { chile.integer(1935379536, "#,0"), c.integer(1935379536, "#,0"), "1.935.379.536", "1,935,379,536" },
        { chile.integer(9007199254740995, "#,0"), c.integer(9007199254740995, "#,0"), "9.007.199.254.740.995",
            "9,007,199,254,740,995" }, // every digit past what a double holds
        { chile.integer(-42), c.integer(-42), "-42", "-42" },
        { chile.date(QDate(2025, 12, 25)), c.date(QDate(2025, 12, 25)), "25-12-2025", "2025-12-25" },
        { chile.date(QDate(7, 1, 2)), c.date(QDate()), "02-01-0007", "" },
        { chile.time(QTime(8, 5, 3, 20)), c.time(QTime(8, 5, 3)), "08:05:03.020", "08:05:03" },
        { chile.dateTime(QDateTime(QDate(2020, 9, 6), QTime(0, 30), Qt::UTC)),
            c.dateTime(QDateTime(QDate(2020, 9, 6), QTime(0, 30), Qt::UTC)), "06-09-2020 00:30:00",
            "2020-09-06 00:30:00" },
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.chile.toStdString(), k.expectedChile);
        EXPECT_EQ(k.c.toStdString(), k.expectedC);
    }
}

// Registered under es_CL.UTF-8 and C: what the user reads is decided by the locale the
// program starts in.
TEST(ValueLocale, UserLocaleIsTheLocaleOfTheStart)
{
    // The reference is taken before any guard runs, so it holds the start locale for the
    // comparison made after the guard ends.
    const ValueLocale& user = ValueLocale::user();
    EXPECT_EQ(user, ValueLocale::of(QLocale()));
    // The expected decimal comes from the environment, so the same test serves each start locale;
    // when the variable is unset the check is skipped.
    const QByteArray expected = qgetenv("CORVEL_EXPECT_DECIMAL_POINT");
    if (!expected.isEmpty()) {
        EXPECT_EQ(QString(user.decimal()).toUtf8(), expected);
    }
    {
        // Only while this guard lives does user() write 1.5 with Chile's comma.
        test::UserLocale chile(test::chile());
        EXPECT_EQ(ValueLocale::user().number(1.5), "1,5");
    }
    EXPECT_EQ(ValueLocale::user(), user) << "a test's choice is undone";
}

} // namespace
