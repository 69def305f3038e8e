#pragma once

#include <QString>

// InComment is only named here.
/* InBlockComment, "and a quote"
   over two lines */
class Sample {
public:
    void setKept(int value) { m_kept = value; }
    QString inString() const { return QStringLiteral("InString;Kept"); }
    QString inRawString() const { return QStringLiteral(R"(InRawString "quoted")"); }
    char quote() const { return '"'; } // a quote in a character literal ends nothing: AfterQuote
    int AfterLiterals = 0;

private:
    int m_kept = 0; // [unbalanced bracket
};
