#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <gtest/gtest.h>

namespace corvel::test {

// The days whose midnight America/Santiago skips (its clocks go from 23:59:59 to 01:00).
inline const QList<QDate>& skippedMidnights()
{
    static const QList<QDate> days { QDate(2020, 9, 6), QDate(2021, 9, 5), QDate(2022, 9, 11),
        QDate(2023, 9, 3), QDate(2024, 9, 8), QDate(2025, 9, 7), QDate(2026, 9, 6) };
    return days;
}

// Tests named "SkippedMidnight" also run with TZ=America/Santiago; there the zone must really
// skip those midnights, or the run proves nothing.
inline void expectZoneSkipsMidnightsWhenSet()
{
    if (qgetenv("TZ") != "America/Santiago")
        return;
    for (const QDate& day : skippedMidnights())
        ASSERT_FALSE(QDateTime(day, QTime(0, 0)).isValid()) << qPrintable(day.toString(Qt::ISODate));
}

} // namespace corvel::test
