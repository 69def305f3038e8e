#pragma once

#include "platform/data/MemField.h"
#include "runtime/BoundStatement.h"
#include "runtime/QueryDescription.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;

namespace corvel {

class MemTable;
class QueryBackend;
class HttpQueryBackend;

// The data-access object: one per statement cycle (create, ParametrosConexion or
// EstablecerConexion, Close, describe or set SQL, run, read rows, free).
//
// The back end ("ADO", "UNIDAC", "HTTP") and the engine come from the Parametros_conexion
// document. On "ADO" and "UNIDAC" every value and condition is a bound parameter; "HTTP" sends
// literals escaped for the engine. Errors raise CorvelError. Used from one thread.
class TvxQuery {
public:
    TvxQuery();
    ~TvxQuery();
    TvxQuery(const TvxQuery&) = delete;
    TvxQuery& operator=(const TvxQuery&) = delete;

    // --- connection --------------------------------------------------------------------
    // Reads the Parametros_conexion XML; errors end the reading silently (what was applied stays).
    void setParametrosConexion(const QString& xml);
    QString ParametrosConexion() const { return FParametrosConexion; }
    void EstablecerConexion(int id);
    // The parameters of data source `id`: PControl.ParametrosConexionOD itself for Id 1 when the
    // local-definitions flag is set, else column Parametros of its origen_dato row ("" when none).
    static QString ObtenerParametrosConexion(int id);

    void setTipoConexion(const QString& type); // "ADO", "HTTP", "UNIDAC"; anything else: no back end
    QString TipoConexion() const { return FTipoConexion; }
    void setTipoBaseDatos(const QString& engine);
    QString TipoBaseDatos() const { return FTipoBaseDatos; }
    void setConnectionString(const QString& text);
    QString ConnectionString() const { return FConnectionString; }
    void setPrefijoTablas(const QString& prefix) { FPrefijoTablas = prefix; }
    QString PrefijoTablas() const { return FPrefijoTablas; }
    void setUsarPrefijoTablas(bool on) { FUsarPrefijoTablas = on; }
    bool UsarPrefijoTablas() const { return FUsarPrefijoTablas; }
    QChar Comillas() const { return FComillas; }
    int Rango1() const { return FRango1; }
    int Rango2() const { return FRango2; }
    void setRango1(int r) { FRango1 = r; }
    void setRango2(int r) { FRango2 = r; }
    // "ADO": seconds (300 from creation); "HTTP": 0; "UNIDAC": -1 and writing does nothing.
    int CommandTimeOut() const;
    void setCommandTimeOut(int seconds);
    void setProxyTipo(int v);
    void setProxyServidor(const QString& v);
    void setProxyPuerto(int v);
    void setProxyUsuario(const QString& v);
    void setProxyClave(const QString& v);
    int ProxyTipo() const { return FProxyTipo; }
    QString ProxyServidor() const { return FProxyServidor; }
    int ProxyPuerto() const { return FProxyPuerto; }
    QString ProxyUsuario() const { return FProxyUsuario; }
    QString ProxyClave() const { return FProxyClave; }
    QString MensajeError() const; // the HTTP back end's last error, "" for the others
    void setMensajeError(const QString& text);
    void setMultiQuery(bool on);
    bool MultiQuery() const { return FMultiQuery; }
    // The data source these parameters came from (EstablecerConexion), 0 when not known.
    int DataSourceId() const { return m_sourceId; }

    // --- description ------------------------------------------------------------------
    void setTableName(const QString& name) { m_desc.TableName = name; }
    QString TableName() const { return m_desc.TableName; }
    void AddField(const QString& campo); // a select column or expression
    void AddField(const QString& campo, const QString& value, bool addQuotes = true);
    void AddField(const QString& campo, int value);
    void AddField(const QString& campo, qint64 value);
    void AddField(const QString& campo, double value);
    void AddField(const QString& campo, const QDateTime& value); // date-time; invalid = null
    void AddField(const QString& campo, QDate value); // a date without time; invalid = null
    void AddField(const QString& campo, QIODevice* stream); // blob, read whole from its start
    void AddField(const QString& campo, const QString& type, int length); // a column to create
    void AddFilter(const QString& campo, const QString& value, const QString& op = QStringLiteral("="));
    void AddFilter(const QString& campo, int value, const QString& op = QStringLiteral("="));
    void AddFilter(const QString& campo, qint64 value, const QString& op = QStringLiteral("="));
    void AddOrderBy(const QString& campo, const QString& type = QString());
    // Writing SQL also empties the values and conditions (the order entries stay).
    void setSQL(const QString& sql);
    // A literal statement with "?" placeholders and their values, bound on the drivers. The
    // HTTP back end cannot bind: it refuses a statement that has values.
    void setSQL(const QString& sql, const SqlParams& values);
    QString SQL() const { return FSQL; }
    const QueryDescription& Descripcion() const { return m_desc; }

    // --- execution ---------------------------------------------------------------------
    // ExecSQL, Insert, Update and Delete return the rows the statement changed (an update
    // counts the rows it matched); 0 from an update means no row had its key and conditions.
    void Open();
    qint64 ExecSQL();
    qint64 Insert();
    qint64 Update();
    qint64 Delete(); // logical: vx_Estado 0 and the modification date and user
    qint64 FilasAfectadas() const { return m_rows; }
    qint64 LlaveInsertada() const;
    void Close();
    void Clear(); // empties the inner statement text only
    QString LastStatement() const { return FUltimaSentencia; }
    QString InternalStatement() const { return m_inner.sql; }

    // --- rows (the memory copy when one is served, else the back end's rows) --------------
    bool Eof() const;
    void First();
    void Next();
    void Prior();
    void Last();
    int RecordCount() const;
    MemField FieldByName(const QString& name); // raises "field not found: NAME"
    MemTable* DataSet(); // null before a back end exists
    MemTable* Fields() { return DataSet(); }

    // --- members nothing in the program calls --------------------------------------------
    void UpdateBlob();
    void CreateTable() { }
    void Alter() { }
    void CreateTableAccess();
    void Abrir();
    void ExecScript();

    // Tests: the clock of the logical delete (an empty function restores the real one).
    static void setClock(std::function<QDateTime()> clock);

private:
    QueryBackend& backend();
    HttpQueryBackend* http() const;
    bool isBackEnd(const char* name) const { return FTipoConexion == QLatin1String(name); }
    void requireDriverEngine() const;
    BoundStatement buildSelect() const;
    bool serveMemoryCopy();
    MemTable* rows() const;
    qint64 runExec();

    QString FTipoConexion;
    bool FUsarPrefijoTablas = true;
    int FRango1 = -1;
    int FRango2 = -1;
    QString FTipoBaseDatos;
    QString FConnectionString;
    QChar FComillas;
    QString FSQL;
    SqlParams m_sqlValues; // bound to FSQL's placeholders
    QString FParametrosConexion;
    int FProxyTipo = 0;
    QString FProxyUsuario;
    int FProxyPuerto = 0;
    QString FProxyClave;
    QString FProxyServidor;
    QString FPrefijoTablas;
    bool FMultiQuery = false;
    QString FUltimaSentencia;
    int m_sourceId = 0;
    qint64 m_key = 0;
    qint64 m_rows = 0;

    QueryDescription m_desc;
    BoundStatement m_inner; // the inner data set's statement text
    std::unique_ptr<QueryBackend> m_backend;
    std::unique_ptr<MemTable> FTablaEnMemoria;
};

} // namespace corvel
