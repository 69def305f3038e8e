#pragma once

#include "platform/text/ValueLocale.h"

#include <QLocale>

namespace corvel::test {

// Values are shown and read as a user of `locale` does while it lives.
class UserLocale {
public:
    explicit UserLocale(const QLocale& locale)
        : m_previous(ValueLocale::user())
    {
        ValueLocale::setUser(locale);
    }
    ~UserLocale() { ValueLocale::setUser(m_previous); }
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

private:
    ValueLocale m_previous;
};

// The users every path that shows a value is checked for.
inline QLocale chile()
{
    return QLocale(QLocale::Spanish, QLocale::Chile);
}

} // namespace corvel::test
