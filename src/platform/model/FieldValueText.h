#pragma once

#include "platform/data/FieldKind.h"
#include "platform/text/ValueLocale.h"

#include <QString>
#include <QVariant>

namespace corvel {

// Texts of field values as editors show and read them, in the user's locale
// (ValueLocale::user()): its date form, its separators (or through a NumberMask).
class FieldValueText {
public:
    static QString dateFormat() { return ValueLocale::user().dateFormat(); }
    static QString timeFormat() { return ValueLocale::user().timeFormat(); }
    static QString dateTimeFormat() { return ValueLocale::user().dateTimeFormat(); }

    // Empty for NULL. `mask` applies to numbers only (empty: the plain number).
    static QString display(const QVariant& value, FieldKind kind, const QString& mask = QString());
    // A number typed by the user: blanks around it are dropped, "." or "," is the decimal
    // separator (one of them, once); with the user's decimal separator, the user's group
    // separator may stand in the digits before it ("1.234,5" in Chile). Empty text gives a
    // null QVariant; `ok` is false for anything else that is not a number of the kind
    // (integers take no decimals).
    static QVariant parseNumber(const QString& text, FieldKind kind, bool* ok);
};

} // namespace corvel
