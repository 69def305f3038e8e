#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace corvel {

struct FormContext;
class TvxQuery;

// The queries of a form's related grids and reference fields, one slot each, in the order
// they were built. A grid's statement takes the record's context variables each time it runs.
class FormQueries {
public:
    // A query of a related grid or a reference field.
    struct QuerySlot {
        qint64 Id = 0;
        std::unique_ptr<TvxQuery> Query;
        QString SentenciaOriginal; // grids: the statement before the variables went in
    };

    explicit FormQueries(FormContext& context);
    ~FormQueries();
    FormQueries(const FormQueries&) = delete;
    FormQueries& operator=(const FormQueries&) = delete;

    // A new slot for data set `id` (0: a reference field's); returns its number.
    int add(qint64 id);
    QuerySlot& at(int slot) { return FListaConsultas[size_t(slot)]; }
    TvxQuery* query(int slot) const;
    int count() const { return int(FListaConsultas.size()); }

    // Reads the data set of slot `slot` and runs its statement; a data set that is not there
    // raises.
    void open(int slot);
    // Runs `statement` in `query` with the context variables in.
    static void run(QuerySlot& query, const QString& statement);
    // Runs every grid again. A grid that fails is left empty and the others run; returns one
    // line per failure. The customer's incident form (`incident` its record) filters by it.
    QStringList refresh(bool incidents, qint64 incident);
    // The Id of row `row` of slot `slot`'s rows, 0 when there is no such row.
    qint64 rowId(int slot, int row) const;
    // Runs every related grid again with the record's current values and shows them. A grid
    // that fails is left empty and named in one error raised after the others ran.
    void ActualizarTodosLosConjuntosDeDatos();

private:
    FormContext& m_context;
    std::vector<QuerySlot> FListaConsultas;
};

} // namespace corvel
