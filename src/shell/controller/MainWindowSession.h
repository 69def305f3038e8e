#pragma once

#include "shell/controller/PermissionTable.h"

#include <QString>
#include <memory>

namespace corvel {

class MemTable;

// The session values the main window reads and writes.
struct MainWindowSession {
    QString nombreEspacioTrabajo; // upper case
    QString nombrePersona;
    qint64 idUsuario = 0;
    bool modeloNegocioLocal = false;
    PermissionTable permisos;
    // The record of the form that was active when another form was opened. A weak reference:
    // once that form is closed it reads as no record.
    QString nombreDeTablaAnterior;
    std::weak_ptr<MemTable> conjuntoDeDatosAnterior;
};

} // namespace corvel
