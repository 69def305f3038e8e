#include "platform/text/XmlHelpers.h"

#include "platform/core/CorvelError.h"

#include <QXmlStreamReader>

namespace corvel {

namespace {

// Raises when the document is past the size or depth limit. The stream reader walks it in
// linear time and builds nothing; a document that is not well-formed is left to the DOM
// parser, which names the fault.
template <typename Source> void checkLimits(const Source& source)
{
    if (source.size() > XmlHelpers::kMaxSize)
        throw CorvelError(
            QStringLiteral("XML: el documento supera los %1 MB").arg(XmlHelpers::kMaxSize / (1024 * 1024)));
    QXmlStreamReader reader(source);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > XmlHelpers::kMaxDepth)
                throw CorvelError(QStringLiteral("XML: el documento anida más de %1 niveles (línea %2)")
                                      .arg(XmlHelpers::kMaxDepth)
                                      .arg(reader.lineNumber()));
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
}

} // namespace

QDomDocument XmlHelpers::parse(const QString& text)
{
    checkLimits(text);
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    if (!doc.setContent(text, &message, &line, &column))
        throw CorvelError(
            QStringLiteral("XML: %1 (línea %2, columna %3)").arg(message).arg(line).arg(column));
    return doc;
}

QDomDocument XmlHelpers::parse(const QByteArray& bytes)
{
    checkLimits(bytes);
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    if (!doc.setContent(bytes, &message, &line, &column))
        throw CorvelError(
            QStringLiteral("XML: %1 (línea %2, columna %3)").arg(message).arg(line).arg(column));
    return doc;
}

QDomDocument XmlHelpers::tryParse(const QString& text)
{
    try {
        return parse(text);
    } catch (const CorvelError&) {
        return QDomDocument();
    }
}

QDomElement XmlHelpers::rootElement(const QDomDocument& doc, const QString& name, Qt::CaseSensitivity cs)
{
    const QDomElement root = doc.documentElement();
    if (root.isNull() || root.tagName().compare(name, cs) != 0)
        return QDomElement();
    return root;
}

QDomElement XmlHelpers::firstChild(const QDomNode& parent, const QString& name, Qt::CaseSensitivity cs)
{
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName().compare(name, cs) == 0)
            return e;
    }
    return QDomElement();
}

QList<QDomElement> XmlHelpers::children(const QDomNode& parent, const QString& name, Qt::CaseSensitivity cs)
{
    QList<QDomElement> out;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName().compare(name, cs) == 0)
            out << e;
    }
    return out;
}

QString XmlHelpers::text(const QDomElement& element)
{
    if (element.isNull())
        return QString();
    const QString t = element.text();
    return t.isEmpty() ? QString() : t;
}

QString XmlHelpers::text(const QDomElement& element, const QString& defaultValue)
{
    const QString t = text(element);
    return t.isNull() ? defaultValue : t;
}

QString XmlHelpers::childText(const QDomNode& parent, const QString& name)
{
    return text(firstChild(parent, name));
}

QDomElement XmlHelpers::elementAt(const QDomNode& from, const QString& path)
{
    // From a document the first step names the root element.
    QDomNode node = from;
    QDomElement reached = from.isElement() ? from.toElement() : QDomElement();
    const QStringList steps = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& step : steps) {
        reached = firstChild(node, step);
        if (reached.isNull())
            return QDomElement();
        node = reached;
    }
    return reached;
}

QString XmlHelpers::readPath(const QDomNode& from, const QString& path)
{
    const QDomElement e = elementAt(from, path);
    return e.isNull() ? QString() : e.text();
}

namespace {

QString escapeText(const QString& text, bool attribute)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            continue;
        case '<':
            out += QLatin1String("&lt;");
            continue;
        case '>':
            out += QLatin1String("&gt;");
            continue;
        case '"':
            out += QLatin1String("&quot;");
            continue;
        case '\'':
            out += QLatin1String("&apos;");
            continue;
        case '\r':
            out += QLatin1String("&#13;");
            continue;
        case '\t':
            out += attribute ? QLatin1String("&#9;") : QLatin1String("\t");
            continue;
        case '\n':
            out += attribute ? QLatin1String("&#10;") : QLatin1String("\n");
            continue;
        default:
            break;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
            continue;
        }
        const char16_t u = c.unicode();
        const bool allowed
            = u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u < 0xD800) || (u >= 0xE000 && u <= 0xFFFD);
        if (allowed)
            out += c;
    }
    return out;
}

} // namespace

QString XmlHelpers::escape(const QString& text)
{
    return escapeText(text, false);
}

QString XmlHelpers::escapeAttribute(const QString& text)
{
    return escapeText(text, true);
}

} // namespace corvel
