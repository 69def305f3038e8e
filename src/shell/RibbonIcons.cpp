/*
 * Maps ribbon component names to freedesktop icon theme names in one static table and offers two
 * uses of it: apply pushes each matching icon onto a RibbonModel, and iconOf looks up a single
 * name. Several components may share one icon name, for example document-edit, and a name missing
 * from the table simply gets no icon. Table names that the given ribbon does not contain are
 * skipped, so one table serves ribbons carrying only some of these components.
 */
#include "shell/RibbonIcons.h"

#include "platform/model/RibbonModel.h"

#include <QHash>
#include <QString>

namespace corvel {

namespace {

const QHash<QString, QString>& icons()
{
    // A function-local static built on first use; the comment lines only group entries by ribbon
    // tab and play no part in lookup.
    static const QHash<QString, QString> all = {
        // Inicio
        { "blAlertas", "help-contents" },
        { "dxBarLargeButton98", "system-software-update" },
        { "dxBarLargeButton8", "dialog-password" },
        { "dxBarLargeButton11", "view-list-tree" },
        { "dxBarLargeButton79", "preferences-system" },
        { "blNuevo", "list-add" },
        { "blAbrir", "document-edit" },
        { "blEliminar", "edit-delete" },
        { "blActualizar", "view-refresh" },
        { "blGrabar", "document-save" },
        { "blPrimeraPagina", "go-first" },
        { "blPaginaAnterior", "go-previous" },
        { "blPaginaSiguiente", "go-next" },
        { "blUltimaPagina", "go-last" },
        { "blTotalizadores", "view-statistics" },
        { "dxBarLargeButton6", "help-about" },
        { "bEjecutar", "system-run" },
        { "blImportar", "document-import" },
        { "dxBarSubItem13", "document-export" },
        { "blExportar2", "document-export" },
        { "dxBarLargeButton96", "x-office-spreadsheet" },
        { "blImprimir", "document-print" },
        { "bImprimir", "document-print" },
        { "bGrafico", "office-chart-bar" },
        { "bParametros", "document-properties" },
        { "bFormulario", "document-edit" },
        { "bScript", "code-context" },
        { "bSeguridad", "security-high" },
        // Calendario
        { "blAcercaDe", "help-about" },
        { "btnOnTheWeb", "internet-web-browser" },
        { "blDia", "view-calendar-day" },
        { "blSemanaLaboral", "view-calendar-workweek" },
        { "blSemanaCompleta", "view-calendar-week" },
        { "blMes", "view-calendar-month" },
        { "blGantt", "view-calendar-timeline" },
        // Diseño
        { "dxBarLargeButton19", "system-users" },
        { "dxBarLargeButton20", "user-group-properties" },
        { "dxBarLargeButton17", "network-server-database" },
        { "dxBarLargeButton22", "table" },
        { "dxBarLargeButton23", "document-edit" },
        { "dxBarLargeButton18", "view-list-details" },
        { "dxBarLargeButton21", "document-print-preview" },
        { "dxBarLargeButton37", "office-chart-area-stacked" },
        { "dxBarLargeButton24", "image-x-generic" },
        { "dxBarLargeButton44", "application-x-executable" },
        { "dxBarLargeButton30", "configure" },
        { "dxBarLargeButton32", "document-properties" },
        { "dxBarLargeButton31", "document-edit" },
        { "dxBarLargeButton33", "code-context" },
        { "dxBarLargeButton43", "security-high" },
        { "dxBarLargeButton42", "system-run" },
        // Customer tabs
        { "dxBarLargeButton25", "system-users" },
        { "dxBarLargeButton26", "contact-new" },
        { "dxBarLargeButton35", "go-home" },
        { "dxBarLargeButton63", "map-flat" },
        { "dxBarLargeButton16", "view-history" },
        { "dxBarLargeButton54", "edit-clear" },
        { "dxBarLargeButton55", "document-import" },
        { "dxBarLargeButton56", "x-office-spreadsheet" },
        { "dxBarLargeButton57", "application-pdf" },
        { "dxBarLargeButton59", "office-chart-pie" },
        // Commands linked nowhere
        { "dxBarLargeButton95", "window-close" },
        { "dxBarLargeButton85", "x-office-spreadsheet" },
        { "dxBarLargeButton92", "x-office-spreadsheet" },
        { "dxBarLargeButton93", "text-csv" },
        { "dxBarButton36", "dialog-password" },
        { "dxbtnAbout", "help-about" },
        { "dxbSave", "document-save" },
        { "dxbExit", "application-exit" },
    };
    return all;
}

} // namespace

void RibbonIcons::apply(RibbonModel& ribbon)
{
    // QHash iteration order is unspecified, but each key is applied on its own, so the order does
    // not change the result.
    for (auto it = icons().cbegin(); it != icons().cend(); ++it) {
        // The contains check keeps setIcon from being called for components this ribbon lacks.
        if (ribbon.contains(it.key()))
            ribbon.setIcon(it.key(), it.value());
    }
}

QString RibbonIcons::iconOf(const QString& name)
{
    // QHash::value gives a default-constructed QString for an unknown name, so iconOf("blDia")
    // gives "view-calendar-day" and an unknown name gives an empty string.
    return icons().value(name);
}

} // namespace corvel
