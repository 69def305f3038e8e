/*
 * Table-driven tests that pin down, for each permission object type code, three things: the
 * functionalities the permission editor offers, the ribbon items each single grant enables, and
 * the ribbon settings the type applies with no grants. They also check that the document kind
 * table maps type codes and kinds both ways, and what MostrarObjeto opens for each type. Ribbon
 * differences are rendered as "name=v<visible>e<enabled>" strings, with "-" for an unset flag, so
 * an expectation reads as one line. Every ribbon state is computed for user 7 on object id 5, or
 * id 0 when no document is active.
 */
#include "ControllerFakes.h"

#include "shell/controller/DocumentKindTable.h"
#include "shell/controller/RibbonState.h"
#include "shell/permission/PermissionObjectTypes.h"

#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel::test;

namespace {

// A type no rule of the ribbon knows: only the steps every update runs.
constexpr int kUnknownType = 3;

struct TypeCase {
    const char* name;
    int type;
    std::optional<DocumentKind> document; // the active document the ribbon update sees
    const char* functionalities; // "code name" pairs the permission editor offers
    const char* grants; // "code:item" pairs the ribbon enables by the user's grants
    std::string rule; // what the type's update sets beyond the fixed steps, without grants
};

// Renders a list as "id text" pairs joined by commas, for example "1 Visualizar,2 Actualizar".
QString describe(const PermissionList& list)
{
    QStringList out;
    for (const PermissionListItem& item : list)
        out << QStringLiteral("%1 %2").arg(item.id).arg(item.text);
    return out.join(QLatin1Char(','));
}

RibbonState ribbonFor(
    int type, std::optional<DocumentKind> document, const PermissionTable& grants, bool design = false)
{
    RibbonInputs in;
    in.type = type;
    in.document = document;
    // With an active document the ribbon sees object 5; without one, 0.
    in.actualId = document ? 5 : 0;
    in.designState = design;
    in.permissions = &grants;
    in.userId = 7;
    return RibbonState::compute(in);
}

PermissionTable granting(int type, qint64 id, std::initializer_list<qint64> codes)
{
    PermissionTable table;
    // Starts from an empty table, so a call with no codes grants nothing.
    table.reset();
    for (qint64 code : codes)
        table.append({ type, id, code, 1 });
    return table;
}

// Every item, group and tab whose state differs between two updates, as "name=state".
QString difference(const RibbonState& state, const RibbonState& base)
{
    QStringList out;
    auto flag = [](std::optional<bool> v) { return v ? QString::number(*v) : QStringLiteral("-"); };
    for (auto it = state.items().cbegin(); it != state.items().cend(); ++it) {
        if (*it != base.item(it.key()))
            out << QStringLiteral("%1=v%2e%3").arg(it.key(), flag(it->visible), flag(it->enabled));
    }
    for (auto it = state.groups().cbegin(); it != state.groups().cend(); ++it) {
        if (base.group(it.key()) != *it)
            out << QStringLiteral("%1=%2").arg(it.key()).arg(*it);
    }
    return out.join(QLatin1Char(' '));
}

// For each functionality code, the items that a grant of only that code enables.
QString grantedItems(int type, std::optional<DocumentKind> document)
{
    const PermissionTable none = granting(type, 0, {});
    const RibbonState without = ribbonFor(type, document, none);
    QStringList out;
    // Codes 1 to 10 cover the highest code any type here offers. Each code is granted alone on the
    // same object the ribbon sees, and only items turned enabled by that grant are reported.
    for (qint64 code = 1; code <= 10; ++code) {
        const RibbonState with = ribbonFor(type, document, granting(type, document ? 5 : 0, { code }));
        for (auto it = with.items().cbegin(); it != with.items().cend(); ++it) {
            if (it->enabled == true && without.item(it.key()).enabled != true)
                out << QStringLiteral("%1:%2").arg(code).arg(it.key());
        }
    }
    return out.join(QLatin1Char(' '));
}

class ObjectTypeTable : public ::testing::TestWithParam<TypeCase> { };

TEST_P(ObjectTypeTable, OffersItsFunctionalitiesAndSetsItsRibbon)
{
    const TypeCase& c = GetParam();
    EXPECT_EQ(describe(PermissionObjectTypes::functionalities(c.type)).toStdString(), c.functionalities);
    EXPECT_EQ(grantedItems(c.type, c.document).toStdString(), c.grants);
    const PermissionTable none = granting(c.type, 0, {});
    // Comparing against the unknown type with no document cancels out the steps every update runs,
    // leaving only the type's own rule.
    EXPECT_EQ(difference(ribbonFor(c.type, c.document, none), ribbonFor(kUnknownType, std::nullopt, none))
                  .toStdString(),
        c.rule);
}

// The paging, clipboard, print, zoom, run and chart buttons that most kinds hide.
const std::string kHidden = "bCopiar=v0e- bCortar=v0e- bEjecutar=v0e- bGrafico=v0e- bImprimir=v0e- "
                            "bPaginaAnterior=v0e- bPaginaSiguiente=v0e- bPegar=v0e- bPrimeraPagina=v0e- "
                            "bUltimaPagina=v0e- bZoom=v0e-";

// For example, Cube differs from the base by showing bGrafico (v1). Report offers codes but
// enables nothing and sets nothing. Type 7 offers no functionality, yet a grant of code 2 still
// enables blActualizar.
INSTANTIATE_TEST_SUITE_P(DocumentKinds, ObjectTypeTable,
    ::testing::Values(TypeCase { "None", 0, std::nullopt, "", "",
                          kHidden + " blActualizar=v-e0 blImprimir=v-e0 blTotalizadores=v-e0" },
        TypeCase { "Cube", 1, DocumentKind::Cube, "1 Visualizar,2 Actualizar,3 Exportar,4 Configurar",
            "2:blActualizar 3:blExportar 4:blConfigurar",
            "bCopiar=v0e- bCortar=v0e- bEjecutar=v0e- bGrafico=v1e- bImprimir=v0e- bPaginaAnterior=v0e- "
            "bPaginaSiguiente=v0e- bPegar=v0e- bPrimeraPagina=v0e- bUltimaPagina=v0e- bZoom=v0e- "
            "blActualizar=v-e0 blConfigurar=v-e0 blImprimir=v-e0 blTotalizadores=v-e0" },
        TypeCase { "Report", 2, std::nullopt, "1 001,2 002,3 003,4 004", "", "" },
        TypeCase { "DataSet", 6, DocumentKind::DataSet,
            "1 Visualizar,2 Actualizar,3 Agregar,4 Modificar,5 Eliminar,6 Exportar,7 Totalizadores,8 "
            "Grabar,9 Historial,10 Importar",
            "2:blActualizar 3:blNuevo 4:blAbrir 5:blEliminar 6:blExportar 6:blExportar2 6:dxBarSubItem13 "
            "7:blTotalizadores 8:blGrabar 9:blHistorial 10:blImportar",
            kHidden + " blActualizar=v-e0 blConfigurar=v-e0 blImprimir=v-e0 blTotalizadores=v-e0" },
        TypeCase { "EmptyTabOrChart", 7, std::nullopt, "", "2:blActualizar", "blActualizar=v-e0" },
        TypeCase { "Form", 11, DocumentKind::Form, "1 Visualizar,2 Grabar", "2:blGrabar",
            "bEjecutar=v0e- bGrafico=v0e- blTotalizadores=v-e0" },
        TypeCase { "WebPage", 12, DocumentKind::WebPage, "1 Visualizar,2 Actualizar", "", "" },
        TypeCase { "Unknown", kUnknownType, std::nullopt, "", "", "" }),
    [](const auto& i) { return std::string(i.param.name); });

// Design mode alone enables blGrabar and blNuevo on a form, with no grants at all.
TEST(ObjectTypes, AFormInDesignMayAddAndSaveWhateverTheGrants)
{
    const PermissionTable none = granting(11, 0, {});
    EXPECT_EQ(
        difference(ribbonFor(11, DocumentKind::Form, none, true), ribbonFor(11, DocumentKind::Form, none))
            .toStdString(),
        "blGrabar=v-e1 blNuevo=v-e1");
}

TEST(DocumentKindTable, EveryKindHasOneRowAndEachTypeCodeMapsBackToItsKind)
{
    const std::vector<DocumentKind> kinds = { DocumentKind::DataSet, DocumentKind::Cube,
        DocumentKind::WebPage, DocumentKind::Form, DocumentKind::PermissionEditor, DocumentKind::Empty };
    // One row for each of the six kinds, no more.
    ASSERT_EQ(documentKinds().size(), kinds.size());
    QSet<int> codes;
    for (DocumentKind kind : kinds) {
        const DocumentKindRow& row = documentKindRow(kind);
        EXPECT_EQ(row.kind, kind);
        // Kinds without a type code are skipped, since they have no code to map back.
        if (!row.typeCode)
            continue;
        EXPECT_FALSE(codes.contains(*row.typeCode)) << *row.typeCode;
        codes.insert(*row.typeCode);
        ASSERT_NE(documentKindOfType(*row.typeCode), nullptr);
        EXPECT_EQ(documentKindOfType(*row.typeCode)->kind, kind);
        EXPECT_EQ(objectTypeOf(kind), *row.typeCode);
    }
    // Only these five codes have a kind; type 2, reports, has none.
    EXPECT_EQ(codes, (QSet<int> { 1, 6, 7, 11, 12 }));
    EXPECT_EQ(documentKindOfType(NoDocumentType), nullptr);
    EXPECT_EQ(documentKindOfType(2), nullptr) << "reports open nothing";
}

// What each functionality code of each object type means: the name the permission editor offers
// (null: none offered) and the ribbon items a grant of it enables, as the permission table, the
// ribbon and the viewers' lists define them.
struct PartGrant {
    int type;
    int code;
    const char* name;
    QStringList items;
};

const PartGrant kPartGrants[] = {
    { 1, 1, "Visualizar", {} },
    { 1, 2, "Actualizar", { "blActualizar" } },
    { 1, 3, "Exportar", { "blExportar" } },
    { 1, 4, "Configurar", { "blConfigurar" } },
    { 2, 1, "001", {} },
    { 2, 2, "002", {} },
    { 2, 3, "003", {} },
    { 2, 4, "004", {} },
    { 6, 1, "Visualizar", {} },
    { 6, 2, "Actualizar", { "blActualizar" } },
    { 6, 3, "Agregar", { "blNuevo" } },
    { 6, 4, "Modificar", { "blAbrir" } },
    { 6, 5, "Eliminar", { "blEliminar" } },
    { 6, 6, "Exportar", { "blExportar", "dxBarSubItem13", "blExportar2" } },
    { 6, 7, "Totalizadores", { "blTotalizadores" } },
    { 6, 8, "Grabar", { "blGrabar" } },
    { 6, 9, "Historial", { "blHistorial" } },
    { 6, 10, "Importar", { "blImportar" } },
    { 7, 2, nullptr, { "blActualizar" } },
    { 11, 1, "Visualizar", {} },
    { 11, 2, "Grabar", { "blGrabar" } },
    { 12, 1, "Visualizar", {} },
    { 12, 2, "Actualizar", {} },
};

TEST(DocumentKindTable, TheRowsGrantWhatEachFunctionalityCodeMeans)
{
    // These are the type codes listed in kPartGrants.
    for (int type : { 1, 2, 6, 7, 11, 12 }) {
        SCOPED_TRACE(type);
        PermissionList offered;
        QStringList expected;
        for (const PartGrant& g : kPartGrants) {
            if (g.type != type)
                continue;
            // A null name, as for type 7 code 2, adds ribbon items without offering the code in
            // the editor.
            if (g.name)
                offered.append({ QString::fromLatin1(g.name), g.code });
            for (const QString& item : g.items)
                expected << QStringLiteral("%1:%2").arg(g.code).arg(item);
        }
        expected.sort();
        EXPECT_EQ(describe(PermissionObjectTypes::functionalities(type)).toStdString(),
            describe(offered).toStdString());

        QStringList rowGrants;
        const DocumentKindRow* row = documentKindOfType(type);
        // Type 2 has no row, so its expected grants are empty on all three checks.
        if (row) {
            for (const RibbonGrant& grant : row->ribbon.grants) {
                for (const char* item : grant.items)
                    rowGrants << QStringLiteral("%1:%2").arg(grant.code).arg(QLatin1String(item));
            }
        }
        rowGrants.sort();
        EXPECT_EQ(
            rowGrants.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());

        // Only a viewer kind gets an active document here, matching how the ribbon sees an open
        // tab.
        const std::optional<DocumentKind> document
            = row && isViewer(row->kind) ? std::optional<DocumentKind>(row->kind) : std::nullopt;
        QStringList enabled = grantedItems(type, document).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        enabled.sort();
        EXPECT_EQ(
            enabled.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
    }
}

TEST(ObjectTypes, ThePermissionEditorOffersEachTypeWithItsCodeAndDefinitionTable)
{
    struct Type {
        const char* text;
        int code;
        const char* table;
    };
    const Type parts[] = {
        { "Conjunto de Datos", 6, "conjunto_dato" },
        { "Cubo", 1, "cubo" },
        { "Reporte", 2, "reporte" },
        { "Formulario", 11, "formulario" },
        { "Pagina Web", 12, "pagina_web" },
        { "Grafico", 7, "grafico" },
    };
    PermissionList expected;
    for (const Type& t : parts) {
        expected.append({ QString::fromLatin1(t.text), t.code });
        EXPECT_EQ(PermissionObjectTypes::tabla(t.code), QString::fromLatin1(t.table)) << t.text;
    }
    // The editor's type list must follow this order, not only this content.
    EXPECT_EQ(PermissionObjectTypes::types(), expected);
    EXPECT_EQ(PermissionObjectTypes::tabla(kUnknownType), std::nullopt);
}

struct ShowCase {
    const char* name;
    int type;
    QStringList made; // the tabs and viewers made, in order
    std::optional<bool> chartButton; // bGrafico's visibility after the ribbon update
    bool ribbonUpdated;
};

// Each case opens object 4 of one type on a fresh fixture, so the first tab gets key 1.
class MostrarObjetoTable : public ::testing::TestWithParam<ShowCase> { };

TEST_P(MostrarObjetoTable, OpensTheKindOfTheTypeAndSetsItsRibbon)
{
    const ShowCase& c = GetParam();
    ControllerFixture f;
    f.controller->MostrarObjeto(c.type, 4);
    QStringList made;
    for (const QString& line : f.calls)
        if (line.startsWith(QLatin1String("addTab")) || line.startsWith(QLatin1String("crear")))
            made << line;
    EXPECT_EQ(made, c.made);
    EXPECT_EQ(f.ribbon.itemVisible(QStringLiteral("bGrafico")), c.chartButton);
    // tbPrincipal having any value marks that a ribbon update ran; for example, a web page opens
    // its tab and viewer, yet the table expects no update.
    EXPECT_EQ(f.ribbon.groupVisible(QStringLiteral("tbPrincipal")).has_value(), c.ribbonUpdated);
}

INSTANTIATE_TEST_SUITE_P(DocumentKinds, MostrarObjetoTable,
    ::testing::Values(ShowCase { "None", 0, {}, false, true },
        ShowCase { "Cube", 1, { "addTab 1", "crear cubo 1" }, true, true },
        ShowCase { "Report", 2, {}, std::nullopt, false },
        ShowCase { "DataSet", 6, { "addTab 1", "crear conjunto 1" }, false, true },
        ShowCase { "EmptyTab", 7, { "addTab 1" }, std::nullopt, true },
        ShowCase { "Form", 11, { "addTab 1", "crear formulario 1" }, false, true },
        ShowCase { "WebPage", 12, { "addTab 1", "crear web 1" }, std::nullopt, false },
        ShowCase { "Unknown", kUnknownType, {}, std::nullopt, false }),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
