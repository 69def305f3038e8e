#include "shell/CambioClave.h"

#include "runtime/TextRoutines.h"
#include "shell/PasswordStore.h"

namespace corvel {

CambioClave::CambioClave(PasswordStore& store, Digest digest)
    : m_store(store)
    , m_digest(digest ? std::move(digest) : Digest(&CalcularMD5))
{
}

CambioClave::Respuesta CambioClave::Aceptar(qint64 idUsuario, const QString& claveActual,
    const QString& nuevaClave, const QString& repetirClave) const
{
    const QString actual = claveActual.trimmed();
    const QString nueva = nuevaClave.trimmed();
    if (nueva != repetirClave.trimmed())
        return { Resultado::NoCoincide,
            QStringLiteral("La nueva clave no coincide en los 2 campos de ingreso"), false };
    if (nueva.isEmpty())
        return { Resultado::EnBlanco, QStringLiteral("La nueva clave no puede estar en blanco"), false };

    const std::optional<QString> stored = m_store.storedDigest(idUsuario);
    if (!stored || m_digest(actual) != *stored)
        return { Resultado::ClaveIncorrecta, QStringLiteral("La clave actual es incorrecta"), true };

    const QString digest = m_digest(nueva);
    // Some engines count an update that leaves the value as it was as no change at all.
    if (m_store.updateDigest(idUsuario, digest) == 0 && digest != *stored)
        return { Resultado::NoGrabada, QStringLiteral("La clave no ha sido cambiada"), true };
    return { Resultado::Cambiada, QStringLiteral("Su clave ha sido cambiada exitosamente"), true };
}

} // namespace corvel
