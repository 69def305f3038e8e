#pragma once

#include <QString>
#include <functional>

namespace corvel {

// Where scripts send "accion=..." texts: the main window's message procedure, when a viewer
// gave one to its script host.
using TGetStrProc = std::function<void(const QString& text)>;

// The logic behind the script functions of the same names, callable without an engine.

// Sets variable `name` of PControl.Variables (an empty value removes it) and writes the
// whole text back with its items in sorted order (whole item, case ignored).
void vxAsignarVariable(const QString& name, const QString& value);

// `a` when the condition holds, else `b`; both were evaluated by the caller.
qint64 SI(bool condition, qint64 a, qint64 b);

// Sends "accion=MostrarConjuntoDeDatos;Id=%d" when a callback is set; answers 0.
int vxMostrarConjuntoDeDatos(const TGetStrProc& callBack, int id);

// Sends "accion=MostrarMensaje;Mensaje=%s" when a callback is set.
void vxMostrarMensaje(const TGetStrProc& callBack, const QString& text);

// The text vxSeleccionarRegistro shows.
QString SelectRecordText(const QString& statement);

} // namespace corvel
