/*
 * Builds the static table of document kinds that the main window consults. Each row gives the
 * kind's object type code, how to show one by Id, its functionalities, its ribbon rule and the
 * opener steps that create a viewer, load it, test the load and caption it. documentKinds builds
 * the rows once; the lookups find a row by kind or by type code. ribbonRuleFor maps a type to its
 * row's rule, with a separate rule when no document is active.
 */
#include "shell/controller/DocumentKindTable.h"

#include "documents/common/ObjectTypeTable.h"
#include "documents/cube/CubeViewer.h"
#include "documents/dataset/DataSetViewer.h"
#include "documents/form/FormViewer.h"
#include "documents/webpage/WebPageViewer.h"
#include "shell/controller/MainWindowController.h"
#include "shell/controller/ViewerFactory.h"

#include "documents/cube/CubeController.h"
#include "documents/dataset/DataSetController.h"
#include "documents/form/FormController.h"
#include "documents/webpage/WebPageController.h"

namespace corvel {

namespace {

// Adapts a step written for one viewer interface to the row's DocumentView.
template <typename V, typename F> auto as(F step)
{
    // The generic lambda casts the DocumentView to V, keeping it const when it arrives const, so
    // one adapter serves the mutable load and beforeShow steps and the const loaded and caption
    // steps; the cast is unchecked, so the row's create step must have made a V.
    return [step](auto& document, auto&&... rest) {
        using Target
            = std::conditional_t<std::is_const_v<std::remove_reference_t<decltype(document)>>, const V, V>;
        return step(static_cast<Target&>(document), rest...);
    };
}

// The caption and load test shared by the viewers that load a definition by Id.
const auto byName
    = [](const auto& viewer, const DocumentRequest&, const QString&) { return viewer.Nombre(); };
// A viewer counts as loaded once its Id is non-zero, as these viewers answer 0 until the
// definition has loaded.
const auto byId = [](const auto& viewer, const DocumentRequest&) { return viewer.ActualId() != 0; };

// The hidden buttons of the ribbon rules that hide the small paging buttons too.
std::vector<const char*> withPaging(std::vector<const char*> hidden)
{
    // The four paging buttons go in front: withPaging({"bZoom"}) gives five names starting with
    // bPrimeraPagina.
    hidden.insert(
        hidden.begin(), { "bPrimeraPagina", "bUltimaPagina", "bPaginaAnterior", "bPaginaSiguiente" });
    return hidden;
}

const RibbonRule& noDocumentRule()
{
    // The rule ribbonRuleFor returns for NoDocumentType: editing and paging buttons hidden, the
    // document commands disabled.
    static const RibbonRule rule {
        .hidden
        = withPaging({ "bCortar", "bCopiar", "bImprimir", "bPegar", "bZoom", "bEjecutar", "bGrafico" }),
        .disabled = { "blActualizar", "blImportar", "blExportar", "blImprimir", "blTotalizadores", "blAbrir",
            "blGrabar", "blNuevo" },
    };
    return rule;
}

DocumentKindRow dataSetRow()
{
    return {
        .kind = DocumentKind::DataSet,
        .typeCode = typeCode(ObjectType::DataSet),
        .activeType = typeCode(ObjectType::DataSet),
        .show = [](MainWindowController& c, qint64 id) { c.MostrarConjuntoDeDatos(id); },
        .functionalities = &DataSetController::Funcionalidades,
        .ribbon = {
            .grants = { { 2, { "blActualizar" } }, { 3, { "blNuevo" } }, { 4, { "blAbrir" } },
                { 5, { "blEliminar" } }, { 6, { "blExportar", "dxBarSubItem13", "blExportar2" } },
                { 7, { "blTotalizadores" } }, { 8, { "blGrabar" } }, { 9, { "blHistorial" } },
                { 10, { "blImportar" } } },
            .hidden = withPaging({ "bImprimir", "bZoom", "bCortar", "bCopiar", "bPegar", "bEjecutar", "bGrafico" }),
            .disabled = { "blImprimir", "blConfigurar" },
        },
        .opener = {
            .image = 5,
            .create = [](ViewerFactory& f, TabKey tab) -> DocumentView* { return f.createDataSetViewer(tab); },
            .load = as<DataSetViewer>([](DataSetViewer& v, const DocumentRequest& r) {
                // The callback and tab tag must be set before setActualId, which loads the
                // definition and may run it at once.
                v.setCallBackPrincipal(r.callback);
                v.setTabTag(r.tabTag);
                v.setActualId(r.id);
            }),
            .loaded = as<DataSetViewer>(byId),
            .caption = as<DataSetViewer>(byName),
            .placeholderCaption
            = [](const DocumentRequest& r) { return QStringLiteral("Conjunto de datos %1").arg(r.id); },
        },
    };
}

DocumentKindRow cubeRow()
{
    return {
        .kind = DocumentKind::Cube,
        .typeCode = typeCode(ObjectType::Cube),
        .activeType = typeCode(ObjectType::Cube),
        .show = [](MainWindowController& c, qint64 id) { c.MostrarCubo(id); },
        .functionalities = &CubeController::Funcionalidades,
        .ribbon = {
            .grants = { { 2, { "blActualizar" } }, { 3, { "blExportar" } }, { 4, { "blConfigurar" } } },
            .hidden = withPaging({ "bCopiar", "bCortar", "bImprimir", "bPegar", "bZoom", "bEjecutar" }),
            .shown = { "bGrafico" },
            .disabled = { "blImprimir", "blTotalizadores", "blAbrir", "blGrabar", "blNuevo", "blEliminar" },
        },
        .opener = {
            .tag = 1,
            .create = [](ViewerFactory& f, TabKey tab) -> DocumentView* { return f.createCubeViewer(tab); },
            .load = as<CubeViewer>([](CubeViewer& v, const DocumentRequest& r) {
                // The callback is set before setActualId, as the cube viewer requires; the chart
                // is made visible later, in beforeShow.
                v.setEjecutaCallBack(r.callback);
                v.setActualId(r.id);
            }),
            .loaded = as<CubeViewer>(byId),
            .caption = as<CubeViewer>(byName),
            .beforeShow = as<CubeViewer>([](CubeViewer& v, const DocumentRequest&) { v.setGraficoVisible(true); }),
            .placeholderCaption = [](const DocumentRequest& r) { return QStringLiteral("Cubo %1").arg(r.id); },
        },
    };
}

// A page opened on an address has no definition: it keeps the caption it was given and its
// tab goes when the address fails.
DocumentKindRow webPageRow()
{
    // activeType is NoDocumentType, the value ribbonRuleFor maps to the no-document rule.
    return {
        .kind = DocumentKind::WebPage,
        .typeCode = typeCode(ObjectType::WebPage),
        .activeType = NoDocumentType,
        .show = [](MainWindowController& c, qint64 id) { c.MostrarPaginaWeb(id); },
        .functionalities = &WebPageController::Funcionalidades,
        .opener = {
            .tag = 0,
            .create
            = [](ViewerFactory& f, TabKey tab) -> DocumentView* { return f.createWebPageViewer(tab); },
            .load = as<WebPageViewer>([](WebPageViewer& v, const DocumentRequest& r) {
                // Without an address the page loads by Id like the other kinds; with one, loaded
                // below stays false and the caption stays empty.
                if (!r.url) {
                    v.setActualId(r.id);
                    return;
                }
                // Remote content is allowed before setURL so the first load already has it.
                if (r.remoteContent)
                    v.allowRemoteContent();
                v.setURL(*r.url);
            }),
            .loaded = as<WebPageViewer>(
                [](const WebPageViewer& v, const DocumentRequest& r) { return !r.url && byId(v, r); }),
            .caption
            = as<WebPageViewer>([](const WebPageViewer& v, const DocumentRequest& r, const QString& c) {
                  return r.url ? QString() : byName(v, r, c);
              }),
            .placeholderCaption =
                [](const DocumentRequest& r) {
                    // With an address the placeholder caption is empty and placeholderText carries
                    // the address.
                    return r.url ? QString() : QStringLiteral("Página web %1").arg(r.id);
                },
            .placeholderText = [](const DocumentRequest& r) { return r.url.value_or(QString()); },
        },
    };
}

DocumentKindRow formRow()
{
    // Showing by Id opens it on table "formulario" and not in design.
    return {
        .kind = DocumentKind::Form,
        .typeCode = typeCode(ObjectType::Form),
        .activeType = typeCode(ObjectType::Form),
        .show = [](MainWindowController& c,
                    qint64 id) { c.MostrarFormulario(QStringLiteral("formulario"), id, false); },
        .functionalities = &FormController::Funcionalidades,
        .ribbon = {
            .grants = { { 2, { "blGrabar" } } },
            .hidden = { "bEjecutar", "bGrafico" },
            .disabled = { "blTotalizadores", "blExportar" },
            .enabledInDesign = { "blNuevo", "blGrabar" },
        },
        .opener = {
            .create = [](ViewerFactory& f, TabKey tab) -> DocumentView* { return f.createFormViewer(tab); },
            .load = as<FormViewer>([](FormViewer& v, const DocumentRequest& r) {
                // Table and design state are set before setActualId loads the definition.
                v.setCallBackPrincipal(r.callback);
                v.setTabla(r.table);
                v.setDisenando(r.designing);
                v.setActualId(r.id);
            }),
            .loaded = as<FormViewer>(byId),
            .caption = as<FormViewer>([](const FormViewer& v, const DocumentRequest&, const QString& current) {
                // The form's name is used only when the current caption is blank; otherwise an
                // empty string is returned.
                return current.trimmed().isEmpty() ? v.NombreFormulario() : QString();
            }),
            .beforeShow = as<FormViewer>([](FormViewer& v, const DocumentRequest& r) { v.setEstadoDiseno(r.designing); }),
            .placeholderCaption = [](const DocumentRequest& r) {
                // Example: table "formulario" and Id 12 give "Formulario formulario 12".
                return QStringLiteral("Formulario %1 %2").arg(r.table).arg(r.id);
            },
        },
    };
}

DocumentKindRow permissionEditorRow()
{
    // It sets no type code, so documentKindOfType never returns it; loaded is always false and
    // both captions are fixed to "Permiso".
    return {
        .kind = DocumentKind::PermissionEditor,
        .opener = {
            .create = [](ViewerFactory& f, TabKey tab) { return f.createPermissionEditor(tab); },
            .load = [](DocumentView&, const DocumentRequest&) {},
            .loaded = [](const DocumentView&, const DocumentRequest&) { return false; },
            .caption = [](const DocumentView&, const DocumentRequest&,
                           const QString&) { return QStringLiteral("Permiso"); },
            .placeholderCaption = [](const DocumentRequest&) { return QStringLiteral("Permiso"); },
        },
    };
}

// Type 7 names charts too; an empty tab is all the program shows of one.
DocumentKindRow emptyRow()
{
    // A row with no create or load step, only the tag, the grant and a show that opens an empty
    // tab.
    return {
        .kind = DocumentKind::Empty,
        .typeCode = typeCode(ObjectType::Chart),
        .show = [](MainWindowController& c, qint64) { c.MostrarPestanaVacia(); },
        .ribbon = { .grants = { { 2, { "blActualizar" } } } },
        .opener = { .tag = 7 },
    };
}

} // namespace

const std::vector<DocumentKindRow>& documentKinds()
{
    // Each row function runs once, on the first call.
    static const std::vector<DocumentKindRow> table
        = { dataSetRow(), cubeRow(), webPageRow(), formRow(), permissionEditorRow(), emptyRow() };
    return table;
}

const DocumentKindRow& documentKindRow(DocumentKind kind)
{
    for (const DocumentKindRow& row : documentKinds())
        if (row.kind == kind)
            return row;
    // An unknown kind falls back to the last row, so emptyRow must stay last in the table.
    return documentKinds().back();
}

const DocumentKindRow* documentKindOfType(int typeCode)
{
    // The first row whose type code equals the argument; a row with no type code never matches.
    for (const DocumentKindRow& row : documentKinds())
        if (row.typeCode == typeCode)
            return &row;
    return nullptr;
}

int objectTypeOf(DocumentKind kind)
{
    // A kind with no type code, such as the permission editor, gives NoDocumentType.
    return documentKindRow(kind).typeCode.value_or(NoDocumentType);
}

const RibbonRule& ribbonRuleFor(int type)
{
    // A default rule returned for a type no row claims; a chart type instead finds emptyRow and
    // gets its single grant.
    static const RibbonRule none;
    if (type == NoDocumentType)
        return noDocumentRule();
    const DocumentKindRow* row = documentKindOfType(type);
    return row ? row->ribbon : none;
}

} // namespace corvel
