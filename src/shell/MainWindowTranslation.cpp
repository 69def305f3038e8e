/*
 * Translates the main window's ribbon captions, its navigator and the grid's hint texts, then sets
 * the built-in texts by language name. Ribbon and navigator lookups use the key formName()
 * followed by "." and the component name; an empty answer keeps the current caption.
 * applyBuiltinTexts runs last, with the language of the same table.
 */
#include "shell/MainWindowTranslation.h"

#include "platform/model/BuiltInTexts.h"
#include "platform/model/RibbonModel.h"
#include "shell/TFrmManIdioma.h"

namespace corvel {

namespace {

// Only tabs, groups, large buttons and sub-items are translated; the default branch excludes every
// other kind.
bool isTranslated(RibbonElementKind kind)
{
    switch (kind) {
    case RibbonElementKind::Tab:
    case RibbonElementKind::Group:
    case RibbonElementKind::LargeButton:
    case RibbonElementKind::SubItem:
        return true;
    default:
        return false; // small buttons, combos, check items and menu entries keep their captions
    }
}

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

MainWindowTranslation::Result MainWindowTranslation::Traducir(
    TFrmManIdioma& tabla, RibbonModel& ribbon, const TranslateBrowser& navigator, BuiltInTexts& texts)
{
    // For example, the large button "blNuevo" is looked up under formName() followed by
    // ".blNuevo".
    const QString prefix = formName() + QLatin1Char('.');
    for (const QString& name : ribbon.names()) {
        if (!isTranslated(ribbon.kind(name)))
            continue;
        const QString text = tabla.ObtenerTexto(prefix + name);
        // An empty lookup leaves the caption the ribbon already has, so a table without a key
        // keeps the designed caption.
        if (!text.isEmpty())
            ribbon.setCaption(name, text);
    }
    if (navigator)
        navigator([&](const QString& component) { return tabla.ObtenerTexto(prefix + component); });
    // Unlike the ribbon captions, these two texts are assigned even when the lookup returns empty.
    texts.groupPanelHint = tabla.ObtenerTexto(QStringLiteral("Grilla.Agrupacion"));
    texts.emptyGridText = tabla.ObtenerTexto(QStringLiteral("Grilla.SinDatos"));
    return applyBuiltinTexts(tabla.Idioma(), texts);
}

// The language name must match exactly. Español and Português overwrite the fields; English leaves
// them as they are and returns a Result made from "Filter". Any other name changes nothing and
// returns an empty Result.
MainWindowTranslation::Result MainWindowTranslation::applyBuiltinTexts(
    const QString& language, BuiltInTexts& t)
{
    if (language == u("Español")) {
        t.sortAscending = u("Ordenar Ascendente");
        t.sortDescending = u("Ordenar Descendente");
        t.clearSorting = u("Desactivar Ordenamiento");
        t.groupByThisField = u("Agrupar Por Este Campo");
        t.removeFromGrouping = u("Remover Desde Agrupamiento");
        t.groupingArea = u("Area de agrupamiento");
        t.alignment = u("Alignment");
        t.alignLeft = u("Align Left");
        t.alignRight = u("Align Right");
        t.alignCenter = u("Align Center");
        t.hideColumn = u("Ocultar esta Columna");
        t.showHiddenFields = u("Mostrar Campos Ocultos");
        t.fitColumn = u("Ajustar columna");
        t.fitAllColumns = u("Ajustar todas las columnas");
        t.generalTotal = u("Total General");
        t.groupTotal = u("Total de agrupamiento");
        t.dateClear = u("Limpiar");
        t.dateNow = u("Ahora");
        t.dateOk = u("Aceptar");
        t.dateToday = u("Hoy");
        t.invalidDate = u("Fecha no válida");
        return {};
    }
    if (language == u("English"))
        return { u("Filter") };
    // Portuguese alone also sets the twelve month names, then falls through to the shared empty
    // return.
    if (language == u("Português")) {
        t.sortAscending = u("Classificar em ordem crescente");
        t.sortDescending = u("Classificar em ordem decrescente");
        t.clearSorting = u("Desativar classificação");
        t.groupByThisField = u("Agrupar através deste campo");
        t.removeFromGrouping = u("Remover do agrupamento");
        t.groupingArea = u("Remova o grupo");
        t.alignment = u("Alinhamento");
        t.alignLeft = u("Alinhar à esquerda");
        t.alignRight = u("Alinhar à direita");
        t.alignCenter = u("Alinhar ao centro");
        t.hideColumn = u("Ocultar esta coluna");
        t.showHiddenFields = u("Mostrar campos ocultos");
        t.fitColumn = u("Ajustar coluna");
        t.fitAllColumns = u("Ajustar todas as colunas");
        t.generalTotal = u("Total geral");
        t.groupTotal = u("Agrupamento total");
        t.dateClear = u("Limpiar");
        t.dateNow = u("Agora");
        t.dateOk = u("Aceitar");
        t.dateToday = u("Hoje");
        t.invalidDate = u("Data inválida");
        t.monthNames = { u("Janeiro"), u("Fevereiro"), u("Março"), u("Abril"), u("Maio"), u("Junho"),
            u("Julho"), u("Agosto"), u("Setembro"), u("Outubro"), u("Novembro"), u("Dezembro") };
    }
    return {};
}

} // namespace corvel
