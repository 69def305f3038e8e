#pragma once

#include "platform/script/interpreter/HostRegistry.h"
#include "platform/script/interpreter/Program.h"
#include "platform/script/resolver/Scope.h"

#include <functional>

namespace corvel::script {

// Binds every name of the syntax tree to a frame slot, a global slot, a constant, a routine or a
// host entry, so that running needs no lookup by name. Unknown names are compile errors.
class Resolver {
public:
    using ConstantEvaluator = std::function<Value(const Expr&)>;

    Resolver(Program& program, const HostRegistry& host, ConstantEvaluator evaluate);
    void resolve();

private:
    void declareBlock(Block& block, Scope& scope);
    void resolveRoutineBodies(Block& block, Scope& scope);
    void resolveRoutine(Routine& routine, Scope& parent);
    Routine* declareRoutine(RoutineDecl& decl, Scope& scope);
    int allocateSlot(Scope& scope, const Value& initial, const Ptr<TypeDesc>& built = {});
    Value coerceConstant(const TypeDesc& type, Value v, const Expr& at);
    Ptr<TypeDesc> buildType(const TypeSpec* typeSpec, Scope& scope);
    Ptr<TypeDesc> builtinOrHostType(const QString& key, const QString& name);
    Ptr<TypeDesc> subrangeType(const TypeSpec& typeSpec, Scope& scope);
    Ptr<TypeDesc> recordType(const TypeSpec& typeSpec, Scope& scope);
    Ptr<TypeDesc> arrayType(const TypeSpec& typeSpec, Scope& scope);
    Value constantValue(ExprPtr& e, Scope& scope);
    qint64 constantInt(ExprPtr& e, Scope& scope);
    qint64 ordinalOf(const Value& v, const Expr& at);
    Ptr<TypeDesc> typeNamed(const QString& key, const QString& name, Scope& scope);
    bool resolveTypeBound(ExprPtr& e, Scope& scope);

    void resolveStmts(std::vector<StmtPtr>& list, Scope& scope);
    void resolveStmt(StmtPtr& s, Scope& scope);
    void resolveAssign(Stmt& s, Scope& scope);
    void resolveTryExcept(Stmt& s, Scope& scope);
    void resolveWith(Stmt& s, Scope& scope);
    void resolveLoopVariable(ExprPtr& e, Scope& scope);
    void resolveExpr(ExprPtr& e, Scope& scope);
    void resolveExprKinds(ExprPtr& e, Scope& scope);
    static void annotateTypes(Expr& e);
    void resolveTarget(ExprPtr& e, Scope& scope);
    void resolveName(ExprPtr& e, Scope& scope, bool asTarget);
    void resolveAddressOf(ExprPtr& e, Scope& scope);
    bool resolveRoutineRef(ExprPtr& e, Scope& scope, bool procedureOnly);
    void resolveCall(ExprPtr& e, Scope& scope);
    void checkCallee(ExprPtr& target, const Expr& call);
    bool resolveNamed(ExprPtr& e, Scope& scope, bool asTarget, bool isCall);
    void makeVarRef(Expr& e, const Symbol& sym, int symLevel, const Scope& scope);
    ExprPtr slotRef(int slot, const Scope& scope, int line, int column);
    void checkArgs(const QString& name, size_t count, int minArgs, int maxArgs, const Expr& at);
    const ScriptClass* lookupClass(const QString& key, Scope& scope, const Handler* at);
    [[noreturn]] void fail(const QString& message, int line, int column);

    Program& m_program;
    const HostRegistry& m_host;
    ConstantEvaluator m_evaluate;
    std::vector<std::unique_ptr<Scope>> m_scopes;
    Scope* m_global = nullptr;
    QString m_routineName;
    // A with-value and what is known of its members before running: a record type, a declared
    // class, or a class named in `with TClass do`.
    struct WithEntry {
        int slot;
        Ptr<TypeDesc> type;
        const ScriptClass* classRef = nullptr;
    };
    using WithCandidates = std::vector<const WithEntry*>;
    bool withCandidates(const QString& key, WithCandidates& out) const;
    static Ptr<TypeDesc> staticType(const Expr& e);
    ExprPtr wrapWith(const WithCandidates& candidates, ExprPtr fallback, const QString& error,
        const Expr& site, const Scope& scope);
    void resolveNameInWith(
        ExprPtr& e, Scope& scope, bool asTarget, const WithCandidates& candidates, bool certain);
    void resolveCallInWith(ExprPtr& e, Scope& scope, const WithCandidates& candidates, bool certain);
    bool resolveHandlerValue(ExprPtr& e, Scope& scope);
    std::vector<WithEntry> m_with; // innermost last
    int m_loops = 0; // loops around the statement being resolved, for Break and Continue
};

} // namespace corvel::script
