#pragma once

#include "documents/common/DocumentView.h"

namespace corvel {

// TFrmMostrarConjuntoDato as the main window drives it. ActualId() answers the Id only once
// the definition has loaded (0 before), which tells a failed load from a failed run.
class DataSetViewer : public DocumentView {
public:
    DocumentKind documentKind() const override { return DocumentKind::DataSet; }
    virtual void setCallBackPrincipal(MainCallback callback) = 0; // before setActualId
    virtual void setTabTag(int) { } // the tag of its tab, which the forms it opens are told
    virtual void setActualId(qint64 id) = 0; // loads the definition and may run it
    virtual qint64 ActualId() const = 0;
    virtual QString Nombre() const = 0;
    virtual void Actualizar() = 0; // runs the statement again
    virtual void Totalizadores() { } // the totals dialog
    virtual void Agregar() { } // a new record in the table's form
    virtual void Modificar() { } // the selected record in the table's form
    virtual void Eliminar() { } // the selected record, after confirming
    // The design tab's commands on the selected row of the listed table.
    virtual void Configurar() { } // its definition editor
    virtual void Parametros() { } // the parameter list's table-definition editor
    virtual void FormularioParametros() { } // the parameter form in the designer
    virtual void EditarScript() { } // the script editor
    virtual void Exportar() { } // the grid as shown, to a spreadsheet
    virtual void ExportarCSV() { } // the query's rows, to a text file
};

} // namespace corvel
