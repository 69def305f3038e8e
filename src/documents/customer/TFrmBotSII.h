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
    explicit TFrmBotSII(std::unique_ptr<TaxpayerPage> pagina = {}, QObject* parent = nullptr);
    ~TFrmBotSII() override;

    void setRUT(const QString& rut) { m_rut = rut; }
    QString RUT() const { return m_rut; }
    void setDV(const QString& dv) { m_dv = dv; }
    QString DV() const { return m_dv; }
    QString RazonSocial() const { return m_razonSocial; }
    QString EmpresaActiva() const { return m_empresaActiva; }
    QString Titulo() const { return m_titulo; }
    void setCallBack(TGetStrProc callback) { m_callBack = std::move(callback); }
    void setFallo(TGetStrProc fallo) { m_fallo = std::move(fallo); }
    void setDireccion(const QString& base) { m_direccion = base; }
    void setTiempoLimiteMs(int ms) { m_tiempoLimiteMs = ms; }

    // Starts a lookup of RUT and DV (or queues it behind the one running) and returns at once.
    void BuscarInformacionSII();
    bool ocupado() const { return m_ocupado; }
    int TipoPagina() const { return FTipoPagina; }

    // The text after the first `marca`; `texto` itself when it does not hold it.
    static QString TextoDespuesDe(const QString& texto, const QString& marca);
    // The name and the activity flag of an answer page's body; both empty for a refusal.
    static std::pair<QString, QString> LeerResultadoSII(const QString& cuerpo);

    static QString mensajeError();

private:
    void comenzar();
    void documentoCompleto(bool ok, const QString& error);
    void EnviarSolicitudSII();
    void leerResultado();
    void terminar();
    void siguiente(); // starts the lookup waiting first
    void fallar(const QString& motivo);

    std::unique_ptr<TaxpayerPage> m_pagina;
    QTimer m_reloj;
    QString m_rut, m_dv, m_razonSocial, m_empresaActiva, m_titulo;
    QString m_direccion;
    int m_tiempoLimiteMs = 30000;
    TGetStrProc m_callBack;
    TGetStrProc m_fallo;
    int FTipoPagina = 0;
    bool m_ocupado = false;
    quint64 m_consulta = 0; // answers of an earlier lookup are ignored
    std::pair<QString, QString> m_enviado; // RUT and DV of the lookup running
    std::deque<std::pair<QString, QString>> m_pendientes;
};

} // namespace corvel
