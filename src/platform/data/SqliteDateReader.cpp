#include "platform/data/SqliteDateReader.h"

#include "platform/core/CorvelError.h"
#include "platform/data/CivilDate.h"

#include <cmath>
#include <sqlite3.h>

namespace corvel {

namespace {

constexpr qint64 MsPerDay = 86400000;

// The value of `count` digits at `p`, or -1 when one is no digit.
int digits(const char* p, int count)
{
    int v = 0;
    for (int i = 0; i < count; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// "HH:mm", "HH:mm:ss" or "HH:mm:ss.z" to ".zzz", the whole of `size`.
bool readClock(const char* p, int size, int& msOfDay)
{
    if ((size != 5 && size != 8 && (size < 10 || size > 12)) || p[2] != ':')
        return false;
    const int h = digits(p, 2), mi = digits(p + 3, 2);
    int sec = 0, ms = 0;
    if (size >= 8) {
        if (p[5] != ':')
            return false;
        sec = digits(p + 6, 2);
        if (size >= 10) {
            if (p[8] != '.')
                return false;
            ms = digits(p + 9, size - 9);
            for (int i = size - 9; i < 3; ++i)
                ms *= 10;
        }
    }
    // digits() gives -1 for what is no number; SQLite's hour 24 is left to SQLite
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec > 59 || ms < 0)
        return false;
    msOfDay = ((h * 60 + mi) * 60 + sec) * 1000 + ms;
    return true;
}

bool hasDigit(const char* p, int size)
{
    for (int i = 0; i < size; ++i) {
        if (p[i] >= '0' && p[i] <= '9')
            return true;
    }
    return false;
}

} // namespace

SqliteDateReader::~SqliteDateReader()
{
    sqlite3_finalize(m_julianDay);
    sqlite3_close(m_db);
}

bool SqliteDateReader::readCommon(const char* p, int size, Reading& out)
{
    if (size >= 10 && p[4] == '-' && p[7] == '-') {
        const int y = digits(p, 4), mo = digits(p + 5, 2), d = digits(p + 8, 2);
        if (!CivilDate::isValid(y, mo, d))
            return false;
        out.julianDay = CivilDate::julianDay(y, mo, d);
        out.msOfDay = 0;
        return size == 10 || ((p[10] == ' ' || p[10] == 'T') && readClock(p + 11, size - 11, out.msOfDay));
    }
    // a time alone lies on 2000-01-01, as SQLite reads it
    out.julianDay = CivilDate::julianDay(2000, 1, 1);
    return readClock(p, size, out.msOfDay);
}

bool SqliteDateReader::read(const char* text, int size, Reading& out)
{
    // A text without a digit ("now") names no stored date.
    return readCommon(text, size, out) || (hasDigit(text, size) && readBySqlite(text, size, out));
}

bool SqliteDateReader::readBySqlite(const char* text, int size, Reading& out)
{
    if (!m_julianDay) {
        if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                != SQLITE_OK
            || sqlite3_prepare_v2(m_db, "select julianday(?1)", -1, &m_julianDay, nullptr) != SQLITE_OK)
            throw CorvelError(QStringLiteral("SQLite no puede leer fechas: %1")
                                  .arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
    }
    sqlite3_reset(m_julianDay);
    sqlite3_bind_text(m_julianDay, 1, text, size, SQLITE_STATIC);
    const bool found
        = sqlite3_step(m_julianDay) == SQLITE_ROW && sqlite3_column_type(m_julianDay, 0) != SQLITE_NULL;
    if (found) {
        // SQLite counts milliseconds from the Julian epoch, a noon; QDate's days start at midnight.
        const qint64 ms
            = std::llround(sqlite3_column_double(m_julianDay, 0) * double(MsPerDay)) + MsPerDay / 2;
        out.julianDay = ms >= 0 ? ms / MsPerDay : -((-ms + MsPerDay - 1) / MsPerDay);
        out.msOfDay = int(ms - out.julianDay * MsPerDay);
    }
    sqlite3_reset(m_julianDay);
    sqlite3_clear_bindings(m_julianDay);
    return found;
}

} // namespace corvel
