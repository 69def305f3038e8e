#pragma once

// The Western European ANSI code page of the clients that share our stored texts. Bytes the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control character of
// the same number, as the system's own conversion does.

#include <QByteArray>
#include <QString>

namespace corvel {

class Windows1252 {
public:
    static QString toUnicode(const QByteArray& bytes);
    // Characters the code page cannot hold become "?".
    static QByteArray fromUnicode(const QString& text);
    // True when every character of `text` has a byte in the code page.
    static bool canEncode(const QString& text);
};

} // namespace corvel
