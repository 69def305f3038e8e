/*
 * Checks a password change in a fixed order: the two new texts must match, the new one must not be
 * blank, and the digest of the current one must equal the stored digest. Only then is the new
 * digest written. The first failing check decides the Answer. Mismatch and Blank keep the dialog
 * open; every other answer closes it.
 */
#include "shell/CambioClave.h"

#include "runtime/TextRoutines.h"
#include "shell/PasswordStore.h"

namespace corvel {

// An empty Digest falls back to CalcularMD5.
CambioClave::CambioClave(PasswordStore& store, Digest digest)
    : m_store(store)
    , m_digest(digest ? std::move(digest) : Digest(&CalcularMD5))
{
}

CambioClave::Answer CambioClave::Confirm(qint64 userId, const QString& currentPassword,
    const QString& newPassword, const QString& repeatedPassword) const
{
    const QString actual = currentPassword.trimmed();
    const QString replacement = newPassword.trimmed();
    if (replacement != repeatedPassword.trimmed())
        return { Result::Mismatch, QStringLiteral("La nueva clave no coincide en los 2 campos de ingreso"),
            false };
    if (replacement.isEmpty())
        return { Result::Blank, QStringLiteral("La nueva clave no puede estar en blanco"), false };

    const std::optional<QString> stored = m_store.storedDigest(userId);
    // A missing row and a wrong password give the same answer, and nothing is written.
    if (!stored || m_digest(actual) != *stored)
        return { Result::WrongPassword, QStringLiteral("La clave actual es incorrecta"), true };

    // Re-saving the same password changes no row but still ends as Changed, because the digest
    // equals the stored one.
    const QString digest = m_digest(replacement);
    // Some engines count an update that leaves the value as it was as no change at all.
    if (m_store.updateDigest(userId, digest) == 0 && digest != *stored)
        return { Result::NotSaved, QStringLiteral("La clave no ha sido cambiada"), true };
    return { Result::Changed, QStringLiteral("Su clave ha sido cambiada exitosamente"), true };
}

} // namespace corvel
