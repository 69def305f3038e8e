#pragma once

#include <QStringList>

namespace corvel {

struct FormContext;
class FormRecord;
class MemField;
class TvxQuery;

namespace script {
class ScriptEngine;
}

// Writes a form's record back to its table: an insert with the audit columns that reads the
// new key back, or an update by the key; the CRM's way where the workspace saves so. Keeps
// the fields the form's script declared mandatory. Data errors raise CorvelError.
class FormRecordWriter {
public:
    explicit FormRecordWriter(FormContext& context);

    // What a save came to; only Saved wrote anything. Data errors raise CorvelError, and so
    // does an update or a layout save whose row is gone.
    enum class SaveResult { Saved, Cancelled, MissingFields, Failed };
    // The record, with the script's events around: insert when it has no Id, else update.
    SaveResult GrabarRegistro();
    // Whether a field the script declared mandatory is empty; shows which when asked to.
    bool FaltanCamposObligatorios(bool showMessage);

    // The script's "vxAgregarCampoObligatorio", "vxCancelarGrabacion" and
    // "vxGrabarConServicioPivotal".
    void bindScript(script::ScriptEngine& engine);
    // Cleared before the script's AntesDeGrabar; set by the script to cancel.
    void setCancelled(bool cancelled) { FScriptCancelarGrabacion = cancelled; }
    bool cancelled() const { return FScriptCancelarGrabacion; }
    void setThroughCrmService(bool service) { FGrabarConServicioPivotal = service; }

    // Kept for the viewer's life, whichever event declared it, as often as declared.
    void addMandatory(const QString& campo) { FListaCamposObligatorios << campo; }
    const QStringList& mandatory() const { return FListaCamposObligatorios; }
    // The mandatory fields that are empty, in declaration order.
    QStringList emptyMandatory() const;
    static bool isEmpty(const MemField& campo);

    // Every record field a save writes, as the field's kind gives it: not the key, the audit
    // columns nor those whose stored value was not shown.
    void addValues(TvxQuery& query) const;
    // False when the CRM gave no record.
    bool AgregarRegistro();
    // False when no row had the record's key.
    bool ModificarRegistro();

private:
    // The record lives in the customer's CRM database and this workspace saves it the CRM's way.
    bool crmRecord(bool inserting) const;

    FormContext& m_context;
    FormRecord& m_record;
    QStringList FListaCamposObligatorios;
    bool FScriptCancelarGrabacion = false;
    bool FGrabarConServicioPivotal = false;
};

} // namespace corvel
