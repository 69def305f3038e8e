#pragma once

#include "documents/common/DocumentView.h"

namespace corvel {

// TFrmMostrarConjuntoDato as the main window drives it. actualId() answers the Id only once
// the definition has loaded (0 before), which tells a failed load from a failed run.
class DataSetViewer : public DocumentView {
public:
    DocumentKind documentKind() const override { return DocumentKind::DataSet; }
    virtual void setCallBackPrincipal(MainCallback callback) = 0; // before setActualId
    virtual void setTabTag(int) { } // the tag of its tab, which the forms it opens are told
    virtual void setActualId(qint64 id) = 0; // loads the definition and may run it
    virtual qint64 actualId() const = 0;
    virtual QString nombre() const = 0;
    virtual void actualizar() = 0; // runs the statement again
    virtual void totalizadores() { } // the totals dialog
    virtual void agregar() { } // a new record in the table's form
    virtual void modificar() { } // the selected record in the table's form
    virtual void eliminar() { } // the selected record, after confirming
    // The design tab's commands on the selected row of the listed table.
    virtual void configurar() { } // its definition editor
    virtual void parametros() { } // the parameter list's table-definition editor
    virtual void formularioParametros() { } // the parameter form in the designer
    virtual void editarScript() { } // the script editor
    virtual void exportar() { } // the grid as shown, to a spreadsheet
    virtual void exportarCSV() { } // the query's rows, to a text file
};

} // namespace corvel
