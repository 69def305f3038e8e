// The data-set viewer's exports.

#include "documents/dataset/DataSetController.h"
#include "documents/dataset/DataSetGrid.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/export/CsvWriter.h"
#include "platform/export/ExportCell.h"
#include "platform/export/ExportFileChoice.h"
#include "platform/export/GridExportSheet.h"
#include "platform/export/ReplacingFile.h"
#include "platform/export/TableExportSheet.h"
#include "platform/export/XlsxWriter.h"
#include "platform/model/GridEngine.h"
#include "runtime/MessageService.h"
#include "runtime/TvxQuery.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryFile>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace corvel {

namespace {

// Marks the viewer busy and hides the main window's progress bar when the export ends, however
// it ends.
class ExportRun {
public:
    ExportRun(bool& busy, std::function<void(const QString&)> send)
        : m_busy(busy)
        , m_send(std::move(send))
    {
        m_busy = true;
    }
    ~ExportRun()
    {
        m_busy = false;
        try {
            m_send(QStringLiteral("accion=ActualizaProgreso;visible=0"));
        } catch (...) {
            // The export's own outcome is what the user must see.
        }
    }
    ExportRun(const ExportRun&) = delete;
    ExportRun& operator=(const ExportRun&) = delete;

private:
    bool& m_busy;
    std::function<void(const QString&)> m_send;
};

// Joins the worker however the waiting side leaves.
class Joined {
public:
    explicit Joined(std::thread& thread)
        : m_thread(thread)
    {
    }
    ~Joined()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    Joined(const Joined&) = delete;
    Joined& operator=(const Joined&) = delete;

private:
    std::thread& m_thread;
};

// Runs `work` on a worker thread while this thread keeps the window painted: the progress the
// work reports is handed to `report` here, in order, and `pump` runs whenever nothing came for
// a moment (a writer packing its file reports nothing for a while). The work's failure is
// raised here once the worker has ended.
void runAside(const std::function<void(const ExportProgress&)>& work,
    const std::function<void(qint64, qint64)>& report, const std::function<void()>& pump)
{
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<qint64, qint64>> pending;
    bool done = false;
    std::exception_ptr failure;
    const ExportProgress progress { [&](qint64 d, qint64 t) {
                                       {
                                           const std::lock_guard lock(mutex);
                                           pending.emplace_back(d, t);
                                       }
                                       wake.notify_one();
                                   },
        100 };
    std::thread worker([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex);
            done = true;
        }
        wake.notify_one();
    });
    const Joined joined(worker);
    for (bool finished = false; !finished;) {
        std::deque<std::pair<qint64, qint64>> batch;
        {
            std::unique_lock lock(mutex);
            wake.wait_for(lock, std::chrono::milliseconds(40), [&] { return done || !pending.empty(); });
            batch.swap(pending);
            finished = done;
        }
        for (const auto& [d, t] : batch)
            report(d, t);
        if (batch.empty() && !finished)
            pump();
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

QString progressMessage(qint64 done, qint64 total)
{
    return QStringLiteral("accion=ActualizaProgreso;minimo=0;maximo=%1;progreso=%2").arg(total).arg(done);
}

// A view cell as the text export writes it: numbers with the user's decimal separator.
QString viewText(const ExportCell& cell, const QString& point)
{
    QString text = cell.displayText();
    if (cell.kind == ExportCell::Kind::Number && point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

} // namespace

void DataSetController::send(const QString& message) const
{
    if (FCallBackPrincipal)
        FCallBackPrincipal(message);
}

void DataSetController::pump() const
{
    if (pumpEvents)
        pumpEvents();
    else if (QCoreApplication::instance())
        // User input waits until the export ends: a click must not close or re-run the viewer
        // under the rows being written.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DataSetController::writeSpreadsheet(const QString& path)
{
    const GridEngine* grid = m_s.view.engine();
    if (!grid)
        return;
    ExportRun run(m_exporting, [this](const QString& m) { send(m); });
    send(QStringLiteral("accion=ActualizaProgreso;visible=1"));
    pump();
    // The grid keeps painting from the same engine while the file is written aside: every
    // dictionary the writer may look up is built first, so both sides only read.
    if (grid->table())
        for (int column = 0; column < grid->state().columns.size(); ++column)
            if (const int field = grid->fieldOf(column); field >= 0)
                grid->keys(field);
    XlsxWriter::Result result;
    runAside(
        [&](const ExportProgress& progress) {
            result = XlsxWriter::write(GridExportSheet(*grid, true), path, progress);
        },
        [this](qint64 done, qint64 total) {
            send(progressMessage(done, total));
            pump();
        },
        [this] { pump(); });
    if (result.cutCells > 0 && messages)
        messages->showMessage(QStringLiteral(
            "Se cortaron %1 celdas cuyo texto pasaba de los 32767 caracteres que admite una celda.")
                                  .arg(result.cutCells));
}

void DataSetController::Exportar()
{
    if (m_exporting || !exportChooser)
        return;
    const std::optional<QString> path
        = ExportFileChoice::choose(*exportChooser, ExportFileChoice::spreadsheet());
    if (path)
        writeSpreadsheet(*path);
}

void DataSetController::ExportarTobren(const QString& fileName)
{
    if (m_exporting || fileName.isEmpty())
        return;
    writeSpreadsheet(fileName);
}

void DataSetController::ExportarCSV()
{
    if (m_exporting || !exportChooser)
        return;
    ExportRun run(m_exporting, [this](const QString& m) { send(m); });
    const std::optional<QString> path = ExportFileChoice::choose(*exportChooser, ExportFileChoice::csv());
    if (!path)
        return;
    send(QStringLiteral("accion=ActualizaProgreso;visible=1"));
    pump();
    const MemTable* rows = FQuery->DataSet();
    if (!rows)
        throw CorvelError(QStringLiteral("El conjunto de datos no se ha ejecutado."));
    // Rows are read by index, so the grid's current row never moves during the walk.
    const ExportProgress progress { [this](qint64 done, qint64 total) {
                                       send(progressMessage(done, total));
                                       pump();
                                   },
        100 };
    CsvWriter::write(TableExportSheet(*rows), *path, progress);
}

void DataSetController::ExportarVista(const QString& fileName)
{
    const GridEngine* grid = m_s.view.engine();
    if (m_exporting || !grid || !grid->table() || fileName.isEmpty())
        return;
    const MemTable& table = *grid->table();
    QVector<int> fields;
    for (int column : grid->shownColumns())
        fields.append(grid->fieldOf(column));
    const CsvWriter::Options options;
    const QString point = QLocale::system().decimalPoint();
    QByteArray lines;
    grid->forEachShownRow(true, [&](const GridShownRow& shown) {
        if (shown.kind != GridShownRow::Kind::Data)
            return;
        // A null value is an empty field, so every value stays under its column.
        QStringList values;
        for (int field : fields)
            values.append(
                field < 0 ? QString() : viewText(ExportCell::fromTable(table, shown.tableRow, field), point));
        const QString line = CsvWriter::line(values, options);
        if (!line.isEmpty())
            lines += line.toUtf8() + "\r\n";
    });
    // The lines are added to what the file holds; the file changes only once all are written.
    ReplacingFile file(fileName);
    QFile old(fileName);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly))
            throw CorvelError(QStringLiteral("No se pudo leer %1: %2").arg(fileName, old.errorString()));
        while (!old.atEnd()) {
            const QByteArray chunk = old.read(1 << 20);
            if (file.file().write(chunk) != chunk.size())
                throw CorvelError(
                    QStringLiteral("No se pudo escribir %1: %2").arg(fileName, file.file().errorString()));
        }
    }
    if (file.file().write(lines) != lines.size() || !file.file().flush())
        throw CorvelError(
            QStringLiteral("No se pudo escribir %1: %2").arg(fileName, file.file().errorString()));
    file.commit();
}

} // namespace corvel
