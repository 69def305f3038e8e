#pragma once

#include "platform/script/api/ScriptClass.h"
#include "platform/script/api/ScriptError.h"
#include "platform/script/api/ScriptServices.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace corvel::script {

struct EngineContext;
struct Program;

using HostFunction = std::function<Value(CallArgs& args)>;

// One engine for the Pascal dialect of stored scripts. The host registers its vocabulary
// (functions, variables bound to its storage, classes, named objects), loads the source and runs
// routines by name. Several engines live side by side; a running routine may cause a host event
// that runs another routine on the same engine. Every error, at compile or run time, raises
// ScriptError. Used from one thread.
class ScriptEngine {
public:
    ScriptEngine();
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    // ---- source: replaced whole; compiled on the first run after a change
    void setSource(const QString& source);
    const QString& source() const { return m_source; }
    void compile();
    bool isCompiled() const { return m_program != nullptr; }

    // ---- running
    void run(); // the main begin ... end. block
    Value runRoutine(const QString& name, const QList<Value>& args = {}); // "routine not found: NAME"
    // A routine of that name (ignoring case) taking no arguments is declared. Compiles first.
    bool hasRoutine(const QString& name);
    // A script routine that the script handed over as a value (`Boton1.OnClick := MiClick`):
    // whether a value is one, and running it. A handler of a replaced source raises ScriptError.
    static bool isHandler(const Value& value);
    Value runHandler(const Value& handler, const QList<Value>& args = {});
    bool isRunning() const;

    // ---- host vocabulary; names ignore case; registering a name again replaces the entry
    // argCount -1 takes any number. Bit i of varArgs makes argument i a `var` argument.
    // A function declared with a result may return an empty Value.
    void registerFunction(
        const QString& name, int argCount, bool hasResult, HostFunction fn, quint32 varArgs = 0);
    void registerFunction(
        const QString& name, int minArgs, int maxArgs, bool hasResult, HostFunction fn, quint32 varArgs);
    void registerVariable(
        const QString& name, std::function<Value()> get, std::function<void(const Value&)> set = {});
    // Binds a variable to host storage: reads and writes go through.
    void bindVariable(const QString& name, int* storage);
    void bindVariable(const QString& name, qint64* storage);
    void bindVariable(const QString& name, bool* storage);
    void bindVariable(const QString& name, double* storage);
    void bindVariable(const QString& name, QString* storage);
    void registerClass(const std::shared_ptr<ScriptClass>& cls);
    std::shared_ptr<ScriptClass> findClass(const QString& name) const; // also standard ones (TStrings)
    void registerObject(const QString& name, const Ptr<ScriptObject>& object);
    void registerConstant(const QString& name, const Value& value);

    // ---- services
    void setDialogs(ScriptDialogs* dialogs); // not owned; none: messages go to the output
    void setCursor(ScriptCursor* cursor); // not owned; none: Screen.Cursor is only stored
    void setOutput(std::function<void(const QString& line)> sink); // Write/WriteLn
    void setProcessMessages(std::function<void()> pump); // Application.ProcessMessages
    void setWatch(ScriptWatch* watch); // not owned; none: runs are never stopped

private:
    std::shared_ptr<Program> program();
    void flushOutput() noexcept;
    // Counts a run in progress; the outermost one starts and finishes the watch.
    class RunScope {
    public:
        explicit RunScope(EngineContext& ctx);
        ~RunScope();
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

    private:
        EngineContext& m_ctx;
        EngineContext* m_outer; // the run this one interrupts on the thread, if any
        bool m_enrolled = false; // with the stop ticker
    };
    struct OutputFlush {
        ScriptEngine* engine;
        ~OutputFlush() { engine->flushOutput(); }
    };

    std::unique_ptr<EngineContext> m_ctx;
    QString m_source;
    std::shared_ptr<Program> m_program;
    QHash<QString, std::shared_ptr<ScriptClass>> m_classes;
};

} // namespace corvel::script
