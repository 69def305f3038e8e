#pragma once

#include <QString>
#include <exception>

namespace corvel {

// The user's text for an exception: a CorvelError's own message, otherwise what() read as
// UTF-8 (our texts are UTF-8 whatever the locale).
QString errorText(const std::exception& e);

// The standard error box's text, "Excepcion: <message>", the prefix written once.
QString exceptionText(const QString& message);
QString exceptionText(const std::exception& e);

} // namespace corvel
