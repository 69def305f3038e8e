#pragma once

#include "platform/data/MailMessage.h"

#include <QByteArray>

namespace corvel {

// Reads a stored mail (headers, blank line, body) into a MailMessage: encoded words in the
// headers, base64 and quoted-printable bodies, UTF-8 and Latin-1 texts; of a multipart mail,
// the first text part. Anything it cannot read is kept as it stands.
class MailText {
public:
    static MailMessage parse(const QByteArray& wire);
    // "=?charset?B|Q?...?=" words decoded; other text as it stands.
    static QString decodeWords(const QByteArray& header);
};

} // namespace corvel
