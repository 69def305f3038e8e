#pragma once

// The rules of the password-change dialog, without the dialog.
//
// Every text is trimmed before it is compared or hashed, as the login trims what it posts and
// hashes: a password typed with blanks around it would otherwise be stored in a form that no
// login can ever match.

#include <QString>
#include <functional>

namespace corvel {

class PasswordStore;

class CambioClave {
public:
    enum class Result {
        Mismatch, // the two new texts differ: the dialog stays open, focus to the new password
        Blank, // the new password is empty: the dialog stays open, focus to the new password
        WrongPassword, // no row, or the current password does not match: nothing written
        Changed,
        NotSaved, // the update changed no row although the digest differs
    };

    struct Answer {
        Result result;
        QString message;
        bool closeDocument; // the dialog closes with OK
    };

    using Digest = std::function<QString(const QString&)>;

    // `digest` turns a password into its stored form (by default the login's, CalcularMD5).
    explicit CambioClave(PasswordStore& store, Digest digest = {});

    Answer Confirm(qint64 userId, const QString& currentPassword, const QString& newPassword,
        const QString& repeatedPassword) const;

private:
    PasswordStore& m_store; // not owned
    Digest m_digest;
};

} // namespace corvel
