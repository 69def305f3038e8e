#pragma once

#include "documents/cube/TFrmMostrarCubo.h"
#include "documents/editors/TFrmManCubo03.h"
#include "shell/controller/CubeViewer.h"

namespace corvel {

// The cube viewer as the main window's logic drives it; the widget itself goes into the tab
// page (dynamic_cast<QWidget*> of the DocumentView).
class CubeViewerAdapter : public TFrmMostrarCubo, public CubeViewer {
    Q_OBJECT
public:
    explicit CubeViewerAdapter(QWidget* parent = nullptr)
        : TFrmMostrarCubo(parent)
    {
        configurador = [this](PivotGrid& grid) {
            TFrmManCubo03 editor(DefinitionRow(QString(), QString()), this);
            editor.setCubo(&grid);
            editor.exec();
        };
    }

    void setEjecutaCallBack(MainCallback callback) override
    {
        TFrmMostrarCubo::setEjecutaCallBack(std::move(callback));
    }
    void setActualId(qint64 id) override { TFrmMostrarCubo::setActualId(id); }
    // 0 until the cube's row was found, as the window expects of a loaded document.
    qint64 actualId() const override { return loaded() ? ActualId() : 0; }
    QString nombre() const override { return Nombre(); }
    void setGraficoVisible(bool visible) override { TFrmMostrarCubo::setGraficoVisible(visible); }
    bool graficoVisible() const override { return GraficoVisible(); }
    void actualizar() override { Actualizar(); }
    void configurar() override { Configurar(); }
    void cerrando() override { cerrar(); }
};

} // namespace corvel
