#pragma once

#include <QString>

namespace corvel {

// Edits a text in the external editor named by corvel.ini ("[editor] program=", which may
// carry its own arguments and must wait until the file is closed).
class ExternalEditor {
public:
    // The configured command, empty when none.
    static QString command();
    // The text to show on the edit button when no editor is configured.
    static QString setupHint();
    // Writes `text` to a new temporary file ending in `suffix`, runs the editor on it and
    // returns the file's text afterwards. Raises CorvelError when no editor is configured, it
    // cannot start, or it ends with an exit code other than 0; the file is removed either way.
    static QString edit(const QString& text, const QString& suffix);
};

} // namespace corvel
