#pragma once

#include <QLocale>
#include <clocale>
#include <string>

namespace corvel::test {

// Switches the process to a locale (C library and Qt default) for the scope; "" keeps the
// current one. Used to prove that number and date texts do not follow the user's locale.
class LocaleScope {
public:
    explicit LocaleScope(const char* name)
    {
        m_previousC = std::setlocale(LC_ALL, nullptr);
        m_previousQt = QLocale();
        if (name && *name) {
            std::setlocale(LC_ALL, name);
            QLocale::setDefault(QLocale(QString::fromLatin1(name).section(QLatin1Char('.'), 0, 0)));
        }
    }
    ~LocaleScope()
    {
        std::setlocale(LC_ALL, m_previousC.c_str());
        QLocale::setDefault(m_previousQt);
    }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    std::string m_previousC;
    QLocale m_previousQt;
};

// The locales every locale-sensitive test runs under: the default and a comma-decimal one.
inline const char* const kLocales[] = { "C", "es_CL.UTF-8" };

} // namespace corvel::test
