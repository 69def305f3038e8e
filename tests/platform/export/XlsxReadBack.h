#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace corvel::test {

// The parts of an .xlsx a test checks, read back with `unzip -p`: cells of the first sheet by
// reference ("B3"), their type, value or text, and number format; row outline levels.
struct XlsxReadBack {
    struct Cell {
        QString type; // "" number, "s" shared string, "inlineStr", "b" boolean
        QString value; // the number as written, or the text
        QString numberFormat; // format code of the cell's style, "" for general
        int style = 0;
    };
    QHash<QString, Cell> cells;
    QHash<int, int> outlineLevel; // row number (1-based) -> level, rows with a level only
    QStringList sheetNames;
    QString sheetXml;

    static QByteArray unzip(const QString& xlsx, const QString& member, bool required = true);
    static XlsxReadBack read(
        const QString& xlsx, const QString& sheet = QStringLiteral("xl/worksheets/sheet1.xml"));
    bool has(const QString& ref) const { return cells.contains(ref); }
};

} // namespace corvel::test
