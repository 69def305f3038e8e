#pragma once

#include <QByteArray>
#include <QString>

namespace corvel {

// The workspace service's answer: an unsorted parameter line with the items "Sesion" and
// "ParametrosConexionMN" (URL-encoded: "+" a blank, "%" and two hexadecimal digits a byte).
// Missing items give empty texts; other items are ignored.
struct WorkspaceAnswer {
    QString sesion;
    QString connectionParameters;

    static WorkspaceAnswer read(const QByteArray& body);
    // "+" to a blank, then the %XX bytes; the bytes read as UTF-8 when they are valid UTF-8,
    // else in the Windows ANSI code page the service's older hosts write.
    static QString decodeUrl(const QByteArray& text);
    static QString ansiText(const QByteArray& bytes);
};

} // namespace corvel
