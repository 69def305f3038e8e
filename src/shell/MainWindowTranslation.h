#pragma once

// The main window's translation pass: ribbon tabs, groups, large buttons and sub-menus, and the
// navigator's groups and items take the text of "FrmVantixPrincipal.<component>" when there
// is one; the grids' two texts always take theirs; the built-in texts follow the language.

#include <QString>
#include <functional>

namespace corvel {

class RibbonModel;
class TFrmManIdioma;
struct BuiltInTexts;

class MainWindowTranslation {
public:
    using TranslateBrowser = std::function<void(const std::function<QString(const QString&)>& text)>;

    struct Result {
        // The caption the navigator's filter label takes, empty to leave it.
        QString filterLabel;
    };

    static Result Traducir(
        TFrmManIdioma& tabla, RibbonModel& ribbon, const TranslateBrowser& navigator, BuiltInTexts& texts);

    // The built-in texts of a language ("Español", "English", "Português"; others change nothing).
    static Result applyBuiltinTexts(const QString& language, BuiltInTexts& texts);

    static QString formName() { return QStringLiteral("FrmVantixPrincipal"); }
};

} // namespace corvel
