#include "platform/core/ErrorText.h"
#include "platform/core/CorvelError.h"

#include <clocale>
#include <gtest/gtest.h>

using namespace corvel;

TEST(ErrorText, OwnMessageOrWhatAsUtf8)
{
    EXPECT_EQ(
        errorText(CorvelError(QStringLiteral("contraseña inválida"))), QStringLiteral("contraseña inválida"));
    // Under the C locale a local 8-bit reading would garble the accents.
    const char* before = std::setlocale(LC_ALL, nullptr);
    const std::string saved = before ? before : "C";
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(errorText(std::runtime_error("conexión rechazada")), QStringLiteral("conexión rechazada"));
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(ErrorText, StandardBoxText)
{
    EXPECT_EQ(
        exceptionText(CorvelError(QStringLiteral("sin datos"))), QStringLiteral("Excepcion: sin datos"));
    EXPECT_EQ(exceptionText(std::runtime_error("año")), QStringLiteral("Excepcion: año"));
}

TEST(ErrorText, TheBoxSaysExcepcionOnce)
{
    // A back end's MensajeError already has the box's form; raised again it is shown as it is.
    const QString message = QStringLiteral("Excepcion: Respuesta vacia en http://127.0.0.1:9/q");
    EXPECT_EQ(exceptionText(CorvelError(message)), message);
    EXPECT_EQ(
        exceptionText(exceptionText(QStringLiteral("sin datos"))), QStringLiteral("Excepcion: sin datos"));
}
