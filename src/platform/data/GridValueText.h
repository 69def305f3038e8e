#pragma once

#include "platform/text/ValueLocale.h"

#include <QString>
#include <QtGlobal>

class QDate;
class QDateTime;
class QTime;

namespace corvel {

class MemTable;

// How the grid writes a value as text in a ValueLocale: numbers with at most 15 significant
// digits, times "HH:mm:ss", booleans "True"/"False", NULL as "". Without one, the texts of
// files and filters, whatever the process locale: "." decimals, ISO dates "yyyy-MM-dd".
class GridValueText {
public:
    static QString number(double value) { return ValueLocale::c().number(value); }
    static QString date(const QDate& date);
    static QString time(const QTime& time);
    static QString dateTime(const QDateTime& dateTime);
    static QString cell(const MemTable& table, int row, int field, const ValueLocale& locale);
};

} // namespace corvel
