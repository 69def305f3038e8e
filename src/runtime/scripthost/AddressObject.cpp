/*
 * Converts between an address's separate name and address fields and its single "Name <address>"
 * text form.
 */
#include "runtime/scripthost/AddressObject.h"

namespace corvel {

QString AddressObject::text() const
{
    if (name.isEmpty())
        return address;
    return QStringLiteral("%1 <%2>").arg(name, address);
}

void AddressObject::setText(const QString& text)
{
    const QString t = text.trimmed();
    // The last "<" and the last ">" are used, so "A <b> <c@x>" gives the address "c@x" and the
    // name "A <b>".
    const qsizetype open = t.lastIndexOf(QLatin1Char('<'));
    const qsizetype close = t.lastIndexOf(QLatin1Char('>'));
    if (open >= 0 && close > open) {
        address = t.mid(open + 1, close - open - 1).trimmed();
        name = t.left(open).trimmed();
        if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
            name = name.mid(1, name.size() - 2);
    } else {
        address = t;
        name.clear();
    }
}

} // namespace corvel
