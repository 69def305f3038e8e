#pragma once

// Writes result texts that ResultTextReader reads back value for value: one header per
// result block, then one line per row, each line ended by CR, each value followed by ";".
//
// Some values cannot travel in this format, and the writer raises CorvelError (naming the
// column) rather than send one that would be read back as something else: a text or blob
// ending in "\", a value reading "0x00" (that is NULL), a blob holding "\" before t, n or r
// (either case), and a first value that would read as the next header.

#include "runtime/webquery/ResultStatus.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>

namespace corvel {

class ResultTextWriter {
public:
    // Starts a block; with an error number, the status alone says what went wrong.
    void header(const ResultStatus& status, const ResultColumns& columns = {});

    void beginRow();
    void null();
    void integer(qint64 value);
    void real(double value);
    void text(QStringView value);
    void textUtf8(QByteArrayView value);
    void date(QDate value);
    void dateTime(const QDateTime& value);
    void blob(QByteArrayView value);
    void endRow();

    const QByteArray& result() const { return m_text; }
    QByteArray take() { return std::move(m_text); }
    int headerCount() const { return m_headers; }

    // A text holding just an error header, for answers that have nothing else to say.
    static QByteArray errorText(qint64 errorNumber, const QString& message);

private:
    void rawValue(QByteArrayView escaped);
    [[noreturn]] void cannotCarry(const char* why) const;
    QString currentColumnName() const;

    QByteArray m_text;
    QByteArray m_line;
    ResultColumns m_columns;
    int m_headers = 0;
    int m_column = 0;
};

} // namespace corvel
