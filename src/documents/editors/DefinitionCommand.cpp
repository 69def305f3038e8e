/*
 * Turns a design command and the listed table's number into what should happen: an editor with its
 * definition table, and whether it goes straight to the external editor, or a text for the main
 * window. Only tables 5 and 24 have parameter definitions. Any combination not matched keeps the
 * defaults: editor None, empty table and message.
 */
#include "documents/editors/DefinitionCommand.h"

namespace corvel {

namespace {

QString designMessage(const QString& tabla, int id)
{
    // Asks the main window to open the named form in design mode, Disenando always 1; for example
    // tabla "formulario" and id 7 give
    // "accion=MostrarFormulario;Tabla=formulario;Id=7;Disenando=1".
    return QStringLiteral("accion=MostrarFormulario;Tabla=%1;Id=%2;Disenando=%3").arg(tabla).arg(id).arg(1);
}

} // namespace

DefinitionCommand DefinitionCommand::resolve(Command command, int idTabla, int id)
{
    DefinitionCommand r;
    r.id = id;
    // The table holding the parameter definition: 5 gives "conjunto_dato", 24 "grafico"; for any
    // other it stays empty, and the Parametros and FormularioParametros commands then do nothing.
    const QString parametros = idTabla == 5 ? QStringLiteral("conjunto_dato")
        : idTabla == 24                     ? QStringLiteral("grafico")
                                            : QString();
    switch (command) {
    case Command::Configurar:
        switch (idTabla) {
        case 3:
            r.editor = Editor::DataSource;
            r.tabla = QStringLiteral("origen_dato");
            break;
        case 4:
            r.editor = Editor::Table;
            r.tabla = QStringLiteral("tabla");
            break;
        case 5:
            r.editor = Editor::Statement;
            r.tabla = QStringLiteral("conjunto_dato");
            // Data-set statements are marked external; chart statements (24) keep their window.
            r.external = true;
            break;
        case 6:
            r.message = designMessage(QStringLiteral("formulario"), id);
            break;
        case 8:
        case 9:
            r.editor = Editor::Cube;
            r.tabla = QStringLiteral("cubo");
            break;
        case 24:
            r.editor = Editor::Statement;
            r.tabla = QStringLiteral("grafico");
            break;
        default:
            break;
        }
        break;
    case Command::Parametros:
        if (!parametros.isEmpty()) {
            r.editor = Editor::Table;
            r.tabla = parametros;
        }
        break;
    case Command::FormularioParametros:
        if (!parametros.isEmpty())
            r.message = designMessage(parametros, id);
        break;
    case Command::EditarScript:
        if (idTabla == 5 || idTabla == 6 || idTabla == 24) {
            r.editor = Editor::Script;
            r.tabla = idTabla == 5 ? QStringLiteral("conjunto_dato")
                : idTabla == 6     ? QStringLiteral("formulario")
                                   : QStringLiteral("grafico");
            // Scripts of data sets and forms are marked external, chart scripts are not.
            r.external = idTabla != 24;
        }
        break;
    }
    return r;
}

} // namespace corvel
