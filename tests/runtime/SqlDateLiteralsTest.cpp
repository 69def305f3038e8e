/*
 * Checks that date and date-time literals for SQL text come out the same for each engine name
 * whatever the process locale. Two families are covered: the older helpers, which give bare text
 * and an empty string for engines they do not serve, and the newer ones, which give complete
 * literals and throw for unknown engines. Each case runs under every locale in test::kLocales
 * through LocaleScope, so a formatter that picked up the locale's digits or separators would fail.
 * Invalid dates give NULL in both families.
 */
#include "runtime/SqlDateLiterals.h"

#include "LocaleScope.h"
#include "platform/core/CorvelError.h"

#include <gtest/gtest.h>

using namespace corvel;

namespace {
// The non-zero milliseconds show which formats carry a fraction: MSSQL keeps .042, while MYSQL and
// ORACLE drop it.
const QDateTime kMoment(QDate(2023, 3, 4), QTime(10, 5, 7, 42));
// Single-digit hour, minute and second plus a 5 ms fraction show the padding rules: MYSQL prints
// 1:2:3, ORACLE and MSSQL print 01:02:03, and MSSQL pads the fraction to .005.
const QDateTime kEarly(QDate(2023, 3, 4), QTime(1, 2, 3, 5));
} // namespace

TEST(SqlDateLiterals, PerEngineWhateverTheLocale)
{
    struct Case {
        const char* engine;
        const char* date;
        const char* dateTime;
        const char* early;
    };
    // An empty expected string means the old helpers give nothing for that engine. The empty
    // engine name behaves as MSSQL, but lower-case mssql matches nothing, so names are compared
    // case-sensitively. SQLITE has a date form here but no date-time form.
    const Case cases[] = {
        { "MSSQL", "20230304", "20230304 10:05:07.042", "20230304 01:02:03.005" },
        { "", "20230304", "20230304 10:05:07.042", "20230304 01:02:03.005" },
        { "SQLITE", "20230304", "", "" },
        { "MYSQL", "str_to_date('2023-3-4', '%Y-%m-%d')",
            "str_to_date('2023-3-4 10:5:7', '%Y-%m-%d %H:%i:%s')",
            "str_to_date('2023-3-4 1:2:3', '%Y-%m-%d %H:%i:%s')" },
        { "ORACLE", "to_date('04-03-2023','dd-mm-yyyy')",
            "to_date('04-03-2023 10:05:07','dd-mm-yyyy hh24:mi:ss')",
            "to_date('04-03-2023 01:02:03','dd-mm-yyyy hh24:mi:ss')" },
        { "ACCESS", "", "", "" },
        { "mssql", "", "", "" },
        { "POSTGRES", "", "", "" },
    };
    for (const char* locale : test::kLocales) {
        test::LocaleScope scope(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.engine);
            const QString engine = QString::fromLatin1(c.engine);
            EXPECT_EQ(Fecha2SQLString(engine, kMoment), c.date);
            // The QDateTime and QDate overloads must agree.
            EXPECT_EQ(Fecha2SQLString(engine, kMoment.date()), c.date);
            EXPECT_EQ(FechaHora2SQLString(engine, kMoment), c.dateTime);
            EXPECT_EQ(FechaHora2SQLString(engine, kEarly), c.early);
        }
    }
}

TEST(SqlDateLiterals, MissingDateIsNull)
{
    // SQLITE is left out of the date-time loop because its date-time form is empty even for a
    // valid moment.
    for (const char* engine : { "MSSQL", "SQLITE", "MYSQL", "ORACLE" })
        EXPECT_EQ(Fecha2SQLString(QString::fromLatin1(engine), QDateTime()), "NULL") << engine;
    for (const char* engine : { "MSSQL", "MYSQL", "ORACLE" })
        EXPECT_EQ(FechaHora2SQLString(QString::fromLatin1(engine), QDateTime()), "NULL") << engine;
    // The newer pair also answer NULL for ACCESS, which the old pair do not serve at all.
    for (const char* engine : { "MSSQL", "SQLITE", "MYSQL", "ORACLE", "ACCESS" }) {
        EXPECT_EQ(SqlDateLiteral(QString::fromLatin1(engine), QDate()), "NULL") << engine;
        EXPECT_EQ(SqlDateTimeLiteral(QString::fromLatin1(engine), QDateTime()), "NULL") << engine;
    }
}

TEST(SqlDateLiterals, CompleteLiteralsForBuiltStatements)
{
    struct Case {
        const char* engine;
        const char* date;
        const char* dateTime;
    };
    // Unlike the old helpers, these wrap MSSQL and SQLITE values in quotes and ACCESS values in #.
    // SQLITE uses ISO dashes, and the ACCESS date-time drops the milliseconds.
    const Case cases[] = {
        { "MSSQL", "'20230304'", "'20230304 10:05:07.042'" },
        { "", "'20230304'", "'20230304 10:05:07.042'" },
        { "MYSQL", "str_to_date('2023-3-4', '%Y-%m-%d')",
            "str_to_date('2023-3-4 10:5:7', '%Y-%m-%d %H:%i:%s')" },
        { "ORACLE", "to_date('04-03-2023','dd-mm-yyyy')",
            "to_date('04-03-2023 10:05:07','dd-mm-yyyy hh24:mi:ss')" },
        { "SQLITE", "'2023-03-04'", "'2023-03-04 10:05:07.042'" },
        { "ACCESS", "#2023-03-04#", "#2023-03-04 10:05:07#" },
    };
    for (const char* locale : test::kLocales) {
        test::LocaleScope scope(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.engine);
            EXPECT_EQ(SqlDateLiteral(QString::fromLatin1(c.engine), kMoment.date()), c.date);
            EXPECT_EQ(SqlDateTimeLiteral(QString::fromLatin1(c.engine), kMoment), c.dateTime);
        }
    }
    // Engine names are case-sensitive here too: lower-case mssql and an unlisted engine both raise
    // CorvelError instead of returning empty text.
    EXPECT_THROW(SqlDateLiteral(QStringLiteral("mssql"), kMoment.date()), CorvelError);
    EXPECT_THROW(SqlDateTimeLiteral(QStringLiteral("DB2"), kMoment), CorvelError);
}
