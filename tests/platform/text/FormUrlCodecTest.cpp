/*
 * Tests form URL encoding over Windows-1252 bytes. Characters become their code page bytes,
 * reserved ones become lowercase %xx escapes, and a space becomes '+'. Decoding reverses this, and
 * a malformed escape raises CorvelError. The last test round-trips all 256 bytes through the code
 * page.
 */
#include "platform/text/FormUrlCodec.h"
#include "platform/core/CorvelError.h"
#include "platform/text/Windows1252.h"

#include <gtest/gtest.h>

using namespace corvel;

namespace {

TEST(FormUrlCodec, EncodesBytesOfTheCodePage)
{
    struct Case {
        const char* plain; // UTF-8
        const char* encoded;
    };
    const Case cases[] = {
        { "", "" },
        { "NombreTabla=Clientes", "NombreTabla%3dClientes" },
        { "a b", "a+b" },
        { "Año;Número=1", "A%f1o%3bN%famero%3d1" },
        { "€ y ‰", "%80+y+%89" },
        { "*-._@", "*-._@" },
        { "+%&/\\", "%2b%25%26%2f%5c" },
    };
    for (const Case& c : cases) {
        const QString plain = QString::fromUtf8(c.plain);
        // Each case is checked in both directions, so encode and decode must invert each other on
        // these texts.
        EXPECT_EQ(FormUrlCodec::encode(plain), QLatin1String(c.encoded)) << c.plain;
        EXPECT_EQ(FormUrlCodec::decode(QLatin1String(c.encoded)), plain) << c.encoded;
    }
}

TEST(FormUrlCodec, DecodesEitherLetterCaseAndKeepsUnencodedCharacters)
{
    EXPECT_EQ(FormUrlCodec::decode(QStringLiteral("%F1%f1")), QString::fromUtf8("ññ"));
    EXPECT_EQ(FormUrlCodec::decode(QString::fromUtf8("ñ+%41")), QString::fromUtf8("ñ A"));
}

TEST(FormUrlCodec, MalformedEscapeRaises)
{
    // A '%' needs two hex digits after it. Truncated or non-hex escapes throw rather than being
    // kept as text.
    for (const char* bad : { "%", "abc%4", "%zz", "%4g", "x%+1" })
        EXPECT_THROW(FormUrlCodec::decode(QLatin1String(bad)), CorvelError) << bad;
}

TEST(Windows1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = Windows1252::toUnicode(all);
    EXPECT_EQ(Windows1252::fromUnicode(text), all);
    EXPECT_TRUE(Windows1252::canEncode(text));
    EXPECT_FALSE(Windows1252::canEncode(QString::fromUtf8("Ωmega")));
    // A character outside the code page is written as '?'.
    EXPECT_EQ(Windows1252::fromUnicode(QString::fromUtf8("Ωx")), QByteArray("?x"));
}

} // namespace
