#pragma once

#include <QDateTime>
#include <QString>

namespace corvel {

// One looked-up value of a parameter line with its conversions. A parser hands out the same
// object for every lookup, so callers read it at once.
class TOParserField {
public:
    TOParserField() = default;
    explicit TOParserField(const QString& text)
        : FString(text)
    {
    }

    QString AsString() const { return FString; }
    void setAsString(const QString& text) { FString = text; }

    // The trimmed text as a whole number; empty or anything else gives 0.
    qint64 AsInteger() const;
    void setAsInteger(qint64 value);

    // "." is the decimal separator whatever the process locale; empty or invalid gives 0.
    double AsFloat() const;
    void setAsFloat(double value);

    // Non-zero integer is true; written as "1" or "0".
    bool AsBoolean() const;
    void setAsBoolean(bool value);

    // Empty text gives the current date and time; a text that is no date-time raises
    // CorvelError. Written as "dd-MM-yyyy HH:mm:ss".
    QDateTime AsDateTime() const;
    void setAsDateTime(const QDateTime& value);

private:
    QString FString;
};

} // namespace corvel
