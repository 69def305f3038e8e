#pragma once

#include <QString>

namespace corvel {

// The translated text of a caption key in the user's language ("" when none); the shell
// answers it from its translation table.
class CaptionTranslator {
public:
    virtual ~CaptionTranslator() = default;
    // A translation pass begins: texts changed since the last pass count from here.
    virtual void begin() { }
    virtual QString text(const QString& key) = 0;
};

} // namespace corvel
