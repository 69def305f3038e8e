#pragma once

// Header only: the test programs that compare documents link Qt XML through the runtime.

#include <QDomDocument>
#include <QString>
#include <gtest/gtest.h>

namespace corvel::test {

// The document as a comparable text: parsed and written the same way, without its declaration.
inline QString canonicalXml(const QString& xml)
{
    QDomDocument doc;
    EXPECT_TRUE(bool(doc.setContent(xml))) << xml.toStdString();
    for (QDomNode n = doc.firstChild(); !n.isNull();) {
        const QDomNode next = n.nextSibling();
        if (n.isProcessingInstruction())
            doc.removeChild(n);
        n = next;
    }
    return doc.toString(1);
}

} // namespace corvel::test
