#pragma once

#include "runtime/scripthost/AddressObject.h"

#include <QList>
#include <QStringList>

namespace corvel {

// A list of mail addresses (TIdEMailAddressList): EMailAddresses as one text separated by
// "," or ";", Add, Count, Items[i].
class AddressListObject : public script::ScriptObject {
public:
    AddressListObject(const script::ScriptClass* cls, const script::ScriptClass* itemClass)
        : ScriptObject(cls)
        , m_itemClass(itemClass)
    {
    }

    script::Ptr<AddressObject> add();
    int count() const { return int(m_items.size()); }
    script::Ptr<AddressObject> item(int index) const; // raises CorvelError outside the list
    void clear() { m_items.clear(); }

    QString eMailAddresses() const;
    void setEMailAddresses(const QString& text);
    // The bare addresses, blanks left out.
    QStringList addresses() const;

private:
    const script::ScriptClass* m_itemClass; // not owned: the engine keeps its classes
    QList<script::Ptr<AddressObject>> m_items;
};

} // namespace corvel
