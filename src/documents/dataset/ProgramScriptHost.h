#pragma once

#include "documents/dataset/DataSetScriptHost.h"

#include <memory>

namespace corvel {

class ScriptStopWindow;
class TFrmEjecutarScript;

// The data set's script host with the program's whole script vocabulary; a long run offers
// the stop window.
class ProgramScriptHost : public DataSetScriptHost {
public:
    ProgramScriptHost();
    ~ProgramScriptHost() override;

    void setCodigo(const QString& codigo) override;
    QString codigo() const override { return m_codigo; }
    void registrarFuncion(const QString& nombre, int argumentos, Funcion funcion) override;
    void ejecutar(const QString& rutina) override;
    void setConjuntoDeDatos(TvxQuery* query) override;
    void setCallBack(std::function<void(const QString&)> callBack) override;
    void setPagina(DocumentPage* pagina) override;

    TFrmEjecutarScript& anfitrion() { return *m_anfitrion; }

private:
    std::unique_ptr<ScriptStopWindow> m_stopWindow; // outlives the host that uses it
    std::unique_ptr<TFrmEjecutarScript> m_anfitrion;
    QString m_codigo;
};

} // namespace corvel
