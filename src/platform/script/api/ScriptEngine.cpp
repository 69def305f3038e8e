/*
 * Implements the engine over an EngineContext that holds host registrations, services and run
 * state. program() compiles the source into a shared Program and caches it until the source
 * changes; compiling lexes, parses, then resolves with an Interpreter that evaluates constants.
 * Each run gets the program first, then creates an OutputFlush, an Interpreter and a RunScope.
 * They are destroyed in reverse order, so the watch is finished before pending output is written.
 */
#include "platform/script/api/ScriptEngine.h"

#include "platform/script/interpreter/EngineContext.h"
#include "platform/script/interpreter/Interpreter.h"
#include "platform/script/interpreter/RoutineRefObject.h"
#include "platform/script/lexer/Lexer.h"
#include "platform/script/limits/NativeStack.h"
#include "platform/script/limits/StopTicker.h"
#include "platform/script/parser/Parser.h"
#include "platform/script/resolver/Resolver.h"
#include "platform/script/stdlib/StandardLibrary.h"
#include "platform/script/value/ValueError.h"

namespace corvel::script {

ScriptEngine::RunScope::RunScope(EngineContext& ctx)
    : m_ctx(ctx)
    , m_outer(EngineContext::s_running)
{
    // Only the outermost run resets the stack limit, the stop flag and the step budget and starts
    // the watch; a nested run from a host event shares them.
    if (m_ctx.runs == 0) {
        m_ctx.stackLimit = NativeStack::limit();
        m_ctx.stopping = false;
        m_ctx.stepsLeft.store(EngineContext::kStepsPerCheck, std::memory_order_relaxed);
        if (m_ctx.watch) {
            m_ctx.watch->started();
            StopTicker::enrol(&m_ctx.stepsLeft);
            m_enrolled = true;
        }
    }
    ++m_ctx.runs;
    // The previous running context is kept, so a run started inside another hands the slot back
    // when it ends.
    EngineContext::s_running = &m_ctx;
}

ScriptEngine::RunScope::~RunScope()
{
    EngineContext::s_running = m_outer;
    if (m_enrolled)
        StopTicker::withdraw(&m_ctx.stepsLeft);
    // The watch is finished only when the last nested run ends.
    if (--m_ctx.runs == 0 && m_ctx.watch) {
        try {
            m_ctx.watch->finished();
        } catch (...) {
            // closing the host's window must not hide the run's outcome
        }
    }
}

ScriptEngine::ScriptEngine()
    : m_ctx(std::make_unique<EngineContext>())
{
    stdlib::install(*m_ctx);
}

ScriptEngine::~ScriptEngine() = default;

void ScriptEngine::setSource(const QString& source)
{
    // Setting the same source again keeps the compiled program, so handlers taken from it stay
    // runnable.
    if (source == m_source && m_program)
        return;
    m_source = source;
    // After this, runHandler rejects routines of the old source, since their program no longer
    // matches m_program.
    m_program.reset(); // a run in progress keeps its own reference
}

std::shared_ptr<Program> ScriptEngine::program()
{
    if (!m_program) {
        auto p = std::make_shared<Program>();
        p->self = p;
        // Failures of these three kinds become ScriptErrors with no routine and position 0:0;
        // other exceptions pass through.
        try {
            p->ast = Parser(Lexer(m_source).tokenize()).parseProgram();
            Interpreter constants(*m_ctx, *p);
            Resolver(*p, m_ctx->host, [&constants](const Expr& e) {
                return constants.evalConstant(e);
            }).resolve();
        } catch (const std::bad_alloc&) {
            throw ScriptError(Interpreter::outOfMemoryText(), QString(), 0, 0);
        } catch (const ValueError& e) {
            throw ScriptError(e.message, QString(), 0, 0);
        } catch (const ScriptStop& stop) { // a constant's routine, compiled during a watched run
            throw ScriptError(stop.reason, QString(), 0, 0);
        }
        // The program is cached only after a full compile, so a failing source is compiled again
        // on the next call.
        m_program = p;
    }
    return m_program;
}

void ScriptEngine::compile()
{
    program();
}

bool ScriptEngine::isRunning() const
{
    return m_ctx->runs > 0;
}

void ScriptEngine::flushOutput() noexcept
{
    // Nested runs leave output pending; it is written only once runs is back at 0.
    if (m_ctx->runs != 0 || m_ctx->pendingOutput.isEmpty())
        return;
    try {
        // The buffer is emptied before the sink is called, so a failing sink does not get the same
        // text again.
        m_ctx->writeLine(std::exchange(m_ctx->pendingOutput, QString()));
    } catch (...) {
        // the output sink's own failure must not hide the run's outcome
    }
}

void ScriptEngine::run()
{
    // The program is taken before the scopes exist, so a compile error leaves run state untouched;
    // `p` keeps it alive if the source is replaced during the run.
    std::shared_ptr<Program> p = program();
    OutputFlush flush { this };
    Interpreter interpreter(*m_ctx, *p);
    RunScope running(*m_ctx);
    interpreter.runMain();
}

Value ScriptEngine::runRoutine(const QString& name, const QList<Value>& args)
{
    std::shared_ptr<Program> p = program();
    // Looked up by lowercased name among top-level routines; the raw pointer stays valid while `p`
    // holds the program.
    Routine* r = p->topLevel.value(name.toLower());
    if (!r)
        throw ScriptError(QStringLiteral("routine not found: %1").arg(name), QString(), 0, 0);
    OutputFlush flush { this };
    Interpreter interpreter(*m_ctx, *p);
    RunScope running(*m_ctx);
    return interpreter.call(*r, args);
}

bool ScriptEngine::isHandler(const Value& value)
{
    return value.type() == ValueType::Object && dynamic_cast<RoutineRefObject*>(value.asObject()) != nullptr;
}

Value ScriptEngine::runHandler(const Value& handler, const QList<Value>& args)
{
    auto* ref
        = handler.type() == ValueType::Object ? dynamic_cast<RoutineRefObject*>(handler.asObject()) : nullptr;
    if (!ref)
        throw ScriptError(QStringLiteral("not a script routine"), QString(), 0, 0);
    std::shared_ptr<Program> p = ref->program.lock();
    // Rejects a handler whose program is gone or is not the current compile, such as one kept
    // across a setSource with new text.
    if (!p || p != m_program)
        throw ScriptError(QStringLiteral("routine not found: %1").arg(ref->name), QString(), 0, 0);
    OutputFlush flush { this };
    Interpreter interpreter(*m_ctx, *p);
    RunScope running(*m_ctx);
    return interpreter.call(*ref->routine, args);
}

bool ScriptEngine::hasRoutine(const QString& name)
{
    std::shared_ptr<Program> p = program();
    Routine* r = p->topLevel.value(name.toLower());
    // True only for a declared routine without parameters; a routine that needs arguments counts
    // as absent.
    return r && r->params.empty();
}

void ScriptEngine::registerFunction(
    const QString& name, int argCount, bool hasResult, HostFunction fn, quint32 varArgs)
{
    // argCount -1 becomes min 0, max -1; argCount 2 becomes min 2, max 2.
    registerFunction(name, argCount < 0 ? 0 : argCount, argCount, hasResult, std::move(fn), varArgs);
}

void ScriptEngine::registerFunction(
    const QString& name, int minArgs, int maxArgs, bool hasResult, HostFunction fn, quint32 varArgs)
{
    stdlib::define(m_ctx->host, name, minArgs, maxArgs, hasResult, std::move(fn), varArgs);
}

void ScriptEngine::registerVariable(
    const QString& name, std::function<Value()> get, std::function<void(const Value&)> set)
{
    HostVariable& v = m_ctx->host.variable(name);
    v.get = std::move(get);
    v.set = std::move(set);
}

void ScriptEngine::bindVariable(const QString& name, int* storage)
{
    // The pointer is captured as given, so the storage must outlive the variable's use, and a
    // written value is narrowed with int().
    registerVariable(
        name, [storage] { return Value(qint64(*storage)); },
        [storage](const Value& v) { *storage = int(v.toInt()); });
}

void ScriptEngine::bindVariable(const QString& name, qint64* storage)
{
    registerVariable(
        name, [storage] { return Value(*storage); }, [storage](const Value& v) { *storage = v.toInt(); });
}

void ScriptEngine::bindVariable(const QString& name, bool* storage)
{
    registerVariable(
        name, [storage] { return Value(*storage); }, [storage](const Value& v) { *storage = v.toBool(); });
}

void ScriptEngine::bindVariable(const QString& name, double* storage)
{
    registerVariable(
        name, [storage] { return Value(*storage); }, [storage](const Value& v) { *storage = v.toDouble(); });
}

void ScriptEngine::bindVariable(const QString& name, QString* storage)
{
    registerVariable(
        name, [storage] { return Value(*storage); }, [storage](const Value& v) { *storage = v.toString(); });
}

void ScriptEngine::registerClass(const std::shared_ptr<ScriptClass>& cls)
{
    m_ctx->host.setClass(cls);
    // Also kept here, so findClass can return the shared pointer of a class this engine
    // registered.
    m_classes.insert(cls->name().toLower(), cls);
}

std::shared_ptr<ScriptClass> ScriptEngine::findClass(const QString& name) const
{
    QString key = name.toLower();
    if (auto c = m_classes.value(key))
        return c;
    // Classes this engine did not register, such as the standard ones, come from the host table.
    return m_ctx->host.sharedClass(key);
}

void ScriptEngine::registerObject(const QString& name, const Ptr<ScriptObject>& object)
{
    int slot = m_ctx->host.objectSlot(name);
    m_ctx->host.objects[size_t(slot)] = Value(object);
}

void ScriptEngine::registerConstant(const QString& name, const Value& value)
{
    m_ctx->host.setConstant(name, value);
}

void ScriptEngine::setDialogs(ScriptDialogs* dialogs)
{
    m_ctx->dialogs = dialogs;
}
void ScriptEngine::setCursor(ScriptCursor* cursor)
{
    m_ctx->cursor = cursor;
}
void ScriptEngine::setOutput(std::function<void(const QString&)> sink)
{
    m_ctx->output = std::move(sink);
}
void ScriptEngine::setProcessMessages(std::function<void()> pump)
{
    m_ctx->processMessages = std::move(pump);
}
void ScriptEngine::setWatch(ScriptWatch* watch)
{
    m_ctx->watch = watch;
}

} // namespace corvel::script
