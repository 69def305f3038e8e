/*
 * Keeps registry-style text values in an INI settings file. The root selects user or system scope.
 * The backslash key path and the value name become one lower-cased, slash-separated settings key.
 */
#include "runtime/RegistryAccess.h"

#include "platform/core/CorvelError.h"

#include <QSettings>
#include <QStringList>

namespace corvel {

namespace {

QString settingsKey(const QString& keyPath, const QString& valueName)
{
    QStringList parts;
    // Empty segments are skipped and every part is lower-cased: "Soft\\Ver\\" with value "X"
    // becomes "soft/ver/x", the same key as "soft\ver" with "x".
    for (const QString& part : keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        parts << part.toLower();
    parts << valueName.toLower();
    return parts.join(QLatin1Char('/'));
}

QSettings::Scope scopeOf(RegistryRoot root)
{
    return root == RegistryRoot::LocalMachine ? QSettings::SystemScope : QSettings::UserScope;
}

} // namespace

QString LeerRegistro(RegistryRoot root, const QString& keyPath, const QString& valueName)
{
    QSettings settings(
        QSettings::IniFormat, scopeOf(root), QStringLiteral("Corvel"), QStringLiteral("registro"));
    // A settings file that cannot be read gives empty text, the same as a missing value.
    if (settings.status() != QSettings::NoError)
        return QString();
    const QVariant value = settings.value(settingsKey(keyPath, valueName));
    return value.isValid() ? value.toString() : QString();
}

void EscribirRegistro(
    RegistryRoot root, const QString& keyPath, const QString& valueName, const QString& text)
{
    QSettings settings(
        QSettings::IniFormat, scopeOf(root), QStringLiteral("Corvel"), QStringLiteral("registro"));
    settings.setValue(settingsKey(keyPath, valueName), text);
    // sync stores the value now, so status and isWritable describe this write before the function
    // returns.
    settings.sync();
    if (settings.status() != QSettings::NoError || !settings.isWritable())
        throw CorvelError(QStringLiteral("No se pudo grabar el valor %1 de %2 en %3")
                              .arg(valueName, keyPath, settings.fileName()));
}

} // namespace corvel
