#include "platform/text/XmlHelpers.h"

#include "platform/core/CorvelError.h"

#include <QXmlStreamReader>

namespace corvel {

namespace {

template <typename Source> void checkSize(const Source& source)
{
    if (source.size() > XmlHelpers::kMaxSize)
        throw CorvelError(
            QStringLiteral("XML: el documento supera los %1 MB").arg(XmlHelpers::kMaxSize / (1024 * 1024)));
}

// Counts an element opened; raises past the depth limit.
void enter(int& depth, const QXmlStreamReader& reader)
{
    if (++depth > XmlHelpers::kMaxDepth)
        throw CorvelError(QStringLiteral("XML: el documento anida más de %1 niveles (línea %2)")
                              .arg(XmlHelpers::kMaxDepth)
                              .arg(reader.lineNumber()));
}

// No document read here needs a document type, and its entities are the one way a small text
// grows into gigabytes (each entity is capped, their sum is not). The reader reports the
// declaration before any reference to it can be expanded.
[[noreturn]] void documentType(const QXmlStreamReader& reader)
{
    throw CorvelError(QStringLiteral("XML: el documento declara un tipo de documento (DOCTYPE), que no se "
                                     "admite (línea %1)")
                          .arg(reader.lineNumber()));
}

// Raises when the document is past the size or depth limit or declares a document type. The
// stream reader walks it in linear time and builds nothing; a document that is not well-formed
// is left to the DOM parser, which names the fault.
template <typename Source> void checkLimits(const Source& source)
{
    checkSize(source);
    QXmlStreamReader reader(source);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            documentType(reader);
        case QXmlStreamReader::StartElement:
            enter(depth, reader);
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
}

[[noreturn]] void notWellFormed(const QString& message, qint64 line, qint64 column)
{
    throw CorvelError(QStringLiteral("XML: %1 (línea %2, columna %3)").arg(message).arg(line).arg(column));
}

template <typename Source> QDomDocument parseDom(const Source& source)
{
    checkLimits(source);
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    if (!doc.setContent(source, &message, &line, &column))
        notWellFormed(message, line, column);
    return doc;
}

// The DOM built from the stream reader's tokens in one pass, limits checked on the way. The
// DOM parser drops text nodes made of blanks, which this keeps.
QDomDocument parseKeepingBlanks(const QString& text)
{
    checkSize(text);
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    QDomDocument doc;
    QDomNode current; // null while outside the root: the document holds no data until a node is made
    // Appends a node made in `doc`, which exists from then on.
    auto append = [&](const QDomNode& node) {
        return (current.isNull() ? QDomNode(doc) : current).appendChild(node);
    };
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            documentType(reader);
        case QXmlStreamReader::StartElement: {
            enter(depth, reader);
            QDomElement element = doc.createElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& a : reader.attributes())
                element.setAttribute(a.qualifiedName().toString(), a.value().toString());
            current = append(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            current = current.parentNode();
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            // Blanks around the root are layout, not content.
            if (depth > 0)
                append(reader.isCDATA() ? QDomNode(doc.createCDATASection(reader.text().toString()))
                                        : QDomNode(doc.createTextNode(reader.text().toString())));
            break;
        case QXmlStreamReader::Comment:
            append(doc.createComment(reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            append(doc.createProcessingInstruction(reader.processingInstructionTarget().toString(),
                reader.processingInstructionData().toString()));
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        notWellFormed(reader.errorString(), reader.lineNumber(), reader.columnNumber());
    return doc;
}

} // namespace

QDomDocument XmlHelpers::parse(const QString& text, Blanks blanks)
{
    return blanks == Blanks::Keep ? parseKeepingBlanks(text) : parseDom(text);
}

QDomDocument XmlHelpers::parse(const QByteArray& bytes)
{
    return parseDom(bytes);
}

QDomDocument XmlHelpers::tryParse(const QString& text, Blanks blanks)
{
    try {
        return parse(text, blanks);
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
