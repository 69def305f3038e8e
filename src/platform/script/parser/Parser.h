#pragma once

#include "platform/script/ast/Ast.h"
#include "platform/script/lexer/Token.h"

#include <vector>

namespace corvel::script {

// Recursive descent over the token list; each parse function is headed by the rule it reads.
// The first syntax error raises ScriptError with one message and its position.
class Parser {
public:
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
    ExprPtr parseSimpleExpression();
    ExprPtr parseTerm();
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

    std::vector<Token> m_tokens;
    QString m_routine; // the routine being read, for error messages
    size_t m_pos = 0;
};

} // namespace corvel::script
