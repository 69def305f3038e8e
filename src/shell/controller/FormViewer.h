#pragma once

#include "documents/common/DocumentView.h"

#include <memory>

namespace corvel {

class MemTable;

// TFrmMostrarFormulario as the main window drives it; actualId() is 0 until the form loaded.
class FormViewer : public DocumentView {
public:
    DocumentKind documentKind() const override { return DocumentKind::Form; }
    // Before setActualId, in this order: callback, table, design flag.
    virtual void setCallBackPrincipal(MainCallback callback) = 0;
    virtual void setTabla(const QString& tabla) = 0;
    virtual void setDisenando(bool disenando) = 0;
    virtual void setActualId(qint64 id) = 0; // loads and builds the form, may run its script
    virtual qint64 actualId() const = 0;
    virtual QString nombreFormulario() const = 0;
    virtual void setEstadoDiseno(bool diseno) = 0; // after setActualId
    virtual bool estadoDiseno() const = 0;
    virtual void configurar() = 0; // layout customization in design
    virtual void crearComponente() = 0; // the ribbon's "Agregar" in design: the field chooser
    virtual void actualizarTodosLosConjuntosDeDatos() = 0;
    virtual void grabar() = 0; // the ribbon's "Grabar": saves the record, or the layout in design
    virtual void imprimir() = 0;
    // The record table (FTablaRegistros) and the live record (ConjuntoDeDatos) the next form
    // copies values from; the record lives as long as the viewer holds it.
    virtual QString tablaRegistros() const = 0;
    virtual std::shared_ptr<MemTable> conjuntoDeDatos() const = 0;
};

} // namespace corvel
