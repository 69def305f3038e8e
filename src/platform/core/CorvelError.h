#pragma once

#include <QString>
#include <stdexcept>

namespace corvel {

// The one exception type the program raises; the text is the system's own message,
// shown to the user as it stands.
class CorvelError : public std::runtime_error {
public:
    explicit CorvelError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

} // namespace corvel
