#include "shell/controller/DocumentKindTable.h"

#include "documents/cube/CubeViewer.h"
#include "documents/dataset/DataSetViewer.h"
#include "documents/form/FormViewer.h"
#include "documents/webpage/WebPageViewer.h"
#include "shell/controller/ViewerFactory.h"

#include <array>

namespace corvel {

namespace {

// Adapts a step written for one viewer interface to the row's DocumentView.
template <typename V, typename F> auto as(F step)
{
    return [step](auto& document, auto&&... rest) {
        using Target
            = std::conditional_t<std::is_const_v<std::remove_reference_t<decltype(document)>>, const V, V>;
        return step(static_cast<Target&>(document), rest...);
    };
}

QString byName(const auto& viewer, const QString&)
{
    return viewer.Nombre();
}

std::array<DocumentKindRow, 7> makeTable()
{
    return { {
        {
            OpenKind::DataSet,
            std::nullopt,
            5,
            [](ViewerFactory& f, TabKey tab) -> DocumentView* { return f.createDataSetViewer(tab); },
            as<DataSetViewer>([](DataSetViewer& v, const DocumentRequest& r) {
                v.setCallBackPrincipal(r.callback);
                v.setTabTag(r.tabTag);
                v.setActualId(r.id);
            }),
            as<DataSetViewer>([](const DataSetViewer& v) { return v.ActualId() != 0; }),
            as<DataSetViewer>([](const DataSetViewer& v, const QString& c) { return byName(v, c); }),
            {},
            [](const DocumentRequest& r) { return QStringLiteral("Conjunto de datos %1").arg(r.id); },
            {},
        },
        {
            OpenKind::Cube,
            1,
            std::nullopt,
            [](ViewerFactory& f, TabKey tab) -> DocumentView* { return f.createCubeViewer(tab); },
            as<CubeViewer>([](CubeViewer& v, const DocumentRequest& r) {
                v.setEjecutaCallBack(r.callback);
                v.setActualId(r.id);
            }),
            as<CubeViewer>([](const CubeViewer& v) { return v.ActualId() != 0; }),
            as<CubeViewer>([](const CubeViewer& v, const QString& c) { return byName(v, c); }),
            as<CubeViewer>([](CubeViewer& v, const DocumentRequest&) { v.setGraficoVisible(true); }),
            [](const DocumentRequest& r) { return QStringLiteral("Cubo %1").arg(r.id); },
            {},
        },
        {
            OpenKind::WebPage,
            0,
            std::nullopt,
            [](ViewerFactory& f, TabKey tab) -> DocumentView* { return f.createWebPageViewer(tab); },
            as<WebPageViewer>([](WebPageViewer& v, const DocumentRequest& r) { v.setActualId(r.id); }),
            as<WebPageViewer>([](const WebPageViewer& v) { return v.ActualId() != 0; }),
            as<WebPageViewer>([](const WebPageViewer& v, const QString& c) { return byName(v, c); }),
            {},
            [](const DocumentRequest& r) { return QStringLiteral("Página web %1").arg(r.id); },
            {},
        },
        {
            OpenKind::WebAddress,
            0,
            std::nullopt,
            [](ViewerFactory& f, TabKey tab) -> DocumentView* { return f.createWebPageViewer(tab); },
            as<WebPageViewer>([](WebPageViewer& v, const DocumentRequest& r) {
                if (r.remoteContent)
                    v.allowRemoteContent();
                v.setURL(r.url);
            }),
            [](const DocumentView&) { return false; },
            {},
            {},
            [](const DocumentRequest&) { return QString(); },
            [](const DocumentRequest& r) { return r.url; },
        },
        {
            OpenKind::Form,
            std::nullopt,
            std::nullopt,
            [](ViewerFactory& f, TabKey tab) -> DocumentView* { return f.createFormViewer(tab); },
            as<FormViewer>([](FormViewer& v, const DocumentRequest& r) {
                v.setCallBackPrincipal(r.callback);
                v.setTabla(r.table);
                v.setDisenando(r.designing);
                v.setActualId(r.id);
            }),
            as<FormViewer>([](const FormViewer& v) { return v.ActualId() != 0; }),
            as<FormViewer>([](const FormViewer& v, const QString& current) {
                return current.trimmed().isEmpty() ? v.NombreFormulario() : QString();
            }),
            as<FormViewer>([](FormViewer& v, const DocumentRequest& r) { v.setEstadoDiseno(r.designing); }),
            [](const DocumentRequest& r) {
                return QStringLiteral("Formulario %1 %2").arg(r.table).arg(r.id);
            },
            {},
        },
        {
            OpenKind::PermissionEditor,
            std::nullopt,
            std::nullopt,
            [](ViewerFactory& f, TabKey tab) { return f.createPermissionEditor(tab); },
            [](DocumentView&, const DocumentRequest&) {},
            [](const DocumentView&) { return false; },
            [](const DocumentView&, const QString&) { return QStringLiteral("Permiso"); },
            {},
            [](const DocumentRequest&) { return QStringLiteral("Permiso"); },
            {},
        },
        { OpenKind::Empty, 7, std::nullopt, {}, {}, {}, {}, {}, {}, {} },
    } };
}

} // namespace

const DocumentKindRow& documentKindRow(OpenKind kind)
{
    static const std::array<DocumentKindRow, 7> table = makeTable();
    for (const DocumentKindRow& row : table)
        if (row.kind == kind)
            return row;
    return table.back();
}

} // namespace corvel
