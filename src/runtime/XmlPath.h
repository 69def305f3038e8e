#pragma once

#include <QDomNode>
#include <QString>

namespace corvel {

// The text of the node reached from `node` through the child element names of `path`,
// separated by "\" ("Datos\Origen\Id"); empty when a step is missing.
QString LeerNodoXML(const QDomNode& node, const QString& path);

} // namespace corvel
