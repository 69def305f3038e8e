#pragma once

#include "documents/definitions/TableDefinition.h"

#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace corvel {

class MemTable;
class TvxQuery;

// What loading a form reads: its definition row (name, table, script, layout) and the record
// it edits, with where that record lives. Saving writes the record back through it. Errors
// reading either raise CorvelError.
class FormRecord {
public:
    FormRecord();
    ~FormRecord();
    FormRecord(const FormRecord&) = delete;
    FormRecord& operator=(const FormRecord&) = delete;

    // The definitions table the form's row is in ("formulario", or a data set's table whose
    // form is held in a column).
    void setTabla(const QString& tabla);
    QString Tabla() const { return FTabla; }
    // The column of that table the layout text is kept in.
    QString layoutColumn() const;

    // Reads row `id` of the definitions table, and the records' table it names; returns the
    // layout text, nothing when there is no such row (the script is then empty). `scriptRead`
    // runs once the row's script is read, before the records' table is.
    std::optional<QString> readDefinition(qint64 id, const std::function<void()>& scriptRead = {});
    // The older road: the form's and its table's names only.
    void readNames(qint64 id);
    // Opens the record "IdRegistro" of the context variables names, or a new one; values a
    // new record takes from the one published before come in. Returns the Id that was asked
    // for and is not there (the record then opens as a new one), else 0.
    qint64 open();

    std::shared_ptr<MemTable> dataSet() const { return m_recordTable; }
    MemTable& record() const { return *m_recordTable; }
    const TableDefinition& definition() const { return m_definition; }
    QString name() const { return FNombreFormulario; }
    qint64 tableId() const { return FIdTabla; }
    QString scriptCode() const { return FCodigoScript; }
    bool panelVisible() const { return m_panelVisible; }
    QString recordTableName() const { return FTablaRegistros; }
    int connection() const { return FConexionRegistros; }
    void setConnection(int connection) { FConexionRegistros = connection; }
    QString keyField() const { return FCampoClave; }
    int recordKind() const { return FTipoDeRegistro; }
    qint64 recordId() const { return FIdRegistro; }
    // After an insert: the new row's key, written into the record's key field too.
    void setInsertedId(qint64 id);
    // Columns whose stored value could not be shown; an update must leave them alone.
    const QSet<QString>& unloaded() const { return m_notLoaded; }
    // The SQL flavour of the definitions' database.
    QString engine() const;

private:
    void readTable(qint64 tableId);
    void CrearCamposDesdeDefinicion();
    void assignFromPrevious();

    std::unique_ptr<TvxQuery> FQuery;
    std::shared_ptr<MemTable> m_recordTable;
    TableDefinition m_definition;
    QString FTabla;
    QString FNombreCampo;
    QString FCodigoScript;
    QString FNombreFormulario;
    qint64 FIdTabla = 0;
    bool m_panelVisible = false;
    QString FTablaRegistros;
    QString m_tableData; // the record table's definition text
    int FConexionRegistros = 0;
    QString FCampoClave;
    int FTipoDeRegistro = 0;
    qint64 FIdRegistro = 0;
    QSet<QString> m_notLoaded;
};

} // namespace corvel
