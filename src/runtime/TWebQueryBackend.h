#pragma once

#include "runtime/TWebQuery2.h"
#include "runtime/TvxHttpBackend.h"

namespace corvel {

// TvxQuery's "HTTP" back end on TWebQuery2: statements go to the HTTP query service as they
// stand; an insert reports the key of the result header.
class TWebQueryBackend : public TvxHttpBackend {
public:
    void setConnectionString(const QString& text) override { m_query.setConnectionString(text); }
    void open(const BoundStatement& statement) override;
    void exec(const BoundStatement& statement) override;
    qint64 insert(const BoundStatement& statement) override;
    void close() override { m_query.close(); }
    MemTable* dataSet() override { return &m_query; }

    void setProxy(
        int tipo, const QString& servidor, int puerto, const QString& usuario, const QString& clave) override;
    void setMultiQuery(bool on) override { m_query.setMultiQuery(on); }
    QString MensajeError() const override { return m_query.MensajeError(); }
    void setMensajeError(const QString& text) override { m_query.setMensajeError(text); }
    qint64 LlaveInsertada() const override { return m_query.LlaveInsertada(); }
    void execScript(const QString& script) override { m_query.ExecScript(script); }

    TWebQuery2& query() { return m_query; }

private:
    TWebQuery2 m_query;
};

} // namespace corvel
