#pragma once

#include <QString>

namespace corvel {

// The account running the program and its domain, read once at creation. On this system the
// user comes from the password database (falling back to $USER) and, there being no Windows
// domain, the domain is the host name: what a machine outside a domain reports.
class TADSI {
public:
    TADSI();

    QString CurrentUserName() const { return FCurrentUser; }
    QString CurrentDomain() const { return FCurrentDomain; }

    QString LoginUserName;
    QString LoginPassword;

    // No directory service to ask: never authenticates.
    bool Authenticate(const QString& domain, const QString& userName, const QString& group) const;

private:
    QString FCurrentUser;
    QString FCurrentDomain;
};

} // namespace corvel
