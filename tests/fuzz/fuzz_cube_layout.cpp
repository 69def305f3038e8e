// A user's cube layout text applied to a cube's fields: the arrangement it gives, written and
// applied again to the same fields, stays as it is.
#include "FuzzCheck.h"

#include "documents/cube/CubeLayoutXml.h"
#include "platform/core/CorvelError.h"

using namespace corvel;

namespace {

// Builds the same six fields on each call, including one named by a single space and one with a
// non-ASCII letter, so both applications start from equal fields.
PivotLayout cube()
{
    PivotLayout layout;
    const struct {
        const char* name;
        PivotArea area;
    } fields[] = { { "Region", PivotArea::Row }, { "Mes", PivotArea::Column }, { "Monto", PivotArea::Data },
        { "Producto", PivotArea::Filter }, { " ", PivotArea::Row }, { "A\u00f1o", PivotArea::Column } };
    // Numbered within each area, as the viewer keeps them.
    int next[4] = {};
    for (const auto& f : fields) {
        PivotField field;
        field.fieldName = QString::fromUtf8(f.name);
        field.area = f.area;
        // Region and the space field are both Row, so they get areaIndex 0 and 1.
        field.areaIndex = next[int(f.area)]++;
        field.visible = true;
        layout.fields.append(field);
    }
    return layout;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzz::textOf(data, size);
    PivotLayout applied = cube();
    CubeLayoutXml::ChartRead chart;
    try {
        // Input refused with CorvelError is not a failure; only text the writer produced must be
        // accepted.
        chart = CubeLayoutXml::AplicarConfiguracionUsuario(text, applied);
    } catch (const CorvelError&) {
        return 0;
    }
    CubeChartSettings settings;
    // Chart values the input left out default to visible with no diagram, and these are the values
    // expected back below.
    settings.visible = chart.visible.value_or(true);
    settings.diagram = chart.diagram.value_or(QString());
    const QString written = CubeLayoutXml::ObtenerConfiguracionUsuario(applied, settings);
    // The second apply starts from a fresh cube(), so the written text alone must reproduce the
    // arrangement.
    PivotLayout again = cube();
    CubeLayoutXml::ChartRead chartAgain;
    try {
        chartAgain = CubeLayoutXml::AplicarConfiguracionUsuario(written, again);
    } catch (const CorvelError& e) {
        fuzz::fail("a written layout is refused", e.message() + QLatin1Char('\n') + written);
    }
    fuzz::check(again == applied, "layout written and applied again", written);
    fuzz::check(chartAgain.visible == settings.visible, "chart visibility written and read", written);
    fuzz::check(
        chartAgain.diagram.value_or(QString()) == settings.diagram, "diagram written and read", written);
    return 0;
}
