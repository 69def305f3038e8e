#pragma once

#include "documents/dataset/Totalizadores.h"

#include <QDialog>

class QTableWidget;

namespace corvel {

// "Totalizadores": edits the footer and group totals of a grid as rows of place, kind,
// format and column caption. The caller applies rows() when the dialog is accepted.
class TFrmMostrarConjuntoDato02 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMostrarConjuntoDato02(QWidget* parent = nullptr);

    // Fills the column list with the grid's captions and one row per total.
    void setView(const GridState& state);
    QVector<TotalsRow> rows() const;

    void Agregar();
    void Eliminar();
    QTableWidget* grid() const { return m_table; }

private:
    void addRow(const TotalsRow& row);

    QTableWidget* m_table;
    GridState m_state;
    QStringList m_columns;
};

} // namespace corvel
