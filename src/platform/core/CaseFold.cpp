/*
 * Builds a hash key by case-folding each code point, treating a valid surrogate pair as one code
 * point.
 */
#include "platform/core/CaseFold.h"

namespace corvel {

QString caseFoldedKey(QStringView name)
{
    QString key;
    key.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // A lone surrogate, or a high surrogate at the end of the name, is folded as a single
        // unit.
        if (!c.isHighSurrogate() || i + 1 == name.size() || !name[i + 1].isLowSurrogate()) {
            key += c.toCaseFolded();
            continue;
        }
        // A pair is joined into one code point, folded, and written back. The extra ++i then skips
        // the low surrogate.
        const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, name[i + 1]));
        key += QString::fromUcs4(&folded, 1);
        ++i;
    }
    return key;
}

} // namespace corvel
