#pragma once

#include <QString>
#include <optional>

namespace corvel {

class FormPickers;
class FormRecord;
class MemTable;
class TvxQuery;

// Where a form's reference fields, link labels and related grids lead: the table a field
// references and the description of its record, the form a record opens in, and removing a
// related grid's row. Reads the central definitions; raises CorvelError with the reason when
// a reference cannot be followed.
class FormReferenceResolver {
public:
    explicit FormReferenceResolver(const FormRecord& registro);

    // Not owned; null: every choice is answered with Cancel.
    void setPickers(FormPickers* selectores) { m_selectores = selectores; }
    // Extra per-field data of the labels ("DRef_<field>" items); none by default.
    void setExtraData(const QString& texto) { FTablaDatosAdicionales = texto; }

    // The table a field references in the record table's definition; empty when none.
    QString referencedTable(const QString& campo) const;
    static QString describe(TvxQuery& query, const QString& expresion);
    // The description of record `valor` of the table `campo` references, read through `query`.
    QString description(const QString& campo, qint64 valor, TvxQuery& query) const;
    // The record `campo` is to take: `id`, or with `conSelector` the row chosen from the
    // referenced table's data set in picker mode (nothing on Cancel). A field that references
    // no table, or a table not registered, raises.
    std::optional<qint64> choose(const QString& campo, qint64 id, bool conSelector) const;
    // The record picker over `sentencia` on the record's data source; nothing on Cancel.
    std::optional<qint64> pickRecord(const QString& sentencia) const;
    // The table a label linked to `campo` opens: the one its extra data names, else the
    // field's reference.
    QString labelTable(const QString& campo) const;
    // The form a record of `tabla` opens in: its only one, else the picker's; 0 for none.
    qint64 formOfTable(const QString& tabla) const;
    // The form row `row` of a related grid over data set `dataSetId` opens in; 0 for none.
    qint64 formOfDataSet(qint64 dataSetId, const MemTable* datos, int row) const;
    // Removes record `recordId` of data set `dataSetId`'s table once the user confirms.
    // Nothing when nothing was asked or the user declined, else what to tell the user (empty
    // when the row went).
    std::optional<QString> removeRelated(qint64 dataSetId, qint64 recordId) const;

private:
    const FormRecord& m_record;
    FormPickers* m_selectores = nullptr; // not owned
    QString FTablaDatosAdicionales;
};

} // namespace corvel
