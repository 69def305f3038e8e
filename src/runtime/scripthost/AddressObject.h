#pragma once

#include "platform/script/api/ScriptObject.h"

#include <QString>

namespace corvel {

// A mail address of the mail classes (TIdEmailAddressItem): Address, Name, and Text as
// "Name <address>".
class AddressObject : public script::ScriptObject {
public:
    using ScriptObject::ScriptObject;

    QString address;
    QString name;

    QString text() const;
    // Reads "address", "<address>" or "Name <address>" (the name may be quoted).
    void setText(const QString& text);
};

} // namespace corvel
