#pragma once

// Reads the result text of the HTTP query service into a ResultTextSink.
//
// Lines end with CR ("\" before a CR keeps it inside the line; an LF belongs to the line it
// begins). A line beginning with "rc<n>|", n counting headers from 1, is a header
// "rc<n>|status|names|types|unused"; every other line is a data line of ";"-separated values
// ("\;" for a ";" inside a value). "0x00" is NULL. Values are read by the column's type:
// int (not a number: 0), real ("." decimals; empty: NULL), date and datetime (TimeStamp; zero
// or invalid: NULL), blob ("\t", "\n", "\r" in either case become TAB, LF, CR; kept as bytes),
// string and any other type (UTF-8 text, no length limit).
//
// Raises CorvelError: "Error de base de datos [%s]" for a header whose error number is not 0
// (after the sink saw its status), "List index out of bounds (%d)" for a header with fewer
// than five sections, a status with fewer than six items, fewer types than names or a data
// line with fewer values than columns, "Error de formato real: %s" for a real that is no
// number, and "Respuesta sin encabezado: %s" for a data line before the first header.

#include "runtime/webquery/ResultTextSink.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <vector>

namespace corvel {

class ResultTextReader {
public:
    explicit ResultTextReader(ResultTextSink& sink)
        : m_sink(sink)
    {
    }

    void read(QByteArrayView text);

    int headerCount() const { return m_headers; }
    const ResultStatus& status() const { return m_status; }

    // Splits one line at `separator`s not preceded by "\"; "\<separator>" inside an item
    // becomes the separator. A final separator adds no item; an empty line has none.
    static QList<QByteArray> split(QByteArrayView line, char separator);
    // "\t", "\n", "\r" (either case) to TAB, LF, CR.
    static QByteArray unescapeBlob(QByteArrayView value);

private:
    void readHeader(QByteArrayView line);
    void readDataLine(QByteArrayView line);
    void readValue(int column, QByteArrayView raw, bool escaped);
    void statedRowsAhead(qsizetype at, qsizetype size);
    void guessRowsAhead(qsizetype at, qsizetype size);

    ResultTextSink& m_sink;
    ResultStatus m_status;
    ResultColumns m_columns;
    int m_headers = 0;
    QByteArray m_expected;
    qsizetype m_blockStart = 0; // where the data lines of the last header begin
    int m_blockLines = 0; // data lines read since the last header
    bool m_rowsStated = false; // the last header said how many rows follow
    std::vector<char> m_value; // an unescaped value
    std::vector<char> m_line; // a line that kept a CR
    const char* m_readable = nullptr; // the end of the buffer that holds the current line
};

} // namespace corvel
