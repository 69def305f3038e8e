#pragma once

#include <QString>
#include <memory>

namespace corvel {

class TvxQuery;

// The record picker's logic (`TFrmFormularioSeleccionar`): runs the search statement on a data
// source with the typed text in place of "@Buscar" (bound, never spliced into the SQL) and
// answers the Id of the chosen row. A class used from one thread.
class RecordPicker {
public:
    RecordPicker();
    ~RecordPicker();
    RecordPicker(const RecordPicker&) = delete;
    RecordPicker& operator=(const RecordPicker&) = delete;

    // The search statement, "@Buscar" where the typed text goes.
    QString Sentencia;

    void setIdOrigenDatos(int id);
    int IdOrigenDatos() const { return FIdOrigenDatos; }
    // Runs the statement with the text trimmed; the rows replace the previous ones.
    void find(const QString& text);
    // Whether the rows have an "Id" column to choose by (false before a search).
    bool hasId() const;
    // The "Id" of the row, 0 without rows or for a row out of range; raises when the rows have
    // no Id column.
    qint64 IdSeleccionado(int row) const;
    TvxQuery& query() { return *FQuery; }

    static QString messageWithoutId();

private:
    std::unique_ptr<TvxQuery> FQuery;
    int FIdOrigenDatos = 0;
};

} // namespace corvel
