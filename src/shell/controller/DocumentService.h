#pragma once

#include <QString>
#include <functional>

namespace corvel {

// What the main window's start, activation and close hand to its controller: the text callback,
// the ribbon state, the navigator fill and the open documents.
class DocumentService {
public:
    virtual ~DocumentService() = default;
    // The text callback of the login form and the documents.
    virtual void ProcesarMensaje(const QString& message) = 0;
    // The ribbon state for an object type (0: no document).
    virtual void ActualizarBotones(int type) = 0;
    virtual void CargarAccesoRapido() = 0;
    // The text of a navigator group or item by its name, from the latest translation pass; the
    // navigator is translated now and at every later fill.
    virtual void setNavigatorTranslation(std::function<QString(const QString& name)> text) { (void)text; }
    // At close, first: the open documents save what they keep.
    virtual void closeDocuments() = 0;
};

} // namespace corvel
