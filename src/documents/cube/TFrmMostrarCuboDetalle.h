#pragma once

#include <QDialog>

class QTableView;

namespace corvel {

class PivotDrillDownModel;

// "Detalle de Datos": the result rows behind one pivot cell, one column per pivot field (its
// caption; hidden when the field is), read-only, several cells selectable.
class TFrmMostrarCuboDetalle : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMostrarCuboDetalle(QWidget* parent = nullptr);

    // The model is owned by the window from here on.
    void CrearColumnasDetalle(PivotDrillDownModel* model);
    PivotDrillDownModel* model() const { return m_model; }
    QTableView* TableView() const { return m_table; }

private:
    QTableView* m_table;
    PivotDrillDownModel* m_model = nullptr;
};

} // namespace corvel
