#pragma once

#include "documents/editors/DefinitionRow.h"

#include <QString>

namespace corvel {

// The statement of a data set (`conjunto_dato`.`Sentencias`) or the `Datos` text of another
// definition table, loaded by Id and saved with the modification columns.
class StatementEditor {
public:
    explicit StatementEditor(DefinitionRow source = DefinitionRow::session());

    QString NombreTabla() const { return FNombreTabla; }
    void setNombreTabla(const QString& tabla) { FNombreTabla = tabla; }
    // "Sentencias" for "conjunto_dato", "Datos" for any other table.
    QString column() const;

    int ActualId() const { return FActualId; }
    void setActualId(int id); // loads the text

    QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }

    // Raises CorvelError when the row does not exist (nothing is written).
    void Grabar();
    // Edits the text in the external editor through a temporary ".sql" file; on failure the
    // text stays as it was and the error is raised.
    void Editar();

private:
    DefinitionRow m_source;
    int FActualId = 0;
    QString FNombreTabla = QStringLiteral("conjunto_dato");
    QString m_text;
};

} // namespace corvel
