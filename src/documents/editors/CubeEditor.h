#pragma once

#include "documents/editors/CubeEditorRow.h"
#include "documents/editors/DefinitionRow.h"
#include "platform/pivot/PivotLayout.h"

#include <QStringList>
#include <QVector>

namespace corvel {

// The cube editor's logic. Definition mode edits a cube's stored `Datos` over the fields its
// data set returns; live mode edits the arrangement of an open cube viewer's grid.
class CubeEditor {
public:
    explicit CubeEditor(DefinitionRow source = DefinitionRow::session());

    // The fixed lists, as shown (sorted).
    static const QStringList& locations();
    static const QStringList& totalTypes();

    // --- definition mode --------------------------------------------------------------------
    // Loads the cube row, its data set and data source, lists the fields (CargarCampos) and
    // applies the stored text. Raises CorvelError for a missing cube row or a statement that
    // cannot run. Id 0 loads nothing and cannot be saved.
    void setActualId(int id);
    int ActualId() const { return FActualId; }
    // Runs the data set's statement, prepared as the cube viewer prepares it, and lists one
    // row per result column with the defaults.
    void CargarCampos();
    // Applies a definition text to the rows (the empty text: everything visible and summed).
    // The older key=value form is read as the viewer reads it; what cannot be read is kept
    // in warnings() for the user.
    void setDatos(const QString& text);
    // The XML definition of the rows.
    QString Datos() const;
    // What the user should know before saving: an older or unreadable definition that the save
    // replaces, fields of the definition that the statement no longer returns.
    QStringList warnings() const { return m_warnings; }
    // Writes `Datos` to the cube row; raises CorvelError when the row is missing.
    void GrabarCubo();
    bool canSave() const { return m_live || FActualId != 0; }

    // --- live mode --------------------------------------------------------------------------
    void setCubo(const PivotLayout& layout);
    bool live() const { return m_live; }
    // The grid's arrangement with the rows applied, area included.
    PivotLayout AplicarAlCubo(PivotLayout layout) const;

    // The sample document (every grand total on, no summary kinds) written to a file; raises
    // CorvelError when it cannot be written.
    QString sampleDocument() const;
    void writeSample(const QString& file) const;

    QVector<CubeEditorRow> rows;
    bool rowGrandTotal = false;
    bool columnGrandTotal = false;

    QString connectionParameters() const { return FParametrosConexion; }
    QString sqlStatement() const { return FSentenciaSQL; }

private:
    void applyXml(const QString& text);
    void applyText(const QString& text);
    CubeEditorRow* rowForField(const QString& campo);

    DefinitionRow m_source;
    QString FParametrosConexion;
    QString FSentenciaSQL;
    int FActualId = 0;
    bool m_live = false;
    QStringList m_warnings;
};

} // namespace corvel
