#pragma once

#include "documents/common/DocumentView.h"
#include "documents/form/FormController.h"

#include <memory>

namespace corvel {

class MemTable;

// TFrmMostrarFormulario as the main window drives it; ActualId() is 0 until the form loaded.
class FormViewer : public DocumentView {
public:
    DocumentKind documentKind() const override { return DocumentKind::Form; }
    // Before setActualId, in this order: callback, table, design flag.
    virtual void setCallBackPrincipal(MainCallback callback) = 0;
    virtual void setTabla(const QString& tabla) = 0;
    virtual void setDisenando(bool designing) = 0;
    virtual void setActualId(qint64 id) = 0; // loads and builds the form, may run its script
    virtual qint64 ActualId() const = 0;
    virtual QString NombreFormulario() const = 0;
    virtual void setEstadoDiseno(bool design) = 0; // after setActualId
    virtual bool EstadoDiseno() const = 0;
    virtual void Configurar() = 0; // layout customization in design
    virtual void CrearComponente() = 0; // the ribbon's "Agregar" in design: the field chooser
    virtual void ActualizarTodosLosConjuntosDeDatos() = 0;
    // The ribbon's "Grabar": saves the record, or the layout in design.
    virtual FormController::SaveResult Grabar() = 0;
    virtual void Imprimir() = 0;
    // The record table (FTablaRegistros) and the live record (ConjuntoDeDatos) the next form
    // copies values from; the record lives as long as the viewer holds it.
    virtual QString recordTableName() const = 0;
    virtual std::shared_ptr<MemTable> ConjuntoDeDatos() const = 0;
};

} // namespace corvel
