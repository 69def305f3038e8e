#pragma once

// The URL encoding of HTML forms over the 8-bit text of the Windows-1252 code page: a blank is
// "+", letters, digits and the marks "*-._@" stand for themselves, every other byte is "%" and
// two lowercase hexadecimal digits.

#include <QString>

namespace corvel {

class FormUrlCodec {
public:
    // Characters outside the code page are written as "?" (see Windows1252::canEncode).
    static QString encode(const QString& text);
    // "+" is a blank and "%hh" a byte (either letter case); runs of bytes are read in the code
    // page. A "%" not followed by two hexadecimal digits raises CorvelError. Characters that
    // were not encoded are kept as they are.
    static QString decode(const QString& text);
};

} // namespace corvel
