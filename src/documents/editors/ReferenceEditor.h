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
    explicit ReferenceEditor(DefinitionRow source = DefinitionRow::session());

    int TipoReferencia = 0;
    // Loads a detail: an XML one carries its kind; an older one is read by TipoReferencia.
    // `xmlWhenEmpty`: the form of the answer for an empty detail (a definition read as XML
    // wants XML). A malformed detail raises CorvelError.
    void setDatos(const QString& detail, bool xmlWhenEmpty = false);
    // The detail of the dialog's state, in the form it was given.
    QString Datos() const;
    bool InXmlMode() const { return FEnModoXML; }

    QStringList tables() const { return m_tables; } // the empty text first, then sorted names
    QString Tabla;
    QList<ReferenceOption> options;
    void Agregar() { options.append(ReferenceOption {}); }
    void Eliminar(int row);

    // --- CRM choice lists ------------------------------------------------------------------
    // The CRM database's connection, `[crm] parametros_conexion` of corvel.ini (a
    // Parametros_conexion document); raises CorvelError when it is not configured.
    static QString crmParameters();
    // "Cargar": the names of the CRM's choice lists, replacing those shown.
    void Load();
    QStringList crmLists() const { return m_crmLists; }
    // Choosing a list shows its options, by their order.
    void ChooseList(const QString& name);
    QList<ReferenceOption> crmOptions() const { return m_crmOptions; }
    // "Transferir": the shown options join the option list; an option already there (same
    // number and text) is not added again. Returns how many were added.
    int Transfer();

private:
    bool FEnModoXML = false;
    QStringList m_tables;
    QStringList m_crmLists;
    QList<ReferenceOption> m_crmOptions;
};

} // namespace corvel
