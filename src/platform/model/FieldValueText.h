#pragma once

#include "platform/data/FieldKind.h"

#include <QString>
#include <QVariant>

namespace corvel {

// Texts of field values as editors show and read them, whatever the process locale:
// dates "dd/MM/yyyy", times "HH:mm:ss", numbers with "." (or through a NumberMask).
class FieldValueText {
public:
    static QString dateFormat() { return QStringLiteral("dd/MM/yyyy"); }
    static QString timeFormat() { return QStringLiteral("HH:mm:ss"); }
    static QString dateTimeFormat() { return QStringLiteral("dd/MM/yyyy HH:mm:ss"); }

    // Empty for NULL. `mask` applies to numbers only (empty: the plain number).
    static QString display(const QVariant& value, FieldKind kind, const QString& mask = QString());
    // A number typed by the user: blanks around it are dropped, "." or "," is the decimal
    // separator (one of them, once), no grouping. Empty text gives a null QVariant; `ok` is
    // false for anything else that is not a number of the kind (integers take no decimals).
    static QVariant parseNumber(const QString& text, FieldKind kind, bool* ok);
};

} // namespace corvel
