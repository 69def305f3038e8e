#pragma once

#include <QString>

namespace corvel {

// The columns of a conjunto_dato row the viewer keeps.
struct DataSetDefinition {
    QString ListaFormularios;
    QString Nombre;
    QString Sentencias;
    int DataSourceId = 0;
    int IdTabla = 0;
    QString Parametros;
    QString Formulario;
    QString scriptCode;
    bool LoadImmediately = false;
};

} // namespace corvel
