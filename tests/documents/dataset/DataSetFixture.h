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
    GridState estado;
    const MemTable* filas = nullptr;
    int ajustes = 0;
    QStringList mensajes;

    GridState estadoGrilla() const override { return estado; }
    void setEstadoGrilla(const GridState& e) override { estado = e; }
    void desconectar() override { filas = nullptr; }
    void mostrar(const MemTable* f, const GridState& e) override
    {
        filas = f;
        estado = e;
    }
    void ajustarColumnas() override { ++ajustes; }
    void mostrarMensaje(const QString& texto) override { mensajes.append(texto); }
};

struct TraductorFalso : CaptionTranslator {
    QHash<QString, QString> textos;
    QString texto(const QString& clave) override { return textos.value(clave); }
};

// A central database (definitions, data source 2) and a data database with table mn_venta.
class CentralFixture : public CentralDatabaseFixture {
protected:
    void SetUp() override
    {
        CentralDatabaseFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_datos = parametrosDatos();
        if (m_datos.isEmpty())
            return;
        useCentral();
        execute(m_central, QStringLiteral("create table origen_dato (Id integer, Parametros text)"));
        execute(m_central,
            QStringLiteral(
                "create table conjunto_dato (Id integer, Nombre text, Sentencias text, Sentencia_sql "
                "text, Id_origen_dato integer, Id_tabla integer, Lista_formularios text, Parametros "
                "text, Formulario text, Codigo_script text, Cargar_inmediatamente integer)"));
        registerDataSource(m_central, 2, m_datos);
        execute(m_datos,
            QStringLiteral("create table mn_venta (Id integer, Region text, Monto real, Fecha text, SEMAFORO "
                           "integer)"));
        execute(m_datos,
            QStringLiteral("insert into mn_venta values (1, 'Norte', 10, '2024-01-02', 0), (2, 'Norte', 9, "
                           "'2024-01-03', 1), (3, 'Sur', 100, '2024-02-01', 0)"));
    }
    // Where data source 2 lives; empty skips the set-up (the test skips itself).
    virtual QString parametrosDatos() { return localDataParameters(); }

    void definir(int id, const QString& nombre, const QString& sentencia, int cargar, int origen = 2)
    {
        insertRow(m_central, QStringLiteral("conjunto_dato"),
            { { "Id", id }, { "Nombre", nombre }, { "Sentencias", sentencia },
                { "Sentencia_sql", QStringLiteral("select 'wrong column'") }, { "Id_origen_dato", origen },
                { "Id_tabla", 0 }, { "Cargar_inmediatamente", cargar } });
    }

    QString m_datos;
};

} // namespace corvel::test
