#pragma once

// Reading and writing rules shared by the table definition document and the reference detail:
// element names match in any letter case, numbers are decimal integers (anything else reads as
// 0), and written text keeps to ISO-8859-1, the encoding the document declares.

#include <QDomElement>
#include <QList>
#include <QString>

namespace corvel {

class DefinitionXml {
public:
    // Child elements of `parent` in document order whose upper-cased name is `upperName`.
    static QList<QDomElement> children(const QDomNode& parent, const QString& upperName);
    static bool is(const QDomElement& element, const QString& upperName);
    // The text of the first child named `upperName`, or null when there is none.
    static QString childText(const QDomNode& parent, const QString& upperName);
    // A 32-bit decimal integer; blanks around it are allowed; anything else gives 0.
    static int toInt(const QString& text);

    // Appends <name>text</name>, or <name/> for an empty text.
    static void appendElement(QString& out, const QString& name, const QString& text);
    // Element content: & < > as entities, CR as a reference (a bare CR would read back as LF),
    // characters above U+00FF as hexadecimal references; characters XML cannot hold are dropped.
    static QString escape(const QString& text);
};

} // namespace corvel
