#pragma once

#include <QSet>
#include <QString>
#include <optional>

namespace corvel {

struct FormContext;
class FormPickers;
class FormQueries;
class FormRecord;
class MemTable;
class TvxQuery;

// Where a form's reference fields, link labels and related grids lead: the table a field
// references and the description of its record, the form a record opens in, and removing a
// related grid's row; and what their buttons, clicks and double clicks do. Reads the central
// definitions; raises CorvelError with the reason when a reference cannot be followed.
class FormReferenceResolver {
public:
    // The grids' rows come from `queries`.
    FormReferenceResolver(FormContext& context, FormQueries& queries);

    // Not owned; null: every choice is answered with Cancel.
    void setPickers(FormPickers* pickers) { m_pickers = pickers; }
    // Extra per-field data of the labels ("DRef_<field>" items); none by default.
    void setExtraData(const QString& text) { FTablaDatosAdicionales = text; }

    // The table a field references in the record table's definition; empty when none.
    QString referencedTable(const QString& campo) const;
    static QString describe(TvxQuery& query, const QString& expression);
    // The description of record `value` of the table `campo` references, read through `query`.
    QString description(const QString& campo, qint64 value, TvxQuery& query) const;
    // The record `campo` is to take: `id`, or with `withPicker` the row chosen from the
    // referenced table's data set in picker mode (nothing on Cancel). A field that references
    // no table, or a table not registered, raises.
    std::optional<qint64> choose(const QString& campo, qint64 id, bool withPicker) const;
    // The record picker over `statement` on the record's data source; nothing on Cancel.
    std::optional<qint64> pickRecord(const QString& statement) const;
    // The table a label linked to `campo` opens: the one its extra data names, else the
    // field's reference.
    QString labelTable(const QString& campo) const;
    // The form a record of `tabla` opens in: its only one, else the picker's; 0 for none.
    qint64 formOfTable(const QString& tabla) const;
    // The form row `row` of a related grid over data set `dataSetId` opens in; 0 for none.
    qint64 formOfDataSet(qint64 dataSetId, const MemTable* data, int row) const;
    // Removes record `recordId` of data set `dataSetId`'s table once the user confirms.
    // Nothing when nothing was asked or the user declined, else what to tell the user (empty
    // when the row went).
    std::optional<QString> removeRelated(qint64 dataSetId, qint64 recordId) const;

    // --- the controls ------------------------------------------------------------------------
    // The buttons of reference control number `reference`: 0 open, 1 select, 2 clear.
    void BotonReferencia(int reference, int button);
    void AbrirReferencia(const QString& campo);
    void SeleccionarReferencia(const QString& campo);
    void LimpiarReferencia(const QString& campo);
    // With `withPicker` the id comes from the referenced table's data set in picker mode
    // (nothing changes on Cancel). The table is checked first: a field that references none,
    // or a table not registered, raises and leaves the record as it was.
    void AsignarReferencia(const QString& campo, qint64 id, bool withPicker);
    // A label linked to a field opens that field's record.
    void ClickEtiqueta(const QString& label);
    // Grids: `row` is the row of the grid's rows the user has on, -1 for none.
    void DobleClicGrilla(const QString& grid, int row);
    enum class NavigatorButton { Insert, Agregar, Eliminar, Modificar, Other };
    void BotonNavegadorGrilla(const QString& grid, NavigatorButton button, int row);
    void MostrarFormularioDeTabla(const QString& tabla, qint64 recordId);
    void MostrarFormularioDeConjunto(qint64 dataSetId, qint64 recordId, MemTable* data, int row);
    void EliminarRegistroRelacionado(qint64 dataSetId, qint64 recordId);
    // The record's table and data set as the previous ones, for the next form's script.
    void ActualizarConjuntoDeDatosGlobal() const;

private:
    bool hasRoutine(const QString& name) const;
    void openForm(qint64 formId, qint64 recordId);

    FormContext& m_context;
    FormQueries& m_queries;
    const FormRecord& m_record;
    FormPickers* m_pickers = nullptr; // not owned
    QString FTablaDatosAdicionales;
    QSet<QString> m_changing; // reference controls whose change routine is running
};

} // namespace corvel
