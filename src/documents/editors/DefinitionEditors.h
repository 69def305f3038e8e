#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace corvel {

// Opens a definition editor by its window's class name ("TFrmManOrigenDato02",
// "TFrmManTabla02", "TFrmManConjuntoDato02", "TFrmManCubo03", "TFrmManScript") on row `id`,
// modally over `parent`. Errors (a missing row, a failed external editor, a definition that
// cannot load) go to the caller.
class DefinitionEditors {
public:
    // `tabla`: the definition table, for the editors that serve several. `shown` false: the
    // statement and script editors go straight to the external editor and save; with none
    // configured their window shows instead, since the command could otherwise only fail.
    // `runner` runs the editor's window instead of a modal exec (tests answer it there).
    using Runner = std::function<void(QDialog&)>;
    static void open(const QString& editor, const QString& tabla, int id, bool shown, QWidget* parent,
        const Runner& runner = {});
};

} // namespace corvel
