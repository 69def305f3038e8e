#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace corvel {

// One plain-text mail. Addresses are bare ("ana@example.org"); a name goes beside the sender
// only. An invalid date is sent as the moment of sending.
struct MailMessage {
    QString fromAddress;
    QString fromName;
    QStringList to;
    QStringList cc;
    QStringList bcc; // envelope only, never in the headers
    QString subject;
    QString body;
    QString contentType = QStringLiteral("text/plain");
    QDateTime date;

    QStringList allRecipients() const { return to + cc + bcc; }
};

} // namespace corvel
