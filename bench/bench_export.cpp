// Exporting a million-row, ten-column result: to CSV straight from the table (as the data-set
// viewer's text export does) and to .xlsx from the grid's view (typed cells, footer totals).
#include "platform/data/MemTable.h"
#include "platform/export/CsvWriter.h"
#include "platform/export/GridExportSheet.h"
#include "platform/export/TableExportSheet.h"
#include "platform/export/XlsxWriter.h"
#include "platform/model/GridEngine.h"

#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace corvel;

namespace {

constexpr int Rows = 1000000;

const MemTable& resultTable()
{
    static MemTable* table = [] {
        auto* t = new MemTable;
        t->addField(QStringLiteral("Id"), FieldKind::Int64);
        t->addField(QStringLiteral("Cliente"), FieldKind::Text, 40);
        t->addField(QStringLiteral("Ciudad"), FieldKind::Text, 30);
        t->addField(QStringLiteral("Producto"), FieldKind::Text, 30);
        t->addField(QStringLiteral("Cantidad"), FieldKind::Int32);
        t->addField(QStringLiteral("Precio"), FieldKind::Double);
        t->addField(QStringLiteral("Monto"), FieldKind::Double);
        t->addField(QStringLiteral("Descuento"), FieldKind::Double);
        t->addField(QStringLiteral("Fecha"), FieldKind::Date);
        t->addField(QStringLiteral("Activo"), FieldKind::Bool);
        t->open();
        t->reserveRows(Rows);
        const QDate start(2020, 1, 1);
        quint64 s = 88172645463325252ULL;
        auto next = [&] {
            s ^= s << 13;
            s ^= s >> 7;
            s ^= s << 17;
            return s;
        };
        for (int i = 0; i < Rows; ++i) {
            const int r = t->appendRow();
            const quint64 v = next();
            t->setInt64(r, 1, i + 1);
            t->setText(r, 2, QStringLiteral("Cliente %1").arg(v % 50000));
            t->setText(r, 3, QStringLiteral("Ciudad %1").arg(v % 300));
            t->setText(r, 4, QStringLiteral("Producto %1; tipo %2").arg(v % 2000).arg(v % 7));
            t->setInt64(r, 5, qint64(v % 100));
            t->setDouble(r, 6, double(v % 100000) / 100.0);
            t->setDouble(r, 7, double(v % 10000000) / 100.0);
            if (v % 5)
                t->setDouble(r, 8, double(v % 1000) / 10.0);
            t->setValue(r, 9, start.addDays(qint64(v % 2000)));
            t->setValue(r, 10, bool(v & 1));
        }
        return t;
    }();
    return *table;
}

void report(benchmark::State& state, const QString& path, qint64 rows)
{
    state.counters["rows_per_second"]
        = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}

void BM_ExportCsv(benchmark::State& state)
{
    const MemTable& table = resultTable();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("resultado.csv"));
    for (auto _ : state)
        CsvWriter::write(TableExportSheet(table), path);
    report(state, path, Rows);
}

void BM_ExportXlsx(benchmark::State& state)
{
    const MemTable& table = resultTable();
    GridEngine engine;
    GridState grid;
    grid.columns = GridEngine::columnsFor(table);
    grid.setSummaries({ { SummaryPlacement::Footer, SummaryKind::Sum, QStringLiteral("#,0.00"),
        QStringLiteral("Campo7") } });
    engine.setTable(&table, grid);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("resultado.xlsx"));
    for (auto _ : state)
        XlsxWriter::write(GridExportSheet(engine), path);
    report(state, path, Rows);
}

} // namespace

BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
