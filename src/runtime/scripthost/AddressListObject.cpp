/*
 * Keeps an ordered list of address objects, each made with the list's item class. The combined
 * text setter clears the list and parses each "," or ";" part through AddressObject::setText, and
 * the getter joins each item's text with ", ".
 */
#include "runtime/scripthost/AddressListObject.h"

#include "platform/core/CorvelError.h"

#include <QRegularExpression>

namespace corvel {

script::Ptr<AddressObject> AddressListObject::add()
{
    script::Ptr<AddressObject> item(new AddressObject(m_itemClass));
    m_items.append(item);
    return item;
}

script::Ptr<AddressObject> AddressListObject::item(int index) const
{
    // Valid indexes run from 0 to count()-1, so an empty list rejects every index.
    if (index < 0 || index >= m_items.size())
        throw CorvelError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_items.at(index);
}

QString AddressListObject::eMailAddresses() const
{
    QStringList out;
    for (const auto& item : m_items)
        out << item->text();
    return out.join(QStringLiteral(", "));
}

void AddressListObject::setEMailAddresses(const QString& text)
{
    m_items.clear();
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (const QString& part : text.split(separators, Qt::SkipEmptyParts)) {
        // Parts made only of spaces, as in "a@x, ,b@x", are skipped so that no blank item is
        // added.
        if (part.trimmed().isEmpty())
            continue;
        add()->setText(part);
    }
}

QStringList AddressListObject::addresses() const
{
    QStringList out;
    for (const auto& item : m_items)
        if (!item->address.trimmed().isEmpty())
            out << item->address.trimmed();
    return out;
}

} // namespace corvel
