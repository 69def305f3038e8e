/*
 * Backs the script calls with plain functions. One rewrites the session's variable text through a
 * TOParser. Two turn requests into "accion=..." texts for an optional callback. Two are pure
 * helpers.
 */
#include "runtime/ScriptVocabulary.h"

#include "runtime/PControl.h"
#include "runtime/TOParser.h"

namespace corvel {

void vxAsignarVariable(const QString& name, const QString& value)
{
    TOParser variables;
    // The parse starts from the whole current text, and the result replaces it wholesale.
    variables.setText(PControl.Variables);
    variables.ReplaceFieldByName(name, value);
    PControl.Variables = variables.Text();
}

qint64 SI(bool condition, qint64 a, qint64 b)
{
    return condition ? a : b;
}

int vxMostrarConjuntoDeDatos(const TGetStrProc& callBack, int id)
{
    if (callBack)
        callBack(QStringLiteral("accion=MostrarConjuntoDeDatos;Id=%1").arg(id));
    return 0;
}

void vxMostrarMensaje(const TGetStrProc& callBack, const QString& text)
{
    if (callBack)
        callBack(QStringLiteral("accion=MostrarMensaje;Mensaje=%1").arg(text));
}

QString SelectRecordText(const QString& statement)
{
    return QStringLiteral("Sentencia:[") + statement + QStringLiteral("]");
}

} // namespace corvel
