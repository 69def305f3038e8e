/*
 * Maps a design command and the table Id the data set lists to a route: an editor window with the
 * table it edits, a message for the main window's designer, or a default None route for any pair
 * not listed. message turns a Message route into the main window's MostrarFormulario text for one
 * row.
 */
#include "documents/dataset/DataSetEditorRoute.h"

namespace corvel {

namespace {

DataSetEditorRoute toEditor(const char* window, const char* tabla = "", bool shown = true)
{
    return { DataSetEditorRoute::Kind::Editor, QString::fromLatin1(window), QString::fromLatin1(tabla),
        shown };
}

DataSetEditorRoute toDesigner(const char* tabla)
{
    return { DataSetEditorRoute::Kind::Message, QString(), QString::fromLatin1(tabla), true };
}

} // namespace

DataSetEditorRoute DataSetEditorRoute::of(const QString& command, qint64 tableId)
{
    // Configurar covers more tables than the other commands; tables 8 and 9 share the cube editor.
    if (command == QLatin1String("Configurar")) {
        switch (tableId) {
        case 3:
            return toEditor("TFrmManOrigenDato02");
        case 4:
            return toEditor("TFrmManTabla02", "tabla");
        case 5:
            return toEditor("TFrmManConjuntoDato02", "", false);
        case 6:
            return toDesigner("formulario");
        case 8:
        case 9:
            return toEditor("TFrmManCubo03");
        case 24:
            return toEditor("TFrmManConjuntoDato02", "grafico");
        default:
            return {};
        }
    }
    if (command == QLatin1String("Parametros") && (tableId == 5 || tableId == 24))
        return toEditor("TFrmManTabla02", tableId == 5 ? "conjunto_dato" : "grafico");
    if (command == QLatin1String("FormularioParametros") && (tableId == 5 || tableId == 24))
        return toDesigner(tableId == 5 ? "conjunto_dato" : "grafico");
    if (command == QLatin1String("EditarScript")) {
        // Scripts of data sets and forms open unshown, while chart scripts open the editor shown.
        if (tableId == 5 || tableId == 6)
            return toEditor("TFrmManScript", tableId == 5 ? "conjunto_dato" : "formulario", false);
        if (tableId == 24)
            return toEditor("TFrmManScript", "grafico");
    }
    return {};
}

QString DataSetEditorRoute::message(qint64 id) const
{
    // For tabla "grafico" and id 7 this gives
    // accion=MostrarFormulario;Tabla=grafico;Id=7;Disenando=1.
    return QStringLiteral("accion=MostrarFormulario;Tabla=%1;Id=%2;Disenando=1").arg(tabla).arg(id);
}

} // namespace corvel
