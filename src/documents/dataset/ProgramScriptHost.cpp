/*
 * Adapts TFrmEjecutarScript to DataSetScriptHost. Each call forwards to the owned host, which is
 * handed the owned stop window at construction. The code is also kept in m_code, so code() answers
 * without asking the host.
 */
#include "documents/dataset/ProgramScriptHost.h"

#include "documents/script/ScriptStopWindow.h"
#include "platform/script/api/ScriptEngine.h"
#include "runtime/TFrmEjecutarScript.h"

namespace corvel {

ProgramScriptHost::ProgramScriptHost()
    : m_stopWindow(std::make_unique<ScriptStopWindow>())
    , m_host(std::make_unique<TFrmEjecutarScript>())
{
    m_host->setStopDialog(m_stopWindow.get());
}

ProgramScriptHost::~ProgramScriptHost() = default;

void ProgramScriptHost::setCode(const QString& code)
{
    m_code = code;
    m_host->setCode(code);
}

void ProgramScriptHost::registerFunction(const QString& name, int arguments, Function function)
{
    // Arguments reach the function as integers in script order, and the script always receives an
    // empty Value.
    m_host->Scripter().registerFunction(name, arguments, true, [function](script::CallArgs& args) {
        QList<qint64> values;
        for (int i = 0; i < args.count(); ++i)
            values.append(args.integer(i));
        function(values);
        return script::Value();
    });
}

void ProgramScriptHost::run(const QString& routine)
{
    m_host->RunRoutine(routine);
}

void ProgramScriptHost::setDataSet(TvxQuery* query)
{
    // Scripts see the query under the name ConjuntoDeDatos.
    m_host->setDataSet(query, QStringLiteral("ConjuntoDeDatos"));
}

void ProgramScriptHost::setCallBack(std::function<void(const QString&)> callBack)
{
    m_host->setCallBack(std::move(callBack));
}

} // namespace corvel

namespace corvel {

void ProgramScriptHost::setPage(DocumentPage* page)
{
    m_host->setPage(page);
}

} // namespace corvel
