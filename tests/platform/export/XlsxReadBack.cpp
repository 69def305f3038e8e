/*
 * Reads an .xlsx back for tests by extracting parts with the external unzip tool and parsing their
 * XML: shared strings, the style table's number formats, the workbook's sheet names and one
 * sheet's cells. read resolves shared-string cells to their text and each cell's style index to a
 * format code, and keys the cells by reference such as "A3". It also keeps the raw sheet XML and
 * the rows' outline levels for checks the cells do not cover.
 */
#include "XlsxReadBack.h"

#include <QProcess>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace corvel::test {

// unzip -p writes the member to standard output. A nonzero exit counts as a test failure only when
// required, but whatever was printed is returned either way, so a missing optional part parses as
// empty.
QByteArray XlsxReadBack::unzip(const QString& xlsx, const QString& member, bool required)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), { QStringLiteral("-p"), xlsx, member });
    p.waitForFinished(60000);
    if (required) {
        EXPECT_EQ(p.exitCode(), 0) << "unzip -p " << member.toStdString() << ": "
                                   << p.readAllStandardError().toStdString();
    }
    return p.readAllStandardOutput();
}

namespace {

// The list position is the shared-string index a cell's value refers to.
QStringList sharedStrings(const QByteArray& xml)
{
    QStringList strings;
    QXmlStreamReader r(xml);
    QString current;
    bool inSi = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si") {
            inSi = true;
            current.clear();
        } else if (r.isStartElement() && r.name() == u"t" && inSi) {
            // Appends rather than assigns, so a string split into several rich-text runs comes
            // back whole.
            current += r.readElementText();
        } else if (r.isEndElement() && r.name() == u"si") {
            inSi = false;
            strings << current;
        }
    }
    return strings;
}

// Style index -> format code, from cellXfs and numFmts (built-in 0 is general, 14 a date).
QHash<int, QString> styleFormats(const QByteArray& xml)
{
    // Built-in formats are not listed in numFmts, so only 14 is seeded. Any other unlisted id,
    // such as 0, maps to an empty code, which the tests read as no format.
    QHash<int, QString> codes { { 14, QStringLiteral("m/d/yy") } };
    QHash<int, QString> styles;
    QXmlStreamReader r(xml);
    bool inXfs = false;
    // A cell's s attribute is a position in cellXfs only; the inXfs flag keeps xf elements of
    // other lists out of the count.
    int xf = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"numFmt")
            codes.insert(r.attributes().value(QStringLiteral("numFmtId")).toInt(),
                r.attributes().value(QStringLiteral("formatCode")).toString());
        else if (r.isStartElement() && r.name() == u"cellXfs")
            inXfs = true;
        else if (r.isEndElement() && r.name() == u"cellXfs")
            inXfs = false;
        else if (inXfs && r.isStartElement() && r.name() == u"xf")
            styles.insert(xf++, codes.value(r.attributes().value(QStringLiteral("numFmtId")).toInt()));
    }
    return styles;
}

} // namespace

XlsxReadBack XlsxReadBack::read(const QString& xlsx, const QString& sheet)
{
    XlsxReadBack out;
    // Not required, since a workbook without text cells may have no shared-strings part; that
    // yields an empty list.
    const QStringList strings = sharedStrings(unzip(xlsx, QStringLiteral("xl/sharedStrings.xml"), false));
    const QHash<int, QString> formats = styleFormats(unzip(xlsx, QStringLiteral("xl/styles.xml")));
    QXmlStreamReader book(unzip(xlsx, QStringLiteral("xl/workbook.xml")));
    while (!book.atEnd())
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == u"sheet")
            out.sheetNames << book.attributes().value(QStringLiteral("name")).toString();

    out.sheetXml = QString::fromUtf8(unzip(xlsx, sheet));
    QXmlStreamReader r(out.sheetXml);
    QString ref;
    Cell cell;
    while (!r.atEnd()) {
        r.readNext();
        // Only rows carrying outlineLevel are recorded, keyed by their r number.
        if (r.isStartElement() && r.name() == u"row") {
            const auto level = r.attributes().value(QStringLiteral("outlineLevel"));
            if (!level.isEmpty())
                out.outlineLevel.insert(r.attributes().value(QStringLiteral("r")).toInt(), level.toInt());
        } else if (r.isStartElement() && r.name() == u"c") {
            ref = r.attributes().value(QStringLiteral("r")).toString();
            // Reset so that a cell without a value element does not keep the previous cell's
            // value. A missing s attribute reads as style 0.
            cell = Cell {};
            cell.type = r.attributes().value(QStringLiteral("t")).toString();
            cell.style = r.attributes().value(QStringLiteral("s")).toInt();
            cell.numberFormat = formats.value(cell.style);
        } else if (r.isStartElement() && (r.name() == u"v" || r.name() == u"t")) {
            cell.value = r.readElementText();
            // For shared-string cells, the value is an index; one out of range yields an empty
            // text.
            if (cell.type == u"s")
                cell.value = strings.value(cell.value.toInt());
        } else if (r.isEndElement() && r.name() == u"c") {
            // Stored at the cell's end element. A repeated reference replaces the earlier cell.
            out.cells.insert(ref, cell);
        }
    }
    return out;
}

} // namespace corvel::test
