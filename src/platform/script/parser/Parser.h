#pragma once

#include "platform/script/ast/Ast.h"
#include "platform/script/lexer/Token.h"

#include <vector>

namespace corvel::script {

// Recursive descent over the token list; each parse function is headed by the rule it reads.
// The first syntax error raises ScriptError with one message and its position.
class Parser {
public:
    // Expressions, statements, types and routines nested deeper than this are a compile error,
    // so the later phases, which walk the tree recursively, stay within the native stack.
    static constexpr int kMaxNesting = 256;

    explicit Parser(std::vector<Token> tokens);
    std::unique_ptr<Block> parseProgram();

private:
    // declarations
    void parseDeclarations(Block& block, bool topLevel);
    void parseConstSection(Block& block);
    void parseVarSection(Block& block);
    void parseTypeSection(Block& block);
    std::unique_ptr<RoutineDecl> parseRoutine();
    void parseParams(RoutineDecl& r);
    TypeSpecPtr parseType();
    TypeSpecPtr parseRecordType();
    std::unique_ptr<Block> parseRoutineBody();

    // statements
    std::vector<StmtPtr> parseStatementList(Tok end1, Tok end2 = Tok::End, Tok end3 = Tok::End);
    StmtPtr parseStatement();
    StmtPtr parseCompound();
    StmtPtr parseIf();
    StmtPtr parseCase();
    StmtPtr parseFor();
    StmtPtr parseWhile();
    StmtPtr parseRepeat();
    StmtPtr parseTry();
    StmtPtr parseRaise();
    StmtPtr parseWith();
    StmtPtr parseSimpleStatement();

    // expressions
    ExprPtr parseExpression();
    [[gnu::noinline]] ExprPtr parseRelations(ExprPtr left);
    ExprPtr parseSimpleExpression();
    ExprPtr parseTerm();
    [[gnu::noinline]] ExprPtr parseOperands(ExprPtr first, bool factors);
    ExprPtr parseFactor();
    ExprPtr parseDesignator();
    ExprPtr parseSetConstructor();
    ExprPtr parseInitialValue(const TypeSpec* type);
    std::vector<ExprPtr> parseArguments(Tok close);

    const Token& peek(int ahead = 0) const;
    const Token& advance();
    bool check(Tok kind) const { return peek().kind == kind; }
    bool accept(Tok kind);
    const Token& expect(Tok kind);
    QString expectIdentifier();
    bool checkWord(const char* word) const; // a contextual word such as `forward`
    [[noreturn]] void fail(const QString& message, const Token& at);
    [[noreturn]] void unexpected(const QString& wanted);

    // Levels of nesting taken at the current token, given back when the guard ends.
    void enterNesting();
    struct Nesting {
        explicit Nesting(Parser& p, int levels = 1)
            : owner(p)
        {
            while (taken < levels)
                deeper();
        }
        ~Nesting() { owner.m_depth -= taken; }
        void deeper()
        {
            owner.enterNesting();
            ++taken;
        }
        Parser& owner;
        int taken = 0;
    };

    std::vector<Token> m_tokens;
    QString m_routine; // the routine being read, for error messages
    size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace corvel::script
