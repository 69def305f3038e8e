/*
 * Finds the largest decimal number that follows any of the given prefixes across all the names,
 * comparing prefixes case-insensitively.
 */
#include "documents/definitions/NumberedKeys.h"

namespace corvel {

int NumberedKeys::highest(const QStringList& names, const QStringList& prefixes)
{
    int top = 0;
    for (const QString& name : names) {
        for (const QString& prefix : prefixes) {
            // The name must be longer than the prefix, so the bare prefix is skipped.
            if (name.size() <= prefix.size() || !name.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            const QStringView digits = QStringView(name).mid(prefix.size());
            bool allDigits = true;
            // Only ASCII digits pass, so "X1a" adds nothing. A number too large for int fails
            // toInt and is also skipped.
            for (const QChar c : digits)
                allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            bool ok = false;
            const int n = allDigits ? digits.toInt(&ok) : 0;
            if (ok && n > top)
                top = n;
        }
    }
    return top;
}

} // namespace corvel
