// Cube definition text, both forms: what the reader makes of it keeps to the field limit and
// numbers every area from 0, and the user layout written for it reads back unchanged.
#include "FuzzCheck.h"

#include "documents/cube/CubeLayoutXml.h"
#include "documents/definitions/CubeDefinitionReader.h"
#include "documents/definitions/DefinitionXml.h"
#include "platform/core/CorvelError.h"

#include <QSet>
#include <array>

using namespace corvel;

namespace {

void checkAreas(const PivotLayout& layout)
{
    std::array<int, 4> next {};
    for (const PivotField& f : layout.fields)
        fuzz::check(f.areaIndex == next[std::size_t(f.area)]++, "area positions not numbered in order");
}

// Names a layout text carries as they are: unique, and nothing the writer drops.
bool namesTravel(const PivotLayout& layout)
{
    QSet<QString> seen;
    for (const PivotField& f : layout.fields) {
        if (f.fieldName.isEmpty() || seen.contains(f.fieldName)
            || DefinitionXml::escape(f.fieldName).isEmpty())
            return false;
        for (QChar c : f.fieldName)
            if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n')
                && c != QLatin1Char('\r'))
                return false;
        seen.insert(f.fieldName);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzz::textOf(data, size);
    CubeDefinition read;
    try {
        read = CubeDefinitionReader::read(text);
    } catch (const CorvelError&) {
        return 0;
    }
    fuzz::check(read.layout.fields.size() <= CubeDefinitionReader::kMaxFields, "more fields than the limit");
    checkAreas(read.layout);
    if (!namesTravel(read.layout))
        return 0;
    const QString layoutText = CubeLayoutXml::ObtenerConfiguracionUsuario(read.layout, {});
    PivotLayout again = read.layout;
    try {
        CubeLayoutXml::AplicarConfiguracionUsuario(layoutText, again);
    } catch (const CorvelError& e) {
        fuzz::fail("a written layout is refused", e.message() + QLatin1Char('\n') + layoutText);
    }
    fuzz::check(again.fields == read.layout.fields, "layout of a definition written and read", layoutText);
    return 0;
}
