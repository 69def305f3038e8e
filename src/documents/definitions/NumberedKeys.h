#pragma once

#include <QString>
#include <QStringList>

namespace corvel {

// Numbered keys ("TipoComponente3", "Numero12"): readers bound their "Items" count by the
// highest number the text really holds, so a damaged count can neither make millions of empty
// entries nor cut off an entry numbered past the number of keys.
class NumberedKeys {
public:
    // The highest n for which a name in `names` is one of `prefixes` followed by the decimal n
    // (letter case ignored); 0 when none is.
    static int highest(const QStringList& names, const QStringList& prefixes);
};

} // namespace corvel
