#pragma once

#include "documents/editors/CubeEditor.h"
#include "documents/editors/EditorDialog.h"

#include <QPointer>

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace corvel {

class PivotGrid;

// "Configurar Cubo": per pivot field its visibility, area, totals, format and summary, and the
// two grand totals; for a stored cube (ActualId) or for the grid of an open cube viewer (Cubo).
class TFrmManCubo03 : public EditorDialog {
    Q_OBJECT
public:
    explicit TFrmManCubo03(DefinitionRow source = DefinitionRow::session(), QWidget* parent = nullptr);

    // Definition mode; raises CorvelError when the cube cannot be loaded.
    void setActualId(int id);
    // Live mode: "Aceptar" applies the rows to this grid.
    void setCubo(PivotGrid* grid);
    void setDatos(const QString& text);
    QString Datos();

    // "Aceptar": saves or applies. Asks first when the editor has something to tell about the
    // stored definition; false when the user declined.
    bool apply();
    // The hidden "Button3": the sample document into `file`.
    void writeSample(const QString& file);

    QTableWidget* grid() const { return m_grid; }
    QCheckBox* cxCheckBox1() const { return m_columns; }
    QCheckBox* cxCheckBox2() const { return m_rows; }
    QPushButton* Button1() const { return m_okButton; }
    QPushButton* Button3() const { return m_sampleButton; }
    CubeEditor& editor() { return m_editor; }

    // The file Button3 writes; none: a save dialog asks.
    std::function<QString()> chooseFile;

private:
    void showRows();
    void readRows();
    void confirm();

    CubeEditor m_editor;
    QPointer<PivotGrid> m_cube;
    QTableWidget* m_grid;
    QCheckBox* m_rows;
    QCheckBox* m_columns;
    QPushButton* m_okButton;
    QPushButton* m_sampleButton;
};

} // namespace corvel
