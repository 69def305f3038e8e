#pragma once

#include "documents/cube/CubeController.h"
#include "documents/cube/CubeView.h"
#include "documents/cube/CubeViewer.h"

#include <QWidget>
#include <functional>
#include <memory>

class QDateEdit;
class QFrame;
class QSplitter;

namespace corvel {

class ExportFileChooser;
class PivotChart;
class PivotGrid;

// The cube viewer: a pivot grid over the cube's data set, with its chart under a splitter and
// the customer date panel above. Its logic is CubeController; this window draws and passes the
// user's actions on. Every entry point the user reaches shows its failures as "Excepcion: %s".
class TFrmMostrarCubo : public QWidget, public CubeView, public CubeViewer {
    Q_OBJECT
public:
    // `layouts` null: the user's layouts in configuracion_usuario of data source 2.
    explicit TFrmMostrarCubo(QWidget* parent = nullptr, std::unique_ptr<UserLayoutStore> layouts = nullptr);
    ~TFrmMostrarCubo() override;

    CubeController& controller() { return *m_controller; }
    PivotGrid* cxDBPivotGrid1() const { return m_grid; }
    PivotChart* ChartView() const { return m_chart; }
    QSplitter* cxSplitter1() const { return m_splitter; }
    QFrame* Panel1() const { return m_panel; }
    QDateEdit* cxDateEdit1() const { return m_from; }
    QDateEdit* cxDateEdit2() const { return m_to; }

    void setEjecutaCallBack(MainCallback callback) override;
    void setActualId(qint64 id) override;
    // 0 until the cube's row was found.
    qint64 ActualId() const override { return loaded() ? m_controller->ActualId() : 0; }
    bool loaded() const { return m_controller->loaded(); }
    QString Nombre() const override { return m_controller->Nombre(); }
    void setDatos(const QString& text) { m_controller->setDatos(text); }
    bool GraficoVisible() const override { return FGraficoVisible; }
    void setGraficoVisible(bool visible) override;
    static QString Funcionalidades() { return CubeController::Funcionalidades(); }

    void Actualizar() override;
    void Pivotear();
    void Exportar();
    void ExportarArchivo();
    // The live cube editor opens here once it exists; until then nothing happens.
    void Configurar() override;
    // Opens the cube editor on the grid; the shell sets it.
    std::function<void(PivotGrid&)> configurator;
    // The tab is closing: the user's layout is saved.
    void closing() override;
    // A double click on the grid: the rows behind a data cell, in "Detalle de Datos".
    void MostrarDetalle(int row, int column);

    // Tests and the shell: how files and messages are asked and shown.
    void setExportFileChooser(ExportFileChooser* chooser) { m_chooser = chooser; }
    std::function<void(const QString&)> messageSink;

    // CubeView
    PivotLayout pivotLayout() const override;
    void setPivotLayout(const PivotLayout& layout) override;
    void detach() override;
    void display(const MemTable* rows, const PivotLayout& layout) override;
    CubeChartSettings chartSettings() const override;
    void setDiagram(const QString& name) override;
    void showDatePanel(const QDate& from, const QDate& to) override;
    std::pair<QDate, QDate> panelDates() const override;
    void showMessage(const QString& text) override;

    int FAltoGrilla = 0;

private:
    void guarded(const std::function<void()>& action);

    PivotGrid* m_grid;
    PivotChart* m_chart;
    QSplitter* m_splitter;
    QFrame* m_panel;
    QDateEdit* m_from;
    QDateEdit* m_to;
    bool FGraficoVisible = false;
    ExportFileChooser* m_chooser = nullptr; // not owned
    std::unique_ptr<ExportFileChooser> m_dialogChooser;
    std::unique_ptr<UserLayoutStore> m_layouts;
    std::unique_ptr<CubeController> m_controller;
};

} // namespace corvel
