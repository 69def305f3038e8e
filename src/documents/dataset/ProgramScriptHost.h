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

    void setCode(const QString& code) override;
    QString code() const override { return m_code; }
    void registerFunction(const QString& name, int arguments, Function function) override;
    void run(const QString& routine) override;
    void setDataSet(TvxQuery* query) override;
    void setCallBack(std::function<void(const QString&)> callBack) override;
    void setPage(DocumentPage* page) override;

    TFrmEjecutarScript& host() { return *m_host; }

private:
    std::unique_ptr<ScriptStopWindow> m_stopWindow; // outlives the host that uses it
    std::unique_ptr<TFrmEjecutarScript> m_host;
    QString m_code;
};

} // namespace corvel
