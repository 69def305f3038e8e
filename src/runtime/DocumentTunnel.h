#pragma once

#include <QString>
#include <functional>

namespace corvel {

// The customer's document archive, reached through its tunnel service: a document is asked
// for by name, saved to a temporary file and opened with the desktop's program for it.
class DocumentTunnel {
public:
    enum class Result {
        Opened, // saved and handed to the desktop
        NotFound, // the archive answered nothing
        CouldNotOpen, // saved, but the desktop could not open it
        Error, // no document: transport failure, error answer, not a PDF, not configured
    };

    // The tunnel's address: the configured host ("services/document_tunnel" in corvel.ini) and
    // the fixed path; empty when no host is configured.
    static QString URL();

    // Posts accion=4, ruta=adjuntos, nombre_archivo=<a+b trimmed>.pdf to the tunnel (through
    // the session's proxy when it is on). Only a successful answer that is a PDF is saved and
    // opened (ShellService). Every outcome but Opened is told through `showMessage`, which
    // may be empty; nothing raises.
    static Result ShowDocument(
        const QString& a, const QString& b, const std::function<void(const QString&)>& showMessage);
};

} // namespace corvel
