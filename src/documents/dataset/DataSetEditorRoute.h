#pragma once

#include <QString>
#include <QtGlobal>

namespace corvel {

// Where a design command of the data-set viewer leads for the listed table the data set shows:
// a definition editor on the current row, a message to the main window (the form designer), or
// nowhere.
struct DataSetEditorRoute {
    enum class Kind { None, Editor, Message };
    Kind kind = Kind::None;
    // Editor: the window's class ("TFrmManScript"); Message: empty.
    QString editor;
    // The table the editor edits or the message names ("conjunto_dato", "grafico"); empty for
    // editors that know their own.
    QString tabla;
    // False: the editor edits in the external editor and saves, without showing itself.
    bool shown = true;

    bool operator==(const DataSetEditorRoute&) const = default;

    // `command` is "Configurar", "Parametros", "FormularioParametros" or "EditarScript".
    static DataSetEditorRoute of(const QString& command, qint64 tableId);
    // The message of a Message route for the row `id`.
    QString message(qint64 id) const;
};

} // namespace corvel
