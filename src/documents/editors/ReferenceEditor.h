#pragma once

#include "documents/definitions/ReferenceOption.h"
#include "documents/editors/DefinitionRow.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corvel {

// The logic of the field-reference dialog "Detalle de Referencia" (`TFrmManTabla03`): the
// referenced table or the option list of one field, read from and given back as the detail
// text in the form it came in, and the import of an option list from the customer's CRM
// choice lists. A class used from one thread.
class ReferenceEditor {
public:
    // Reads the registered tables (`tabla` rows with vx_Estado 1) for the table choice.
    explicit ReferenceEditor(DefinitionRow origen = DefinitionRow::session());

    int TipoReferencia = 0;
    // Loads a detail: an XML one carries its kind; an older one is read by TipoReferencia.
    // `xmlSiVacio`: the form of the answer for an empty detail (a definition read as XML
    // wants XML). A malformed detail raises CorvelError.
    void setDatos(const QString& detalle, bool xmlSiVacio = false);
    // The detail of the dialog's state, in the form it was given.
    QString Datos() const;
    bool EnModoXML() const { return FEnModoXML; }

    QStringList tablas() const { return m_tablas; } // the empty text first, then sorted names
    QString Tabla;
    QList<ReferenceOption> opciones;
    void Agregar() { opciones.append(ReferenceOption {}); }
    void Eliminar(int fila);

    // --- CRM choice lists ------------------------------------------------------------------
    // The CRM database's connection, `[crm] parametros_conexion` of corvel.ini (a
    // Parametros_conexion document); raises CorvelError when it is not configured.
    static QString parametrosCrm();
    // "Cargar": the names of the CRM's choice lists, replacing those shown.
    void Cargar();
    QStringList listasCrm() const { return m_listasCrm; }
    // Choosing a list shows its options, by their order.
    void ElegirLista(const QString& nombre);
    QList<ReferenceOption> opcionesCrm() const { return m_opcionesCrm; }
    // "Transferir": the shown options join the option list; an option already there (same
    // number and text) is not added again. Returns how many were added.
    int Transferir();

private:
    bool FEnModoXML = false;
    QStringList m_tablas;
    QStringList m_listasCrm;
    QList<ReferenceOption> m_opcionesCrm;
};

} // namespace corvel
