/*
 * Keeps at most one Qt translator installed, held in a function-local static, and swaps it when
 * the language changes.
 */
#include "shell/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace corvel {

namespace {

std::unique_ptr<QTranslator>& installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

QString QtTranslations::localeName(const QString& language)
{
    if (language == QStringLiteral("Español"))
        return QStringLiteral("es");
    if (language == QStringLiteral("Português"))
        return QStringLiteral("pt_BR");
    return QString();
}

bool QtTranslations::follow(const QString& language)
{
    std::unique_ptr<QTranslator>& current = installed();
    const QString locale = localeName(language);
    // Returns early when the installed translator already reports the wanted locale.
    if (current && current->language() == locale)
        return true;
    // The old translator is removed before it is freed, so the application never holds a dangling
    // one; if the new catalog then fails to load, no translator remains installed.
    if (current) {
        QCoreApplication::removeTranslator(current.get());
        current.reset();
    }
    if (locale.isEmpty())
        return true;
    auto translator = std::make_unique<QTranslator>();
    // "qt_<locale>" gathers the catalogs of every Qt module.
    if (!translator->load(QStringLiteral("qt_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    current = std::move(translator);
    return true;
}

} // namespace corvel
