/*
 * Helpers for reading and writing definition XML with element names matched in any letter case.
 * Reading collects the direct child elements whose upper-cased tag equals an upper-case name.
 * Writing builds element text by hand and escapes each UTF-16 unit, so the output stays within
 * ISO-8859-1 plus character references.
 */
#include "documents/definitions/DefinitionXml.h"

namespace corvel {

namespace {

QString reference(char32_t code)
{
    // Hexadecimal digits are upper-case; for example, code 0x20AC gives "&#x20AC;".
    return QLatin1String("&#x") + QString::number(quint32(code), 16).toUpper() + QLatin1Char(';');
}

} // namespace

QList<QDomElement> DefinitionXml::children(const QDomNode& parent, const QString& upperName)
{
    QList<QDomElement> out;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // `upperName` must already be upper-case, or nothing matches.
        if (is(e, upperName))
            out << e;
    }
    return out;
}

QString DefinitionXml::childText(const QDomNode& parent, const QString& upperName)
{
    const QList<QDomElement> found = children(parent, upperName);
    // Only the first match is used, and later duplicates are ignored.
    return found.isEmpty() ? QString() : found.first().text();
}

bool DefinitionXml::is(const QDomElement& element, const QString& upperName)
{
    return element.tagName().toUpper() == upperName;
}

int DefinitionXml::toInt(const QString& text)
{
    bool ok = false;
    // For example, " 12 " gives 12, while "1.5", an empty text or a number outside the int range
    // gives 0.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

void DefinitionXml::appendElement(QString& out, const QString& name, const QString& text)
{
    // Decided on the escaped text: a value of characters XML cannot hold is written as the
    // empty element it reads back as, so a second write is the same.
    const QString escaped = escape(text);
    out += QLatin1Char('<') + name;
    // The check uses the escaped text, so a value made only of dropped characters also becomes the
    // empty element.
    if (escaped.isEmpty()) {
        out += QLatin1String("/>");
        return;
    }
    out += QLatin1Char('>') + escaped + QLatin1String("</") + name + QLatin1Char('>');
}

QString DefinitionXml::escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == '&') {
            out += QLatin1String("&amp;");
        } else if (u == '<') {
            out += QLatin1String("&lt;");
        } else if (u == '>') {
            out += QLatin1String("&gt;");
        } else if (u == '\r') {
            // CR is kept as a reference.
            out += QLatin1String("&#13;");
        } else if (u < 0x20 && u != '\t' && u != '\n') {
            continue;
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text.at(i + 1));
            out += reference(code);
            ++i;
        } else if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF) {
            continue;
        } else if (u > 0xFF) {
            out += reference(u);
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace corvel
