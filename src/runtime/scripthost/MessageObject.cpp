/*
 * Holds a mail message's parts as script sub-objects and converts them to and from the MailMessage
 * that the mail clients use.
 */
#include "runtime/scripthost/MessageObject.h"

namespace corvel {

MessageObject::MessageObject(const script::ScriptClass* cls, const script::ScriptClass* addressClass,
    const script::ScriptClass* listClass, const script::ScriptClass* stringsClass)
    : ScriptObject(cls)
    , from(new AddressObject(addressClass))
    , recipients(new AddressListObject(listClass, addressClass))
    , ccList(new AddressListObject(listClass, addressClass))
    , bccList(new AddressListObject(listClass, addressClass))
    , body(new script::StringListObject(stringsClass))
{
}

void MessageObject::clear()
{
    from->address.clear();
    from->name.clear();
    recipients->clear();
    ccList->clear();
    bccList->clear();
    body->items.clear();
    subject.clear();
    // clear sets ContentType back to "text/plain", the same value a new message has, rather than
    // to empty.
    contentType = QStringLiteral("text/plain");
    charset.clear();
}

MailMessage MessageObject::toMail() const
{
    MailMessage m;
    m.fromAddress = from->address;
    m.fromName = from->name;
    m.to = recipients->addresses();
    m.cc = ccList->addresses();
    m.bcc = bccList->addresses();
    m.subject = subject;
    // Lines are joined with "\n", and a final "\n" is added when there is a body. For example,
    // lines "a" and "b" give "a\nb\n", and an empty body gives "".
    m.body = body->items.join(QLatin1Char('\n'));
    if (!body->items.isEmpty())
        m.body += QLatin1Char('\n');
    m.contentType = contentType;
    return m;
}

void MessageObject::setMail(const MailMessage& mail)
{
    // Clearing first leaves Bcc and the charset empty, since the received mail does not set them;
    // To and Cc addresses become items with no name.
    clear();
    from->address = mail.fromAddress;
    from->name = mail.fromName;
    for (const QString& a : mail.to)
        recipients->add()->address = a;
    for (const QString& a : mail.cc)
        ccList->add()->address = a;
    subject = mail.subject;
    body->setText(mail.body);
    contentType = mail.contentType;
}

} // namespace corvel
