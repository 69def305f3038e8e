/*
 * Adapts TWebQuery2 to HttpQueryBackend: every override forwards to the one m_web member. That
 * member also serves as the result table, so the rows read after open come from the object that
 * ran the statement.
 */
#pragma once

#include "runtime/HttpQueryBackend.h"
#include "runtime/TWebQuery2.h"

namespace corvel {

// The "HTTP" back end on TWebQuery2: the statement goes as its SQL, the result is its table.
class WebQueryBackend : public HttpQueryBackend {
public:
    void setConnectionString(const QString& text) override { m_web.setConnectionString(text); }
    void open(const BoundStatement& statement) override;
    qint64 exec(const BoundStatement& statement) override;
    qint64 insert(const BoundStatement& statement) override;
    void close() override;
    // The table is the member itself, so the pointer is valid only while this back end lives.
    MemTable* dataSet() override { return &m_web; }

    void setProxy(
        int type, const QString& server, int port, const QString& usuario, const QString& password) override;
    void setMultiQuery(bool on) override { m_web.setMultiQuery(on); }
    QString MensajeError() const override { return m_web.MensajeError(); }
    void setMensajeError(const QString& text) override { m_web.setMensajeError(text); }
    qint64 LlaveInsertada() const override { return m_web.LlaveInsertada(); }
    qint64 FilasAfectadas() const override { return m_web.FilasAfectadas(); }
    // Scripts go straight to ExecScript; the SQL set on the object is left unchanged.
    void sendScript(const QString& script) override { m_web.ExecScript(script); }

    // Exposes the same object the overrides use, so changes made through it affect later
    // statements.
    TWebQuery2& webQuery() { return m_web; }

private:
    TWebQuery2 m_web;
};

} // namespace corvel
