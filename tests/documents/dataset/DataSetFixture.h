/*
 * Shared fixtures for the data-set tests. FakeDataSetGrid keeps what a controller last displayed
 * (the rows pointer and the grid state) as plain fields that tests read back, and FakeTranslator
 * answers captions from a hash. CentralFixture creates the origen_dato and conjunto_dato tables in
 * the central database, registers data source 2, and fills mn_venta with three sales. A test then
 * calls define() to add a data-set row before driving a viewer or controller that reads it.
 */
#pragma once

#include "MemoryLayoutStore.h"

#include "documents/common/CaptionTranslator.h"
#include "documents/dataset/DataSetGrid.h"
#include "support/CentralDatabaseFixture.h"
#include "support/FixtureDatabase.h"

#include <QHash>
#include <QStringList>

namespace corvel::test {

// The grid side as a value: what the viewer last showed.
struct FakeDataSetGrid : DataSetGrid {
    GridState state;
    // The table is not owned. detach() sets it back to null, so reading it after a detach gives
    // nothing.
    const MemTable* rows = nullptr;
    // Counts calls to fitColumns().
    int settings = 0;
    QStringList messages;

    GridState gridState() const override { return state; }
    void setGridState(const GridState& e) override { state = e; }
    void detach() override { rows = nullptr; }
    void display(const MemTable* f, const GridState& e) override
    {
        rows = f;
        state = e;
    }
    void fitColumns() override { ++settings; }
    void showMessage(const QString& text) override { messages.append(text); }
};

struct FakeTranslator : CaptionTranslator {
    QHash<QString, QString> texts;
    // An unknown key gives an empty text.
    QString text(const QString& key) override { return texts.value(key); }
};

// A central database (definitions, data source 2) and a data database with table mn_venta.
class CentralFixture : public CentralDatabaseFixture {
protected:
    void SetUp() override
    {
        CentralDatabaseFixture::SetUp();
        // Base set-up failed fatally, so nothing is created.
        if (HasFatalFailure())
            return;
        m_data = dataParameters();
        // Empty parameters leave both databases without tables. Tests check m_data or use their
        // own skip macros.
        if (m_data.isEmpty())
            return;
        useCentral();
        execute(m_central, QStringLiteral("create table origen_dato (Id integer, Parametros text)"));
        execute(m_central,
            QStringLiteral(
                "create table conjunto_dato (Id integer, Nombre text, Sentencias text, Sentencia_sql "
                "text, Id_origen_dato integer, Id_tabla integer, Lista_formularios text, Parametros "
                "text, Formulario text, Codigo_script text, Cargar_inmediatamente integer)"));
        registerDataSource(m_central, 2, m_data);
        execute(m_data,
            QStringLiteral("create table mn_venta (Id integer, Region text, Monto real, Fecha text, SEMAFORO "
                           "integer)"));
        execute(m_data,
            QStringLiteral("insert into mn_venta values (1, 'Norte', 10, '2024-01-02', 0), (2, 'Norte', 9, "
                           "'2024-01-03', 1), (3, 'Sur', 100, '2024-02-01', 0)"));
    }
    // Where data source 2 lives; empty skips the set-up (the test skips itself).
    virtual QString dataParameters() { return localDataParameters(); }

    void define(int id, const QString& name, const QString& statement, int load, int source = 2)
    {
        // Sentencia_sql is given a different query, so the expected mn_venta rows show that the
        // statement run comes from Sentencias. `load` goes to Cargar_inmediatamente.
        insertRow(m_central, QStringLiteral("conjunto_dato"),
            { { "Id", id }, { "Nombre", name }, { "Sentencias", statement },
                { "Sentencia_sql", QStringLiteral("select 'wrong column'") }, { "Id_origen_dato", source },
                { "Id_tabla", 0 }, { "Cargar_inmediatamente", load } });
    }

    QString m_data;
};

} // namespace corvel::test
