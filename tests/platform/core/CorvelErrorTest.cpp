/*
 * Checks that CorvelError keeps an accented message intact, both through message() and, byte for
 * byte against the narrow literal, through what().
 */
#include "platform/core/CorvelError.h"

#include <gtest/gtest.h>

using corvel::CorvelError;

TEST(CorvelError, CarriesTheMessageUnchangedIncludingAccents)
{
    try {
        throw CorvelError(QStringLiteral("Excepcion: contraseña inválida"));
    } catch (const CorvelError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Excepcion: contraseña inválida"));
        EXPECT_STREQ(e.what(), "Excepcion: contraseña inválida");
    }
}
