#include "platform/core/ErrorText.h"

#include "platform/core/CorvelError.h"

namespace corvel {

QString errorText(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const CorvelError*>(&e))
        return error->message();
    return QString::fromUtf8(e.what());
}

QString exceptionText(const QString& message)
{
    // A text that already is the box's own (a back end's MensajeError) is not said twice.
    static const QString prefix = QStringLiteral("Excepcion: ");
    return message.startsWith(prefix) ? message : prefix + message;
}

QString exceptionText(const std::exception& e)
{
    return exceptionText(errorText(e));
}

} // namespace corvel
