#pragma once

#include "documents/common/DocumentView.h"

namespace corvel {

// TFrmMostrarCubo as the main window drives it; ActualId() is 0 until the definition loaded.
class CubeViewer : public DocumentView {
public:
    DocumentKind documentKind() const override { return DocumentKind::Cube; }
    virtual void setEjecutaCallBack(MainCallback callback) = 0; // before setActualId
    virtual void setActualId(qint64 id) = 0;
    virtual qint64 ActualId() const = 0;
    virtual QString Nombre() const = 0;
    virtual void setGraficoVisible(bool visible) = 0; // after setActualId
    virtual bool GraficoVisible() const { return true; }
    virtual void Actualizar() { } // runs the statement again
    virtual void Configurar() { } // the cube editor on the open grid
};

} // namespace corvel
