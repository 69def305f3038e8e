/*
 * Walks a backslash-separated path of child element names down from a node and returns the reached
 * element's text, or empty when any step is missing.
 */
#include "runtime/XmlPath.h"

#include "runtime/TOParser.h"

#include <QDomElement>

namespace corvel {

QString LeerNodoXML(const QDomNode& node, const QString& path)
{
    QDomNode current = node;
    for (const QString& step : TOParser::Split(path, QLatin1Char('\\'))) {
        current = current.firstChildElement(step);
        if (current.isNull())
            return QString();
    }
    return current.toElement().text();
}

} // namespace corvel
