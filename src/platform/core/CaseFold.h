#pragma once

#include <QString>

namespace corvel {

// A name with every code point case-folded, as QString::compare folds them ignoring case: two
// names that compare equal that way share one key, so a hash finds what a list compared one by
// one would.
QString caseFoldedKey(QStringView name);

} // namespace corvel
