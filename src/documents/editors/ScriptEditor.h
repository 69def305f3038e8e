#pragma once

#include "documents/editors/DefinitionRow.h"
#include "platform/script/editor/ScriptDeclaration.h"

#include <QList>
#include <QString>

namespace corvel {

// The script text (`Codigo_script`) of a data set, form or chart row, with the outline of its
// declarations. Saving writes no modification column.
class ScriptEditor {
public:
    explicit ScriptEditor(DefinitionRow source = DefinitionRow::session());

    QString Tabla() const { return FTabla; }
    void setTabla(const QString& tabla) { FTabla = tabla; }

    int ActualId() const { return FActualId; }
    void setActualId(int id); // loads the text and its outline

    QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }

    // The declarations of the last loaded or externally edited text; `outlineError` holds the
    // syntax error that left it empty.
    const QList<script::ScriptDeclaration>& outline() const { return m_outline; }
    QString outlineError() const { return m_outlineError; }

    // Raises CorvelError when the row does not exist (nothing is written).
    void Grabar();
    // Edits the text in the external editor through a temporary ".pas" file and rebuilds the
    // outline; on failure the text stays as it was and the error is raised.
    void Editar();

private:
    void rebuildOutline();

    DefinitionRow m_source;
    int FActualId = 0;
    QString FTabla;
    QString m_text;
    QList<script::ScriptDeclaration> m_outline;
    QString m_outlineError;
};

} // namespace corvel
