#pragma once

#include <QString>

namespace corvel {

// What a design command of the data-set viewer does for the listed table and the current
// row's Id: open one of the definition editors, or send the main window a text (the form
// designer), or nothing.
struct DefinitionCommand {
    enum class Command { Configurar, Parametros, FormularioParametros, EditarScript };
    enum class Editor { None, DataSource, Table, Statement, Cube, Script };

    Editor editor = Editor::None;
    QString tabla; // the definition table the editor works on
    int id = 0;
    // The statement and script editors of data sets and forms go straight to the external
    // editor and save, without their window.
    bool external = false;
    QString message; // sent to the main window instead of opening an editor

    // `idTabla` is the table the data set lists (3 data sources, 4 tables, 5 data sets,
    // 6 forms, 8 and 9 cubes, 24 charts); any other lists nothing these commands know.
    static DefinitionCommand resolve(Command command, int idTabla, int id);
};

} // namespace corvel
