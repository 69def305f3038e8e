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
    using TraducirNavegador = std::function<void(const std::function<QString(const QString&)>& texto)>;

    struct Resultado {
        // The caption the navigator's filter label takes, empty to leave it.
        QString etiquetaFiltro;
    };

    static Resultado Traducir(
        TFrmManIdioma& tabla, RibbonModel& ribbon, const TraducirNavegador& navegador, BuiltInTexts& textos);

    // The built-in texts of a language ("Español", "English", "Português"; others change nothing).
    static Resultado aplicarTextosIncorporados(const QString& idioma, BuiltInTexts& textos);

    static QString nombreFormulario() { return QStringLiteral("FrmVantixPrincipal"); }
};

} // namespace corvel
