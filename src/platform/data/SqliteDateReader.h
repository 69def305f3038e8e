#pragma once

#include <QtGlobal>

struct sqlite3;
struct sqlite3_stmt;

namespace corvel {

// Reads the date and time texts of SQLite columns exactly when SQLite's own date and time
// functions read them, and as they read them. The common well-formed texts are read by hand, as
// a load reads one per cell; any other text is handed to SQLite itself, on an in-memory database
// of the reader's own opened at the first such text. Used from one thread.
class SqliteDateReader {
public:
    // A wall-clock reading: the day as QDate counts it and the milliseconds since its midnight.
    struct Reading {
        qint64 julianDay = 0;
        int msOfDay = 0;
    };

    SqliteDateReader() = default;
    ~SqliteDateReader();
    SqliteDateReader(const SqliteDateReader&) = delete;
    SqliteDateReader& operator=(const SqliteDateReader&) = delete;

    // False when SQLite reads no date or time in the text.
    bool read(const char* text, int size, Reading& out);

    // The hand-read forms: "yyyy-MM-dd", then " " or "T" and "HH:mm", ":ss", ".z" to ".zzz";
    // or such a time alone. False for any other text, which may still be a date to SQLite.
    static bool readCommon(const char* text, int size, Reading& out);

private:
    bool readBySqlite(const char* text, int size, Reading& out);

    sqlite3* m_db = nullptr; // owned
    sqlite3_stmt* m_julianDay = nullptr; // owned
};

} // namespace corvel
