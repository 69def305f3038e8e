#include "documents/dataset/ProgramScriptHost.h"

#include "documents/script/ScriptStopWindow.h"
#include "platform/script/api/ScriptEngine.h"
#include "runtime/TFrmEjecutarScript.h"

namespace corvel {

ProgramScriptHost::ProgramScriptHost()
    : m_stopWindow(std::make_unique<ScriptStopWindow>())
    , m_anfitrion(std::make_unique<TFrmEjecutarScript>())
{
    m_anfitrion->setStopDialog(m_stopWindow.get());
}

ProgramScriptHost::~ProgramScriptHost() = default;

void ProgramScriptHost::setCodigo(const QString& codigo)
{
    m_codigo = codigo;
    m_anfitrion->setCodigo(codigo);
}

void ProgramScriptHost::registrarFuncion(const QString& nombre, int argumentos, Funcion funcion)
{
    m_anfitrion->Scripter().registerFunction(nombre, argumentos, true, [funcion](script::CallArgs& args) {
        QList<qint64> valores;
        for (int i = 0; i < args.count(); ++i)
            valores.append(args.integer(i));
        funcion(valores);
        return script::Value();
    });
}

void ProgramScriptHost::ejecutar(const QString& rutina)
{
    m_anfitrion->EjecutarRutina(rutina);
}

void ProgramScriptHost::setConjuntoDeDatos(TvxQuery* query)
{
    m_anfitrion->setConjuntoDeDatos(query, QStringLiteral("ConjuntoDeDatos"));
}

void ProgramScriptHost::setCallBack(std::function<void(const QString&)> callBack)
{
    m_anfitrion->setCallBack(std::move(callBack));
}

} // namespace corvel

namespace corvel {

void ProgramScriptHost::setPagina(DocumentPage* pagina)
{
    m_anfitrion->setPagina(pagina);
}

} // namespace corvel
