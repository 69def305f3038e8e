#pragma once

#include "documents/customer/TaxpayerPage.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace corvel {

// The taxpayer lookup: loads the tax service's page, fills in the RUT's number and check digit,
// submits it and reads the registered name and the activity flag from the answer. Only loads
// of the main document advance it. A lookup that does not end within the time-out, or whose
// page cannot be filled or loaded, fails: the failure callback gets why and the results keep
// their values. A lookup asked for while one runs waits for it.
//
// Settings (corvel.ini): [taxpayer] address= (the service's "https://host"),
// timeout_seconds= (default 30). A class used from the user-interface thread.
class TFrmBotSII : public QObject {
public:
    using TGetStrProc = std::function<void(const QString&)>;

    // Without a page, the lookup uses a hidden web view.
    explicit TFrmBotSII(std::unique_ptr<TaxpayerPage> page = {}, QObject* parent = nullptr);
    ~TFrmBotSII() override;

    void setRUT(const QString& rut) { m_rut = rut; }
    QString RUT() const { return m_rut; }
    void setDV(const QString& dv) { m_dv = dv; }
    QString DV() const { return m_dv; }
    QString RazonSocial() const { return m_razonSocial; }
    QString EmpresaActiva() const { return m_activeCompany; }
    QString Titulo() const { return m_title; }
    void setCallBack(TGetStrProc callback) { m_callBack = std::move(callback); }
    void setFailure(TGetStrProc failure) { m_failure = std::move(failure); }
    void setAddress(const QString& base) { m_address = base; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    // Starts a lookup of RUT and DV (or queues it behind the one running) and returns at once.
    void BuscarInformacionSII();
    bool busy() const { return m_busy; }
    int PageType() const { return FTipoPagina; }

    // The text after the first `marker`; `text` itself when it does not hold it.
    static QString TextoDespuesDe(const QString& text, const QString& marker);
    // The name and the activity flag of an answer page's body; both empty for a refusal.
    static std::pair<QString, QString> LeerResultadoSII(const QString& body);

    static QString errorMessage();

private:
    void begin();
    void documentComplete(bool ok, const QString& error);
    void EnviarSolicitudSII();
    void readResult();
    void finish();
    void next(); // starts the lookup waiting first
    void fail(const QString& reason);

    std::unique_ptr<TaxpayerPage> m_page;
    QTimer m_timer;
    QString m_rut, m_dv, m_razonSocial, m_activeCompany, m_title;
    QString m_address;
    int m_timeoutMs = 30000;
    TGetStrProc m_callBack;
    TGetStrProc m_failure;
    int FTipoPagina = 0;
    bool m_busy = false;
    quint64 m_query = 0; // answers of an earlier lookup are ignored
    std::pair<QString, QString> m_sent; // RUT and DV of the lookup running
    std::deque<std::pair<QString, QString>> m_pending;
};

} // namespace corvel
