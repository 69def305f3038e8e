// TFrmMostrarConjuntoDato: the commands that open the table-definition editor on a row.
#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "documents/editors/TFrmManTabla02.h"

namespace corvel {

// Maps the data set's IdTabla to the table whose parameters are edited: 5 gives conjunto_dato, 24
// gives grafico, and any other Id an empty name, which Parametros treats as nothing to open.
QString TFrmMostrarConjuntoDato::tablaDeParametros(int idTabla)
{
    if (idTabla == 5)
        return QStringLiteral("conjunto_dato");
    if (idTabla == 24)
        return QStringLiteral("grafico");
    return QString();
}

bool TFrmMostrarConjuntoDato::ConfigurarTabla()
{
    // Only a listing of table 4 is configured here; false tells the caller no editor opened.
    if (m_controlador->definicion().IdTabla != 4)
        return false;
    return editarDefinicion(QStringLiteral("tabla"));
}

bool TFrmMostrarConjuntoDato::Parametros()
{
    const QString tabla = tablaDeParametros(m_controlador->definicion().IdTabla);
    return !tabla.isEmpty() && editarDefinicion(tabla);
}

bool TFrmMostrarConjuntoDato::editarDefinicion(const QString& tabla)
{
    const qint64 id = m_controlador->IdActual();
    // IdActual gives 0 without a selected row, so there is nothing to edit.
    if (id == 0)
        return false;
    TFrmManTabla02 editor(DefinitionRow::session(), this);
    editor.setTabla(tabla);
    editor.setActualId(int(id));
    // When m_ejecutarEditor is set, it runs the editor instead of the modal exec.
    if (m_ejecutarEditor)
        m_ejecutarEditor(editor);
    else
        editor.exec();
    return true;
}

} // namespace corvel
