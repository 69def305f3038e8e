/*
 * Builds the test environment for form tests: a central database holding the origen_dato, tabla,
 * formulario, conjunto_dato and grafico tables, and a separate data database registered as data
 * source 2 and filled with customers and sales. Derived fixtures add definition rows through
 * tabla, formulario and dataSet. They build the XML and layout texts those rows carry with
 * xmlTable, xmlField and componentList. SetUp must run before any helper, since it fills m_data
 * and creates the central tables they insert into.
 */
#pragma once

#include "platform/data/MemTable.h"
#include "support/CentralDatabaseFixture.h"
#include "support/FixtureDatabase.h"
#include "support/GrantedPermissions.h"

namespace corvel::test {

// A field of a table definition document.
inline QString xmlField(const QString& name, const QString& type, bool key = false,
    const QString& reference = QStringLiteral("<TIPO>0</TIPO>"), int length = 0)
{
    // The two-argument arg fills every occurrence of %1, in both NOMBRE and DESCRIPCION. Each
    // later single arg fills the lowest remaining placeholder: length goes to %3, the key flag to
    // %4 as 1 or 0, and reference to %5. For example xmlField("Id", "entero", true) gives LARGO 0,
    // ES_LLAVE 1 and REFERENCIA <TIPO>0</TIPO>.
    return QStringLiteral("<CAMPO><NOMBRE>%1</NOMBRE><TIPO>%2</TIPO><LARGO>%3</LARGO><FORMATO></FORMATO>"
                          "<DESCRIPCION>%1</DESCRIPCION><ES_LLAVE>%4</ES_LLAVE><OBLIGATORIO>0</OBLIGATORIO>"
                          "<REFERENCIA>%5</REFERENCIA></CAMPO>")
        .arg(name, type)
        .arg(length)
        .arg(key ? 1 : 0)
        .arg(reference);
}

inline QString xmlTable(const QString& name, const QString& fields, const QString& expression = QString(),
    const QString& assignments = QString())
{
    // The expression fills only the long descriptive expression; the short one is always written
    // empty.
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><TABLA><NOMBRE>%1</NOMBRE>"
        "<EXPRESION_DESCRIPTIVA></EXPRESION_DESCRIPTIVA><EXPRESION_DESCRIPTIVA_LARGA>%3"
        "</EXPRESION_DESCRIPTIVA_LARGA><CAMPOS>%2</CAMPOS><ASIGNACIONES>%4</ASIGNACIONES></TABLA>")
        .arg(name, fields, expression, assignments);
}

// A central database (definitions on data source 1) and a sales database (data source 2,
// prefix "mn_") with customers and sales.
class FormFixture : public CentralDatabaseFixture {
protected:
    void SetUp() override
    {
        CentralDatabaseFixture::SetUp();
        // A fatal failure in the central fixture, or empty data parameters, ends the set-up before
        // any central table or data source exists.
        if (HasFatalFailure())
            return;
        m_data = dataParameters();
        if (m_data.isEmpty())
            return;
        useCentral();
        executeAll(m_central,
            {
                "create table origen_dato (Id integer, Parametros text)",
                "create table tabla (Id integer, Nombre text, Id_origen_dato integer, Datos text)",
                "create table formulario (Id integer, Nombre text, Id_tabla integer, Codigo_script text, "
                "Datos_layout text)",
                "create table conjunto_dato (Id integer, Nombre text, Sentencias text, Id_origen_dato "
                "integer, "
                "Id_tabla integer, Lista_formularios text, Parametros text, Formulario text, Codigo_script "
                "text, Cargar_inmediatamente integer)",
                "create table grafico (Id integer, Id_conjunto_dato integer, Nombre text, Parametros text, "
                "Formulario text, Codigo_script text)",
            });
        // Data source 2 is registered before createData fills it, so an override of createData
        // writes into a database the central tables already point to.
        registerDataSource(m_central, 2, m_data);
        createData();
    }

    // Where data source 2 lives; empty skips the set-up.
    virtual QString dataParameters() { return localDataParameters(); }

    virtual void createData()
    {
        execute(m_data,
            QStringLiteral("create table mn_cliente (Id integer, Nombre varchar(80), Region varchar(40), "
                           "Codigo varchar(20), Activo integer, Alta date, Limite real)"));
        execute(m_data,
            QStringLiteral(
                "create table mn_venta (Id integer, Id_cliente integer, Monto real, Nota varchar(200))"));
        // The apostrophe in O'Hara is doubled for SQL; Codigo holds numeric text such as '42',
        // while the definition types it as entero.
        execute(m_data,
            QStringLiteral("insert into mn_cliente values (1, 'Ana', 'Norte', '42', 1, '2024-03-01', 10.5), "
                           "(2, 'O''Hara', 'Sur', '7', 0, '2024-04-02', 3)"));
        execute(m_data,
            QStringLiteral("insert into mn_venta values (1, 1, 100, 'a'), (2, 1, 50, 'b'), (3, 2, 7, 'c')"));
    }

