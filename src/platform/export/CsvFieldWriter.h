#pragma once

#include "platform/export/CsvWriter.h"
#include "platform/export/ExportCellText.h"

#include <QByteArray>
#include <QDate>
#include <QStringView>
#include <QTime>
#include <string>

namespace corvel {

// The bytes of the fields of a text export, written at a pointer the caller has made room at:
// `textBytes` for a text, `valueBytes` for any other value, `separatorBytes` and
// `lineEndBytes`. Each returns where its bytes end. A text holding the separator, a quote or a
// line break is quoted with its quotes doubled; a text a spreadsheet would take for a formula
// gets a leading apostrophe; numbers and the fractions of seconds take the decimal point
// asked for.
class CsvFieldWriter {
public:
    explicit CsvFieldWriter(const CsvWriter::Options& options);

    static std::size_t textBytes(QStringView v) { return std::size_t(v.size()) * 3 + 3; }
    std::size_t valueBytes() const { return m_valueBytes; }
    std::size_t separatorBytes() const { return m_separator.size(); }
    std::size_t lineEndBytes() const { return m_lineEnd.size(); }

    char* separator(char* p) const
    {
        if (m_separatorByte) {
            *p = m_separatorByte;
            return p + 1;
        }
        return put(p, m_separator);
    }
    char* lineEnd(char* p) const { return put(p, m_lineEnd); }
    char* boolean(char* p, bool v) const { return put(p, v ? m_true : m_false); }
    static char* integer(char* p, qint64 v)
    {
        ExportCellText::integer(p, v);
        return p;
    }

    char* text(char* p, QStringView v) const
    {
        if (m_trim)
            v = trimmed(v);
        const bool guarded = mayStartFormula(v) && isFormula(v);
        char* start = p;
        if (guarded)
            *p++ = '\'';
        if (plain(p, v))
            return p;
        p = start;
        *p++ = '"';
        if (guarded)
            *p++ = '\'';
        quoted(p, v);
        *p++ = '"';
        return p;
    }

    // A text a spreadsheet would evaluate: two characters or more, starting with "=", "+",
    // "-", "@", a tab or a carriage return, and not a number ("-5", "+1,5", "-2.5e-3").
    static bool isFormula(QStringView v);

    char* number(char* p, double v) const
    {
        if (m_pointByte) {
            ExportCellText::number(p, v, m_pointByte);
            return p;
        }
        return numberWithPoint(p, v);
    }

    char* date(char* p, qint64 julianDay) const;
    char* time(char* p, qint64 msecs) const;
    char* dateTime(char* p, qint64 msecs) const;
    char* dateTime(char* p, const QDate& date, const QTime& time) const;

private:
    static QStringView trimmed(QStringView v)
    {
        // Most texts start and end with a visible ASCII character: no lookup for those.
        if (v.isEmpty() || (isVisibleAscii(v.front()) && isVisibleAscii(v.back())))
            return v;
        return trimmedSpaces(v);
    }
    static bool isVisibleAscii(QChar c) { return c.unicode() > u' ' && c.unicode() < 0x7F; }
    // Most texts start with a letter or a digit: one comparison rules them out.
    static bool mayStartFormula(QStringView v)
    {
        return v.size() >= 2 && v.front().unicode() <= u'@' && v.front().unicode() != u' '
            && (v.front().unicode() < u'0' || v.front().unicode() > u'9');
    }
    static QStringView trimmedSpaces(QStringView v);
    // The text as it is; false when it holds the separator, a quote or a line break.
    bool plain(char*& out, QStringView v) const;
    // The inside of a quoted field: its quotes doubled.
    void quoted(char*& out, QStringView v) const;
    // A point of several bytes, or one that needs the number quoted.
    char* numberWithPoint(char* p, double v) const;
    // Digits written with "." (from `digits` to `end`), with the point asked for instead.
    char* withPoint(char* p, const char* digits, const char* end) const;
    char* dayAndTime(char* p, qint64 julianDay, int msecs) const;
    // A date-time outside the years 1 to 9999, as the grid shows it.
    char* shownDateTime(char* p, qint64 julianDay, int msecs) const;
    std::string fieldOf(QStringView v) const;

    static char* put(char* p, const std::string& bytes)
    {
        // Mostly a byte or two: no call for those.
        if (bytes.size() <= 2) {
            if (!bytes.empty())
                p[0] = bytes[0];
            if (bytes.size() == 2)
                p[1] = bytes[1];
            return p + bytes.size();
        }
        return std::copy(bytes.begin(), bytes.end(), p);
    }

    bool m_trim;
    char16_t m_separatorUnit;
    std::string m_separator;
    char m_separatorByte = 0; // the separator when it is one byte
    std::string m_lineEnd;
    ExportCellText::AsciiStops m_plainStops;
    ExportCellText::AsciiStops m_quoteStops;
    QByteArray m_point;
    char m_pointByte = 0; // the point when it is one byte that needs no quotes
    bool m_pointHasSeparator = false;
    std::size_t m_valueBytes = 0;
    std::string m_true;
    std::string m_false;
};

} // namespace corvel
