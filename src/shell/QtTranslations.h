#pragma once

#include <QString>

namespace corvel {

// Qt's own dialogs and buttons (file chooser, Yes/No) in the language the user chose. A class
// used from the user-interface thread.
class QtTranslations {
public:
    // Replaces the installed translation with the one of `language` ("Español", "English",
    // "Português"); English and unknown languages keep Qt's own texts. False when the catalog
    // of a known language is missing.
    static bool follow(const QString& language);
    // The locale whose catalog a language uses; empty for Qt's own English.
    static QString localeName(const QString& language);
};

} // namespace corvel