    // The customer table definition: text, a code stored as text, options, a flag, a date.
    static QString customerDefinition()
    {
        // Region's reference lists two options, 1 Norte and 2 Sur, and the descriptive expression
        // combines Nombre and Region.
        return xmlTable(QStringLiteral("cliente"),
            xmlField(QStringLiteral("Id"), QStringLiteral("entero"), true)
                + xmlField(QStringLiteral("Nombre"), QStringLiteral("texto"), false,
                    QStringLiteral("<TIPO>0</TIPO>"), 80)
                + xmlField(QStringLiteral("Region"), QStringLiteral("texto"), false,
                    QStringLiteral(
                        "<TIPO>2</TIPO><OPCION><VALOR_ENTERO>1</VALOR_ENTERO><VALOR_TEXTO>Norte"
                        "</VALOR_TEXTO></OPCION><OPCION><VALOR_ENTERO>2</VALOR_ENTERO><VALOR_TEXTO>Sur"
                        "</VALOR_TEXTO></OPCION>"))
                + xmlField(QStringLiteral("Codigo"), QStringLiteral("entero"))
                + xmlField(QStringLiteral("Activo"), QStringLiteral("logico"))
                + xmlField(QStringLiteral("Alta"), QStringLiteral("fecha"))
                + xmlField(QStringLiteral("Limite"), QStringLiteral("real")),
            QStringLiteral("Nombre;Region"));
    }

    static QString saleDefinition(const QString& assignments = QString())
    {
        // Id_cliente's reference names the cliente table; assignments pass straight into the
        // ASIGNACIONES element.
        return xmlTable(QStringLiteral("venta"),
            xmlField(QStringLiteral("Id"), QStringLiteral("entero"), true)
                + xmlField(QStringLiteral("Id_cliente"), QStringLiteral("entero"), false,
                    QStringLiteral("<TIPO>1</TIPO><TABLA>cliente</TABLA>"))
                + xmlField(QStringLiteral("Monto"), QStringLiteral("real"))
                + xmlField(QStringLiteral("Nota"), QStringLiteral("texto")),
            QStringLiteral("Id"), assignments);
    }

    // The source defaults to 2, the data database registered in SetUp.
    void tabla(int id, const QString& name, const QString& data, int source = 2)
    {
        insertRow(m_central, QStringLiteral("tabla"),
            { { "Id", id }, { "Nombre", name }, { "Id_origen_dato", source }, { "Datos", data } });
    }

    void formulario(
        int id, const QString& name, int tableId, const QString& layout, const QString& script = QString())
    {
        insertRow(m_central, QStringLiteral("formulario"),
            { { "Id", id }, { "Nombre", name }, { "Id_tabla", tableId }, { "Datos_layout", layout },
                { "Codigo_script", script } });
    }

    void dataSet(int id, const QString& name, const QString& statement, const QString& parameters = QString(),
        const QString& layout = QString(), int source = 2)
    {
        // Data sets are stored with Id_tabla 0 and Cargar_inmediatamente 1; the statement may use
        // the <Prefijo_tablas> placeholder.
        insertRow(m_central, QStringLiteral("conjunto_dato"),
            { { "Id", id }, { "Nombre", name }, { "Sentencias", statement }, { "Id_origen_dato", source },
                { "Id_tabla", 0 }, { "Parametros", parameters }, { "Formulario", layout },
                { "Cargar_inmediatamente", 1 } });
    }

    // Replaces any earlier grants: the set is cleared, each triple is granted in order, and the
    // whole set is installed again.
    void permissions(const QList<std::array<int, 3>>& rows)
    {
        m_grants.clear();
        for (const auto& f : rows)
            m_grants.grant(f[0], f[1], f[2]);
        m_grants.install();
    }

    GrantedPermissions m_grants;
    QString m_data;
};

// A layout text holding the given components and no arrangement of ours.
inline QString componentList(const QList<QStringList>& entries)
{
    // Each entry is read as type, name, field, button text and data set id; missing items become
    // empty text, except the data set id, which defaults to 0.
    QString t = QStringLiteral("[Lista de Componentes]\r\n");
    int i = 0;
    for (const QStringList& e : entries) {
        ++i;
        t += QStringLiteral(
            "TipoComponente%1=%2\r\nNombreComponente%1=%3\r\nNombreCampo%1=%4\r\nTextoBoton%1=%5\r\n"
            "AnchoComponente%1=120\r\nAltoComponente%1=21\r\nIdConjuntoDeDatos%1=%6\r\n"
            "ObligatorioCampo%1=0\r\n")
                 .arg(i)
                 .arg(e.value(0), e.value(1), e.value(2), e.value(3), e.value(4, QStringLiteral("0")));
    }
    // Entries are numbered from 1, so two entries produce keys ending in 1 and 2 followed by
    // Items=2, and an empty list yields only the header and Items=0.
    return t + QStringLiteral("Items=%1\r\n").arg(i);
}

} // namespace corvel::test
