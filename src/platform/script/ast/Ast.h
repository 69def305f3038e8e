#pragma once

#include "platform/script/value/TypeDesc.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace corvel::script {

struct Routine;
struct NativeFunction;
struct HostVariable;
struct ScriptMethod;
struct ScriptProperty;
struct Expr;
struct Stmt;
struct TypeSpec;
using ExprPtr = std::unique_ptr<Expr>;
using StmtPtr = std::unique_ptr<Stmt>;
using TypeSpecPtr = std::unique_ptr<TypeSpec>;

enum class ExprKind : std::uint8_t {
    // As parsed
    Literal,
    Name, // an identifier
    Member, // base.name
    Index, // base[kids]
    Call, // base(kids)
    Binary,
    Chain, // kids[0] ops[0] kids[1] ops[1] kids[2] ...: one precedence level, left to right
    Unary,
    SetCtor, // [kids]; a Range kid is lo..hi
    Range,
    Is, // kids[0] is name
    As,
    // After name resolution
    Local, // slot of the running frame
    Outer, // slot of an enclosing routine's frame, `depth` links up
    Global,
    HostVar,
    HostObject, // named instance registered by the host
    RoutineCall,
    NativeCall,
    MethodCall, // base.name(kids), on an object, a class or a record
    Cast, // a type name used as a function
    AddressOf, // @designator, as parsed
    RoutineRef, // a script routine taken as a value (an event handler)
    CallValue, // base(kids) where base is a variable holding a handler
    WithName // a name inside `with`: a member of the with-value, else `fallback`, else `error`
};

enum class BinOp : std::uint8_t {
    Add,
    Sub,
    Mul,
    Divide,
    IntDiv,
    Mod,
    And,
    Or,
    Xor,
    Shl,
    Shr,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    In
};
enum class UnOp : std::uint8_t { Neg, Plus, Not };

// Per-site memo of the last member found, so loops do not search by name.
struct MemberCache {
    const void* owner = nullptr; // class or record type
    const ScriptMethod* method = nullptr;
    const ScriptProperty* property = nullptr;
    int field = -1;
};

// Fields that evaluation reads come first, so a node's hot part shares a cache line.
struct Expr {
    ExprKind kind;
    BinOp binOp = BinOp::Add;
    UnOp unOp = UnOp::Neg;
    bool parens = false; // a call written with ()
    bool varParam = false; // the slot holds a reference
    bool intExpr = false; // always an integer: evaluated without building variants
    bool intOperands = false; // Binary whose operands are both intExpr
    bool intCompare = false; // Binary comparison of two intExpr operands
    bool flatInt = false; // integer Binary of literals and locals of the running routine
    int slot = -1;
    int depth = 0;
    int hops = -1; // static links to follow to the callee's parent frame; -1: none
    int line = 0;
    int column = 0;
    Value value; // Literal
    std::vector<ExprPtr> kids;
    ExprPtr base;
    const Routine* routine = nullptr;
    const NativeFunction* native = nullptr;
    const HostVariable* hostVar = nullptr;
    Ptr<TypeDesc> type; // declared type of a variable; null for variants

    QString name; // identifier or member as written
    QString key; // the same in lower case
    ExprPtr fallback; // WithName: the meaning outside the with-values
    QString error; // WithName without fallback: why the outer meaning does not compile here
    mutable MemberCache cache;
    std::vector<BinOp> ops; // Chain

    Expr(ExprKind k, int l, int c)
        : kind(k)
        , line(l)
        , column(c)
    {
    }
};

enum class StmtKind : std::uint8_t {
    Empty,
    Compound,
    Assign,
    Append, // target := target + e1 + e2 ..., appended in place when target holds a string
    Call, // an expression run for its effect
    If,
    Case,
    For,
    ForIn, // for x in collection do
    While,
    Repeat,
    TryExcept,
    TryFinally,
    Raise,
    Exit,
    Break,
    Continue,
    With
};

struct CaseBranch {
    std::vector<ExprPtr> labels; // values or Range
    StmtPtr body;
};

struct Handler {
    QString varName; // may be empty
    QString className;
    const ScriptClass* scriptClass = nullptr;
    ExprPtr var; // resolved slot of the handler's variable
    StmtPtr body;
    int line = 0;
    int column = 0;
};

struct Stmt {
    StmtKind kind;
    bool downto = false;
    bool hasElse = false; // except ... else, case ... else
    bool intAssign = false; // Assign of an integer expression to an integer local or global
    int line = 0;
    int column = 0;
    ExprPtr target; // Assign, Append, For (variable), Exit (the result)
    ExprPtr expr; // value, condition, call, raise, exit value, for start, collection
    ExprPtr expr2; // for end
    StmtPtr thenStmt;
    StmtPtr elseStmt; // If else; loop bodies; With body
    std::vector<StmtPtr> body; // Compound, Repeat, try block
    std::vector<StmtPtr> other; // finally block, bare except block, case else
    std::vector<ExprPtr> parts; // Append operands; With objects
    std::vector<ExprPtr> cells; // With: the hidden slots
    std::vector<CaseBranch> branches;
    std::vector<Handler> handlers;

    Stmt(StmtKind k, int l, int c)
        : kind(k)
        , line(l)
        , column(c)
    {
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    ~Stmt()
    {
        // A long else-if chain goes link by link, not one native frame per link.
        while (elseStmt && elseStmt->kind == StmtKind::If) {
            StmtPtr next = std::move(elseStmt->elseStmt);
            elseStmt = std::move(next);
        }
    }
};

// Declarations, as written.
struct TypeSpec {
    enum class Kind { Named, Array, Record, Set, Enum, Subrange, String };
    Kind kind = Kind::Named;
    QString name; // Named
    std::vector<ExprPtr> bounds; // Array: low, high pairs; Subrange: low, high
    TypeSpecPtr element; // Array, Set
    QStringList fieldNames; // Record (one entry per name) and Enum
    std::vector<TypeSpecPtr> fieldTypes; // Record, parallel to fieldNames (shared specs are cloned)
    int line = 0;
    int column = 0;
};

enum class ParamMode { Value, Var, Const, Out };

struct ParamDecl {
    QString name;
    ParamMode mode = ParamMode::Value;
    TypeSpec* type = nullptr; // owned by the routine's typeStore
    ExprPtr defaultValue;
    int line = 0;
    int column = 0;
};

struct Block;

struct RoutineDecl {
    QString name;
    bool isFunction = false;
    bool isForward = false;
    std::vector<ParamDecl> params;
    std::vector<TypeSpecPtr> typeStore;
    TypeSpecPtr resultType;
    std::unique_ptr<Block> block;
    int line = 0;
    int column = 0;
};

struct Decl {
    enum class Kind { Const, Var, Type, Routine };
    Kind kind;
    QStringList names;
    TypeSpecPtr type;
    ExprPtr value; // const value, var initial value
    std::unique_ptr<RoutineDecl> routine;
    int line = 0;
    int column = 0;
};

struct Block {
    std::vector<Decl> decls;
    std::vector<StmtPtr> body;
    bool hasBody = false;
    int endLine = 0;
};

} // namespace corvel::script
