#include "shell/CambioClave.h"

#include "runtime/TextRoutines.h"
#include "shell/PasswordStore.h"

namespace corvel {

CambioClave::CambioClave(PasswordStore& store, Digest digest)
    : m_store(store)
    , m_digest(digest ? std::move(digest) : Digest(&CalcularMD5))
{
}

CambioClave::Respuesta CambioClave::Aceptar(qint64 userId, const QString& currentPassword,
    const QString& newPassword, const QString& repeatedPassword) const
{
    const QString actual = currentPassword.trimmed();
    const QString nueva = newPassword.trimmed();
    if (nueva != repeatedPassword.trimmed())
        return { Result::NoCoincide, QStringLiteral("La nueva clave no coincide en los 2 campos de ingreso"),
            false };
    if (nueva.isEmpty())
        return { Result::EnBlanco, QStringLiteral("La nueva clave no puede estar en blanco"), false };

    const std::optional<QString> stored = m_store.storedDigest(userId);
    if (!stored || m_digest(actual) != *stored)
        return { Result::WrongPassword, QStringLiteral("La clave actual es incorrecta"), true };

    const QString digest = m_digest(nueva);
    // Some engines count an update that leaves the value as it was as no change at all.
    if (m_store.updateDigest(userId, digest) == 0 && digest != *stored)
        return { Result::NoGrabada, QStringLiteral("La clave no ha sido cambiada"), true };
    return { Result::Cambiada, QStringLiteral("Su clave ha sido cambiada exitosamente"), true };
}

} // namespace corvel
