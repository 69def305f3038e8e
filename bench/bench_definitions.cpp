// Table definition documents (a 300-field table, read and written) and form layout texts
// (500 controls in 50 tabbed pages, read and written).
#include "documents/definitions/FormLayoutText.h"
#include "documents/definitions/TableDefinitionReader.h"
#include "documents/definitions/TableDefinitionWriter.h"

#include <benchmark/benchmark.h>

using namespace corvel;

namespace {

// Only field 0 is a key. Fields with i % 3 == 0 are texts and the others integers, so 300 fields
// give 100 texts. Fields with i % 10 == 1 (1, 11, 21, …) get a list reference with options 0 to 7,
// which makes 30 lists for 300 fields. Each description holds an accented letter, so the text is
// not plain ASCII.
TableDefinition makeDefinition(int fields)
{
    TableDefinition def;
    def.name = QStringLiteral("tabla");
    def.longDescriptionExpression = QStringLiteral("Campo1;Campo2");
    for (int i = 0; i < fields; ++i) {
        FieldDefinition f;
        f.name = QStringLiteral("Campo%1").arg(i);
        f.type = i % 3 == 0 ? QStringLiteral("texto") : QStringLiteral("entero");
        f.length = 50;
        f.description = QStringLiteral("Descripción del campo %1").arg(i);
        f.isKey = i == 0;
        if (i % 10 == 1) {
            f.reference.type = FieldReference::List;
            for (int o = 0; o < 8; ++o)
                f.reference.options << ReferenceOption { o, QStringLiteral("Opción %1").arg(o) };
        }
        def.fields << f;
    }
    return def;
}

// Control i goes on page i / 10. A page's group is made under the tabbed "Paginas" group when its
// first control arrives, so 500 controls fill 50 pages of ten and 50 controls fill 5. Each control
// is kept both in components and as an item of its page in the tree.
FormLayout makeLayout(int controls)
{
    FormLayout layout;
    LayoutTree& t = layout.tree;
    t.addGroup(QStringLiteral("Paginas"), t.root(), LayoutOrientation::Tabs);
    for (int i = 0; i < controls; ++i) {
        const QString page = QStringLiteral("Pagina%1").arg(i / 10);
        if (!t.grupo(page))
            t.addGroup(page, QStringLiteral("Paginas"), LayoutOrientation::Vertical, page);
        LayoutComponent c;
        c.type = LayoutComponent::campo();
        c.name = QStringLiteral("Campo%1").arg(i);
        c.fieldName = QStringLiteral("Dato%1").arg(i);
        c.width = 121;
        c.height = 21;
        layout.components << c;
        t.addItem(c.name, c.fieldName, c.width, c.height, page);
    }
    return layout;
}

// Only reading is timed, because the text is written once beforehand. The bytes counted are the
// text's QChar count, not its encoded size.
void ReadDefinition(benchmark::State& state)
{
    const QString text = TableDefinitionWriter::write(makeDefinition(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(TableDefinitionReader::read(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * text.size());
}

void WriteDefinition(benchmark::State& state)
{
    const TableDefinition def = makeDefinition(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TableDefinitionWriter::write(def));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The input text comes from FormLayoutText::write, while WriteLayout times writeInLayoutOrder.
void ReadLayout(benchmark::State& state)
{
    const QString text = FormLayoutText::write(makeLayout(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(FormLayoutText::read(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * text.size());
}

void WriteLayout(benchmark::State& state)
{
    const FormLayout layout = makeLayout(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(FormLayoutText::writeInLayoutOrder(layout));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(ReadDefinition)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteDefinition)->Arg(300)->Unit(benchmark::kMillisecond);
// 50 and 500 controls give 5 and 50 tabbed pages.
BENCHMARK(ReadLayout)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteLayout)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
