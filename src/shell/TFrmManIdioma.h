#pragma once

// The translation table: the rows of "idiomas.csv" (language|key|text, UTF-8, first line a
// heading) in a MemTable, and the lookup of the one text for a key in a language.
//
// Callers create it, set Idioma, ask their keys and drop it; the file is read at each
// creation, so a changed file counts from the next pass. A missing or unreadable file gives an
// empty table (every lookup answers ""), reported once per process, not at every pass.
// A class used from one thread.

#include "platform/data/MemTable.h"

#include <QString>
#include <functional>

namespace corvel {

class TFrmManIdioma {
public:
    struct Row {
        QString language;
        QString componentId;
        QString text;
    };

    // Reads `file` (by default the file beside the program, see defaultPath).
    explicit TFrmManIdioma(const QString& file = defaultPath());

    QString Idioma() const { return FIdioma; }
    void setIdioma(const QString& language) { FIdioma = language; }

    // The text of the only row whose language is Idioma() and whose key is `Valor` (both exact,
    // case and accents as they stand); "" when no row or more than one matches. Leaves the
    // table filtered on that language and key.
    QString ObtenerTexto(const QString& Valor);

    // Reads the file and appends its rows (a second call appends them again).
    void CargarIdiomas();

    MemTable& TablaIdiomas() { return m_table; }
    QString file() const { return m_file; }
    // Why the file could not be read; empty when it was.
    QString loadError() const { return m_error; }

    // One data line cut at the first and the second "|"; nothing trimmed.
    static Row splitLine(const QString& line);
    // The text's lines (CR LF, LF or CR), a leading byte-order mark dropped.
    static QStringList lines(const QByteArray& content);

    // "idiomas.csv" beside the program, else in the per-user data folder, else in the
    // installed share folder; the first of them when none exists.
    static QString defaultPath();

    // Who hears of a file that cannot be read (once per process); by default the log.
    static void setFileNotice(std::function<void(const QString& message)> notice);
    // Tests: the next failure is reported again.
    static void resetFileNotice();

    static constexpr int LanguageWidth = 20;
    static constexpr int ComponentIdWidth = 255;
    static constexpr int TextWidth = 255;

private:
    MemTable m_table;
    QString m_file;
    QString m_error;
    QString FIdioma;
    QString FIdComponente;
    int m_languageField = 0;
    int m_idField = 0;
    int m_textField = 0;
};

} // namespace corvel
