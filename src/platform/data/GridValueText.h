#pragma once

#include <QString>
#include <QtGlobal>

class QDate;
class QDateTime;
class QTime;

namespace corvel {

class MemTable;

// How the grid writes a value as text, whatever the process locale: numbers with "."
// (at most 15 significant digits), dates ISO "yyyy-MM-dd", times "HH:mm:ss", booleans
// "True"/"False", NULL as "".
class GridValueText {
public:
    static QString number(double value);
    static QString date(const QDate& date);
    static QString time(const QTime& time);
    static QString dateTime(const QDateTime& dateTime);
    static QString cell(const MemTable& table, int row, int field);
};

} // namespace corvel
