#pragma once

#include <QString>
#include <functional>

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
    static void open(const QString& editor, const QString& tabla, int id, bool shown, QWidget* parent);

    // The table-definition editor: (table, Id, parent). Unset, the command says it is not
    // available in this build.
    static std::function<void(const QString&, int, QWidget*)>& tableEditor();
};

} // namespace corvel
