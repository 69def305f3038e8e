#pragma once

// Small readers over QDomDocument for the XML texts the program stores and receives, and the
// escaping writers need when they build XML as text.

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

namespace corvel {

// Every XML text that comes from outside (the workspace answer, definitions, layouts) is read
// through parse or tryParse, never handed to QDomDocument directly.
class XmlHelpers {
public:
    // Documents beyond these are refused before any DOM is built: the DOM parser's time grows
    // with the square of the nesting depth.
    static constexpr qsizetype kMaxSize = 16 * 1024 * 1024; // bytes, or characters of a text
    static constexpr int kMaxDepth = 256;

    // Whether text nodes made only of blanks, tabs and line breaks are kept. Dropped suits
    // indented documents read by element; kept suits documents whose values may be blanks.
    enum class Blanks { Drop, Keep };

    // Parses `text`; raises CorvelError with the parser's message, line and column when it is
    // not well-formed, when it is larger or nests deeper than the limits above, and when it
    // declares a document type (DOCTYPE), before any entity of it is expanded.
    static QDomDocument parse(const QString& text, Blanks blanks = Blanks::Drop);
    // Bytes as received: decoded by the XML declaration's encoding (UTF-8 when none).
    static QDomDocument parse(const QByteArray& bytes);
    // Same without raising: a null document when the text is not well-formed or past a limit.
    static QDomDocument tryParse(const QString& text, Blanks blanks = Blanks::Drop);

    // The document element when it is named `name`, else a null element.
    static QDomElement rootElement(
        const QDomDocument& doc, const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    // The first child element of `parent` named `name`, else a null element.
    static QDomElement firstChild(
        const QDomNode& parent, const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    // Every child element of `parent` named `name`, in order.
    static QList<QDomElement> children(
        const QDomNode& parent, const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive);

    // The element's text, or a null QString when the element is missing or its text is empty,
    // so callers tell "absent" from a value with one test.
    static QString text(const QDomElement& element);
    static QString text(const QDomElement& element, const QString& defaultValue);
    // The text of the first child named `name`, null when missing or empty.
    static QString childText(const QDomNode& parent, const QString& name);

    // Walks child elements named by the steps of `path` ("A\B\C", empty steps skipped) from
    // `from` and returns the text reached; empty when a step is missing.
    static QString readPath(const QDomNode& from, const QString& path);
    static QDomElement elementAt(const QDomNode& from, const QString& path);

    // Text made safe for element content: & < > " ' become entities, CR a reference (parsers
    // turn a bare CR into LF), and characters XML 1.0 does not allow (control characters other
    // than tab, LF, CR; lone surrogates) are dropped, since no reference could carry them either.
    static QString escape(const QString& text);
    // The same for attribute values, where tab and LF are also references (parsers turn bare
    // ones into blanks).
    static QString escapeAttribute(const QString& text);
};

} // namespace corvel
