/*
 * Implements AnfitrionScript by forwarding code, registration and runs straight to an owned script
 * engine.
 */
#include "documents/dataset/MotorAnfitrionScript.h"

#include "platform/script/api/ScriptEngine.h"

namespace corvel {

MotorAnfitrionScript::MotorAnfitrionScript()
    : m_motor(std::make_unique<script::ScriptEngine>())
{
}

MotorAnfitrionScript::~MotorAnfitrionScript() = default;

void MotorAnfitrionScript::setCodigo(const QString& codigo)
{
    m_motor->setSource(codigo);
}

QString MotorAnfitrionScript::codigo() const
{
    return m_motor->source();
}

void MotorAnfitrionScript::registrarFuncion(const QString& nombre, int argumentos, Funcion funcion)
{
    // Each argument the script passes is read as an integer, in order, and the script gets an
    // empty Value back whatever the function does.
    m_motor->registerFunction(nombre, argumentos, true, [funcion](script::CallArgs& args) {
        QList<qint64> valores;
        for (int i = 0; i < args.count(); ++i)
            valores.append(args.integer(i));
        funcion(valores);
        return script::Value();
    });
}

void MotorAnfitrionScript::ejecutar(const QString& rutina)
{
    m_motor->runRoutine(rutina);
}

} // namespace corvel
