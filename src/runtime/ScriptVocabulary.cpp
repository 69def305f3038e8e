#include "runtime/ScriptVocabulary.h"

#include "runtime/PControl.h"
#include "runtime/TOParser.h"

namespace corvel {

void vxAsignarVariable(const QString& name, const QString& valor)
{
    TOParser variables;
    variables.setText(PControl.Variables);
    variables.ReplaceFieldByName(name, valor);
    PControl.Variables = variables.Text();
}

qint64 SI(bool condicion, qint64 a, qint64 b)
{
    return condicion ? a : b;
}

int vxMostrarConjuntoDeDatos(const TGetStrProc& callBack, int id)
{
    if (callBack)
        callBack(QStringLiteral("accion=MostrarConjuntoDeDatos;Id=%1").arg(id));
    return 0;
}

void vxMostrarMensaje(const TGetStrProc& callBack, const QString& texto)
{
    if (callBack)
        callBack(QStringLiteral("accion=MostrarMensaje;Mensaje=%1").arg(texto));
}

QString SelectRecordText(const QString& sentencia)
{
    return QStringLiteral("Sentencia:[") + sentencia + QStringLiteral("]");
}

} // namespace corvel
