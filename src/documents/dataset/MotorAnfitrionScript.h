/*
 * Declares a script host that owns one ScriptEngine for its whole life; motor() exposes that
 * engine directly.
 */
#pragma once

#include "documents/dataset/AnfitrionScript.h"

#include <memory>

namespace corvel {

namespace script {
class ScriptEngine;
}

// The host on the script engine alone (no window vocabulary).
class MotorAnfitrionScript : public AnfitrionScript {
public:
    MotorAnfitrionScript();
    // Defined in the .cpp, where ScriptEngine is complete, so the unique_ptr can delete it.
    ~MotorAnfitrionScript() override;

    void setCodigo(const QString& codigo) override;
    QString codigo() const override;
    void registrarFuncion(const QString& nombre, int argumentos, Funcion funcion) override;
    void ejecutar(const QString& rutina) override;

    script::ScriptEngine& motor() { return *m_motor; }

private:
    std::unique_ptr<script::ScriptEngine> m_motor;
};

} // namespace corvel
