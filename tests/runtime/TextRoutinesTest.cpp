/*
 * Checks small text helpers: the check digit and validation of a RUT number, the MD5 digest of a
 * string, the first and last day of a month, membership in a semicolon list, and random text. The
 * cases pin down edge input such as blanks, dots, lower-case letters, characters outside ASCII,
 * invalid dates and zero lengths.
 */
#include "runtime/TextRoutines.h"

#include "platform/core/WallClock.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace corvel;

TEST(RutCheckDigit, Modulo11WithKAndZero)
{
    struct Case {
        const char* number;
        char digit;
    };
    // The number may have surrounding spaces but must otherwise be plain digits; anything else,
    // the empty string included, gives a space. A remainder r of 10 is written as K and 11 as 0.
    const Case cases[] = {
        { "11111111", '1' },
        { "76543210", '3' },
        { " 76543210 ", '3' },
        { "12345678", '5' },
        { "10000013", 'K' }, // sum 12, r = 10
        { "10000004", '0' }, // sum 11, r = 11
        { "", ' ' },
        { "   ", ' ' },
        { "76.543.210", ' ' },
        { "7654321O", ' ' },
        { "-5", ' ' },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcularDigitoRUT(QString::fromLatin1(c.number)), QLatin1Char(c.digit)) << c.number;
}

TEST(RutValidation, NumberDashExactDigit)
{
    struct Case {
        const char* rut;
        bool valid;
    };
    // A valid RUT is the number, one dash and the exact digit, with outer spaces allowed. The K
    // must be upper case, and dots or a second dash make it invalid.
    const Case cases[] = {
        { " 76543210-3 ", true },
        { "76543210-4", false },
        { "76543210", false },
        { "10000013-K", true },
        { "10000013-k", false },
        { "10000004-0", true },
        { "76.543.210-3", false },
        { "-3", false },
        { "76543210-3-1", false },
        { "76543210-", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidarRUT(QString::fromLatin1(c.rut)), c.valid) << c.rut;
}

TEST(Md5Digest, SevenBitAsciiLowerCaseHex)
{
    struct Case {
        QString text;
        const char* digest;
    };
    const Case cases[] = {
        { QString(), "d41d8cd98f00b204e9800998ecf8427e" },
        { QStringLiteral("a"), "0cc175b9c0f1b6a831c399e269772661" },
        { QStringLiteral("abc"), "900150983cd24fb0d6963f7d28e17f72" },
        { QStringLiteral("message digest"), "f96b697d7cb7938d525a2f31aaf161d0" },
        { QStringLiteral("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
            "57edf4a22be3c955ac49da2e2107b67a" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcularMD5(c.text), c.digest) << c.text.toStdString();

    // Every character outside ASCII is digested as "?", one per character.
    EXPECT_EQ(CalcularMD5(QStringLiteral("señor")), CalcularMD5(QStringLiteral("se?or")));
    EXPECT_EQ(CalcularMD5(QStringLiteral("ñ")), "d1457b72c3fb323a2671125aef3eab5d"); // md5("?")
    // A character outside the BMP, which takes two UTF-16 units, still becomes a single ?, so the
    // replacement works per character rather than per unit.
    EXPECT_EQ(CalcularMD5(QStringLiteral("a€😀")), CalcularMD5(QStringLiteral("a??")));
    EXPECT_NE(CalcularMD5(QStringLiteral("Clave")), CalcularMD5(QStringLiteral("clave")));
}

TEST(MonthBounds, FirstAndLastDay)
{
    const QDateTime feb10 = WallClock::at(QDate(2024, 2, 10), QTime(15, 0));
    // PrimerDiaDelMes moves to day 1 at midnight. UltimoDiaDelMes moves to the last day at
    // midnight, counting leap years, except that a moment already on the last day comes back
    // unchanged.
    EXPECT_EQ(PrimerDiaDelMes(feb10), WallClock::at(QDate(2024, 2, 1), QTime(0, 0)));
    EXPECT_EQ(UltimoDiaDelMes(feb10), WallClock::at(QDate(2024, 2, 29), QTime(0, 0)));
    const QDateTime feb29 = WallClock::at(QDate(2024, 2, 29), QTime(15, 0));
    EXPECT_EQ(UltimoDiaDelMes(feb29), feb29); // already the last day: time of day kept
    EXPECT_EQ(UltimoDiaDelMes(WallClock::at(QDate(2023, 2, 1), QTime(8, 0))),
        WallClock::at(QDate(2023, 2, 28), QTime(0, 0)));
    EXPECT_EQ(UltimoDiaDelMes(WallClock::at(QDate(2023, 12, 31), QTime(0, 0))),
        WallClock::at(QDate(2023, 12, 31), QTime(0, 0)));
    EXPECT_EQ(UltimoDiaDelMes(WallClock::at(QDate(2023, 4, 30), QTime(23, 59))),
        WallClock::at(QDate(2023, 4, 30), QTime(23, 59)));
    // Even a single millisecond past midnight on day 1 is cleared.
    EXPECT_EQ(PrimerDiaDelMes(WallClock::at(QDate(2023, 1, 1), QTime(0, 0, 0, 1))),
        WallClock::at(QDate(2023, 1, 1), QTime(0, 0)));
    // Invalid input gives invalid output.
    EXPECT_FALSE(PrimerDiaDelMes(QDateTime()).isValid());
    EXPECT_FALSE(UltimoDiaDelMes(QDateTime()).isValid());
}

TEST(ListMembership, UpperCaseExactItems)
{
    struct Case {
        const char* value;
        const char* list;
        bool in;
    };
    // The value is upper-cased but the list is not. Items match whole and untrimmed, an empty item
    // matches an empty value, an empty list has no items, and \; in the list is read as a literal
    // semicolon inside an item.
    const Case cases[] = {
        { "quenda-chile", "QUENDA-CHILE;QCH_QA", true },
        { "QCH_QA", "QUENDA-CHILE;QCH_QA", true },
        { "QUENDA", "QUENDA-CHILE;QCH_QA", false },
        { " QCH_QA", "QUENDA-CHILE;QCH_QA", false },
        { "QCH_QA", "QUENDA-CHILE; QCH_QA", false },
        { "", "A;;B", true },
        { "", "", false },
        { "a;b", "a\\;b;c", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(EstaEnLista(QString::fromLatin1(c.value), QString::fromLatin1(c.list)), c.in)
            << c.value << " in " << c.list;
}

TEST(RandomText, LengthAndAlphabet)
{
    // Only 0-9 and A-X may appear, 34 symbols in all. Five thousand characters are enough to see
    // each one, and two 50-character strings are expected to differ.
    EXPECT_TRUE(TextoAleatorio(0).isEmpty());
    const QString text = TextoAleatorio(5000);
    ASSERT_EQ(text.size(), 5000);
    QSet<QChar> seen;
    for (QChar c : text) {
        ASSERT_TRUE((c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('X')))
            << c.toLatin1();
        seen.insert(c);
    }
    EXPECT_EQ(seen.size(), 34);
    EXPECT_NE(TextoAleatorio(50), TextoAleatorio(50));
}
