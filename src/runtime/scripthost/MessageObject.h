#pragma once

#include "platform/data/MailMessage.h"
#include "platform/script/api/StringListObject.h"
#include "runtime/scripthost/AddressListObject.h"

namespace corvel {

// A script TIdMessage: From, Recipients, CCList, BccList, Subject, Body (a TStrings),
// ContentType, Charset.
class MessageObject : public script::ScriptObject {
public:
    MessageObject(const script::ScriptClass* cls, const script::ScriptClass* addressClass,
        const script::ScriptClass* listClass, const script::ScriptClass* stringsClass);

    script::Ptr<AddressObject> from;
    script::Ptr<AddressListObject> recipients;
    script::Ptr<AddressListObject> ccList;
    script::Ptr<AddressListObject> bccList;
    script::Ptr<script::StringListObject> body;
    QString subject;
    QString contentType = QStringLiteral("text/plain");
    QString charset;

    void clear();
    MailMessage toMail() const;
    // Replaces the content by a received mail's.
    void setMail(const MailMessage& mail);
};

} // namespace corvel
