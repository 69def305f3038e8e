#pragma once

#include "documents/editors/DefinitionRow.h"
#include "documents/editors/TableEditorAssignment.h"
#include "documents/editors/TableEditorField.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corvel {

// The logic of the table-definition editor "Tabla" (`TFrmManTabla02`): one table definition
// document of a definition row (`tabla`.`Datos`, or `Parametros` of `conjunto_dato` and
// `grafico`) as a field grid, two descriptive expressions and the assignment grid. It reads
// and writes where definitions live (DefinitionRow). A class used from one thread.
class TableDefinitionEditor {
public:
    // Reads the registered tables' fields for the assignment grid.
    explicit TableDefinitionEditor(DefinitionRow source = DefinitionRow::session());

    // "tabla" edits `Datos` and shows the key column; anything else edits `Parametros`.
    void setTabla(const QString& tabla);
    QString Tabla() const { return FTabla; }
    QString DetailField() const { return FCampoDetalle; }
    const DefinitionRow& source() const { return m_source; }
    bool keyVisible() const { return FTabla == QLatin1String("tabla"); }
    // Loads the definition of row `id` (0 or a missing row: an empty definition).
    void setActualId(int id);
    int ActualId() const { return FActualId; }
    QString NombreTabla() const { return FNombreTabla; }
    int ConnectionId() const { return FIdConexion; }
    bool InXmlMode() const { return FEnModoXML; }

    // Reads a document (or an older parameter list, or nothing) into the grids.
    void CargarDefinicion(const QString& text);
    // The document of the grids.
    QString ObtenerDefinicion() const;
    // Writes the document into the row; raises CorvelError when the row is missing, so the
    // editor stays open with its work.
    void Grabar() const;

    QList<TableEditorField>& fields() { return m_fields; }
    const QList<TableEditorField>& fields() const { return m_fields; }
    QList<TableEditorAssignment>& assignments() { return m_assignments; }
    const QList<TableEditorAssignment>& assignments() const { return m_assignments; }
    QString Edit1; // EXPRESION_DESCRIPTIVA
    QString Edit2; // EXPRESION_DESCRIPTIVA_LARGA

    // "Agregar": a text field of 30 characters at the end; returns its row.
    int Agregar();
    // "Eliminar": the row, when there is one.
    void Eliminar(int row);
    // The destination choices: the empty text, then the field names, sorted.
    QStringList TargetFields() const;
    // The popup menu of the reference cell: kind 0, 1 or 2 and its word; the detail stays.
    void setReferenceType(int row, int type);
    // Whether the reference dialog should answer an empty detail in the document's form.
    bool detailInXml() const { return FEnModoXML; }

    // "Sincronizar": appends the columns of the physical table the grid lacks (names compared
    // ignoring case); returns how many. Only a registered table has one; raises otherwise.
    int SincronizarCampos();

private:
    void CargarCamposOrigen();

    DefinitionRow m_source;
    QString FTabla;
    bool FEnModoXML = false;
    QString FCampoDetalle = QStringLiteral("Detalle");
    int FActualId = 0;
    QString FNombreTabla;
    int FIdConexion = 0;
    QList<TableEditorField> m_fields;
    QList<TableEditorAssignment> m_assignments;
};

} // namespace corvel
