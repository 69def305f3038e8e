#pragma once

#include "documents/common/DocumentView.h"

namespace corvel {

// TFrmMostrarCubo as the main window drives it; actualId() is 0 until the definition loaded.
class CubeViewer : public DocumentView {
public:
    DocumentKind documentKind() const override { return DocumentKind::Cube; }
    virtual void setEjecutaCallBack(MainCallback callback) = 0; // before setActualId
    virtual void setActualId(qint64 id) = 0;
    virtual qint64 actualId() const = 0;
    virtual QString nombre() const = 0;
    virtual void setGraficoVisible(bool visible) = 0; // after setActualId
    virtual bool graficoVisible() const { return true; }
    virtual void actualizar() { } // runs the statement again
    virtual void configurar() { } // the cube editor on the open grid
};

} // namespace corvel
