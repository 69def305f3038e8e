// The data-set viewer's exports as the ribbon reaches them: the grid as shown to a spreadsheet,
// the query's rows to a text file, the view's rows appended to a file, with the progress the
// main window shows and the old file kept when anything fails.

#include "DataSetFixture.h"

#include "documents/dataset/TFrmMostrarConjuntoDato.h"
#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "platform/export/ExportFileChooser.h"
#include "platform/export/XlsxReadBack.h"
#include "platform/widgets/GroupingGrid.h"
#include "runtime/MessageService.h"
#include "support/RecordedMessages.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <csignal>
#include <sys/resource.h>

namespace corvel::test {
namespace {

// Answers every save request with `path` and records each request's default suffix in `requests`,
// so a test can check which kind of file each export asked for. `replace` is the answer given to
// every overwrite question.
struct FakeChooser : ExportFileChooser {
    QString path; // empty: the user cancels
    bool replace = true;
    QStringList requests;
    QString chooseSaveFile(const Request& request) override
    {
        requests.append(request.defaultSuffix);
        return path;
    }
    bool confirmReplace(const QString&) override { return replace; }
};

// Returns the file's whole contents, or the text "<missing>" when the file cannot be opened, so a
// comparison with expected bytes fails visibly instead of matching an empty file.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The user's decimal separator, which the text exports write.
QByteArray decimal()
{
    const QByteArray point = QLocale::system().decimalPoint().toUtf8();
    // When CORVEL_EXPECT_DECIMAL_POINT is set, the run also checks the locale against it. Either
    // way the locale's separator is returned, so an expected value such as 367.5 is built the way
    // the export writes it.
    const QByteArray expected = qgetenv("CORVEL_EXPECT_DECIMAL_POINT");
    if (!expected.isEmpty()) {
        EXPECT_EQ(point, expected) << "the locale the test runs under";
    }
    return point;
}

// Returns the length of the text in cell B3 of the written spreadsheet. Without grouping the
// columns are Id, Region and Monto, so B3 holds the Region of the sale with Id 2.
int x_len(const QString& xlsx)
{
    const XlsxReadBack x = XlsxReadBack::read(xlsx);
    return int(x.cells.value(QStringLiteral("B3")).value.size());
}

// Creates or truncates the file with the given bytes. The ASSERT returns only from this helper, so
// the calling test goes on even if the file could not be opened.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Writes larger than `bytes` fail as on a full disk while it lives.
class FullDisk {
public:
    // Ignoring SIGXFSZ makes a write past the soft RLIMIT_FSIZE fail with an error instead of
    // ending the process. The destructor puts back both the limit and the handler, so checks made
    // after the scope closes write without the limit.
    explicit FullDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard limit stays as saved in m_old, which lets the
        // destructor raise the soft limit back.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

// Data set 5 lists the sales of mn_venta in the real viewer; the main window's messages and
// every pass of the event loop are recorded in one list, in order.
class DataSetExportTest : public CentralFixture {
protected:
    // The last argument of define goes to Cargar_inmediatamente, so data set 5 runs as soon as it
    // is selected. The main-window callback and each event-loop pass both append to m_events, so
    // the order of progress messages and passes can be compared.
    void SetUp() override
    {
        CentralFixture::SetUp();
        define(5, QStringLiteral("Ventas"),
            QStringLiteral("select Id, Region, Monto from mn_venta order by Id"), 1);
        m_visor = std::make_unique<TFrmMostrarConjuntoDato>(
            nullptr, nullptr, std::make_unique<MemoryLayoutStore>());
        DataSetController& c = m_visor->controller();
        c.setCallBackPrincipal([this](const QString& m) { m_events.append(m); });
        c.pumpEvents = [this] { m_events.append(QStringLiteral("eventos")); };
        c.messages = &m_boxes;
        m_visor->setExportFileChooser(&m_chooser);
    }
    void TearDown() override
    {
        // The viewer goes first because it holds &m_chooser, &m_boxes and lambdas that capture
        // `this`. Those members are declared after m_visor, so by default they would be destroyed
        // before it.
        m_visor.reset();
        CentralFixture::TearDown();
    }

    void open()
    {
        // Selecting the data set runs its statement. The events this records are cleared, so a
        // test sees only what its own export produces.
        m_visor->setActualId(5);
        m_events.clear();
    }
    // `n` more sales, Ids from 100, alternating regions.
    void addSales(int n)
    {
        // The recursive CTE yields k = 0 to n-1, giving Ids 100 to 99+n, 'Este' for even k and
        // Monto k*1.5. For example, addSales(247) adds Ids 100 to 346, and with the three base
        // sales that makes 250 rows.
        execute(m_data,
            QStringLiteral(
                "insert into mn_venta (Id, Region, Monto) with recursive n(k) as (select 0 union all "
                "select k + 1 from n where k < %1) select 100 + k, case k % 2 when 0 then 'Este' "
                "else 'Oeste' end, k * 1.5 from n")
                .arg(n - 1));
    }
    QString filePath(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Finds the column bound to field `campo` in the grid's current state and returns its column
    // name, which grouping, summaries and filters refer to.
    QString column(const char* campo) const
    {
        const GridState e = m_visor->cxGrid1()->state();
        return e.columns.value(e.columnByField(QString::fromLatin1(campo))).name;
    }

    std::unique_ptr<TFrmMostrarConjuntoDato> m_visor;
    FakeChooser m_chooser;
    RecordedMessages m_boxes;
    QStringList m_events;
};

// The recorded list with each run of event-loop passes counted once: the spreadsheet is
// written aside, and the window's loop also runs while the writer packs its file.
QStringList followed(const QStringList& events)
{
    // Only consecutive "eventos" entries are merged, so any other repeated message is kept. For
    // example {visible=1, eventos, eventos, progress, eventos} becomes {visible=1, eventos,
    // progress, eventos}.
    QStringList out;
    for (const QString& e : events)
        if (out.isEmpty() || e != QLatin1String("eventos") || out.last() != e)
            out.append(e);
    return out;
}

QStringList progress(std::initializer_list<std::pair<int, int>> steps)
{
    // Builds the expected sequence in this order: visible=1 and a pass, then for each (done,
    // total) pair a message with minimum 0, maximum total and progress done followed by a pass,
    // then visible=0. For example, progress({{8, 8}}) gives five entries.
    QStringList out { QStringLiteral("accion=ActualizaProgreso;visible=1"), QStringLiteral("eventos") };
    for (const auto& [done, total] : steps) {
        out.append(
            QStringLiteral("accion=ActualizaProgreso;minimo=0;maximo=%1;progreso=%2").arg(total).arg(done));
        out.append(QStringLiteral("eventos"));
    }
    out.append(QStringLiteral("accion=ActualizaProgreso;visible=0"));
    return out;
}

TEST_F(DataSetExportTest, ExportarWritesTheGroupedGridWithItsTotalsAndFormats)
{
    open();
    GridState e = m_visor->cxGrid1()->state();
    e.setGrouping({ column("Region") });
    // The group and footer totals are given as "#,0.00"; the file is checked for the number format
    // "#,##0.00" on those cells.
    e.setSummaries({ { SummaryPlacement::Group, SummaryKind::Sum, QStringLiteral("#,0.00"), column("Monto") },
        { SummaryPlacement::Footer, SummaryKind::Sum, QStringLiteral("#,0.00"), column("Monto") } });
    m_visor->cxGrid1()->setState(e);
    m_visor->cxGrid1()->expandAll(false); // the file still holds every row
    m_chooser.path = filePath("ventas.xlsx");

    m_visor->Exportar();

    EXPECT_EQ(m_chooser.requests, QStringList { QStringLiteral("xlsx") });
    EXPECT_EQ(followed(m_events), progress({ { 8, 8 } }));
    const XlsxReadBack x = XlsxReadBack::read(m_chooser.path);
    struct Case {
        const char* ref;
        const char* value;
        const char* format;
    } const cases[] = {
        { "A1", "Id", "" }, { "B1", "Monto", "" }, { "A2", "Region: Norte", "" }, { "A3", "1", "" },
        { "B4", "9", "" }, { "B5", "19", "#,##0.00" }, // the group's total
        { "A6", "Region: Sur", "" }, { "B7", "100", "" }, { "B8", "100", "#,##0.00" },
        { "B9", "119", "#,##0.00" }, // the footer's
    };
    for (const Case& c : cases) {
        const XlsxReadBack::Cell cell = x.cells.value(QString::fromLatin1(c.ref));
        EXPECT_EQ(cell.value.toStdString(), c.value) << c.ref;
        EXPECT_EQ(cell.numberFormat.toStdString(), c.format) << c.ref;
    }
    EXPECT_EQ(x.cells.value(QStringLiteral("B5")).type, QString()) << "totals stay numbers";
    // Rows 3 to 5 and 7 to 8, the sales and each group's total, sit at outline level 1 under the
    // heading rows 2 and 6. The header row and footer row 9 have no level.
    const QHash<int, int> levels { { 3, 1 }, { 4, 1 }, { 5, 1 }, { 7, 1 }, { 8, 1 } };
    EXPECT_EQ(x.outlineLevel, levels);
    EXPECT_TRUE(m_boxes.shown.isEmpty());
}

TEST_F(DataSetExportTest, ExportarTellsHowManyCellsWereCut)
{
    // hex of 20000 zero bytes gives 40000 characters, the replace doubles them to 80000, and
    // substr keeps 40000. Sales 1 and 2 therefore get a Region longer than the 32767 one cell
    // keeps.
    execute(m_data,
        QStringLiteral(
            "update mn_venta set Region = substr(replace(hex(zeroblob(20000)), '0', 'ab'), 1, 40000) "
            "where Id < 3"));
    open();
    m_chooser.path = filePath("largos.xlsx");
    m_visor->Exportar();
    // The cut is reported once, in a single message box, however many cells were cut.
    ASSERT_EQ(m_boxes.shown.size(), 1);
    EXPECT_TRUE(m_boxes.shown.first().startsWith(QStringLiteral("Se cortaron 2 celdas")))
        << m_boxes.shown.first().toStdString();
    EXPECT_EQ(x_len(m_chooser.path), 32767);
}

TEST_F(DataSetExportTest, ExportarCsvWritesTheQueryRowsWithProgressEveryHundredRows)
{
    addSales(247); // 250 rows
    open();
    // The filter and the current row are set on purpose: the text export walks the query, so the
    // filter must not drop rows and the cursor must end where it began.
    m_visor->cxGrid1()->setColumnFilter(column("Region"), { QStringLiteral("Sur") });
    ASSERT_TRUE(m_visor->cxGrid1()->setCurrentTableRow(2));
    m_chooser.path = filePath("ventas.csv");

    m_visor->ExportarCSV();

    EXPECT_EQ(m_chooser.requests, QStringList { QStringLiteral("csv") });
    // Compared without followed(): with 250 rows, progress is reported after rows 100 and 200 and
    // at 250, each followed by exactly one pass.
    EXPECT_EQ(m_events, progress({ { 100, 250 }, { 200, 250 }, { 250, 250 } }));
    const QList<QByteArray> lines = readAll(m_chooser.path).split('\n');
    // 252 pieces are the header, 250 rows, and the empty piece after the final line end.
    ASSERT_EQ(lines.size(), 252) << "a header, every row whatever the grid filters, a last line end";
    EXPECT_EQ(lines[0], "Id;Region;Monto\r");
    EXPECT_EQ(lines[3], "3;Sur;100\r");
    EXPECT_EQ(lines[250], "346;Este;369\r");
    // k = 245 gives Monto 367.5, written with the locale's separator. The line after it, k = 246,
    // gives 369 with no decimals.
    EXPECT_EQ(lines[249], "345;Oeste;367" + decimal() + "5\r");
    EXPECT_EQ(m_visor->controller().Query().DataSet()->currentRow(), 2) << "the walk leaves the cursor";
}

TEST_F(DataSetExportTest, ValuesThatWouldSplitARowStayOneField)
{
    execute(m_data, QStringLiteral("update mn_venta set Region = 'Norte; \"Alto\"' where Id = 1"));
    execute(m_data, QStringLiteral("update mn_venta set Region = 'Sur' || char(10) || 'Bajo' where Id = 3"));
    open();
    m_chooser.path = filePath("ventas.csv");
    m_visor->ExportarCSV();
    // A value holding the separator or a quote is enclosed in quotes, with inner quotes doubled. A
    // bare newline inside a quoted value is kept as it is, while rows still end with CRLF.
    EXPECT_EQ(readAll(m_chooser.path),
        QByteArray(
            "Id;Region;Monto\r\n1;\"Norte; \"\"Alto\"\"\";10\r\n2;Norte;9\r\n3;\"Sur\nBajo\";100\r\n"));
}

TEST_F(DataSetExportTest, NoFileChosenOrReplaceRefusedWritesNothingAndHidesTheProgress)
{
    open();
    writeAll(filePath("viejo.csv"), "anterior");
    struct Case {
        const char* name;
        QString path;
        bool replace;
    } const cases[] = {
        { "cancelled", QString(), true },
        { "replace refused", filePath("viejo.csv"), false },
    };
    for (const Case& c : cases) {
        m_events.clear();
        m_chooser.path = c.path;
        m_chooser.replace = c.replace;
        m_visor->ExportarCSV();
        // A cancelled or refused text export still sends visible=0, without any visible=1. The
        // spreadsheet export records nothing at all in either case.
        EXPECT_EQ(m_events, QStringList { QStringLiteral("accion=ActualizaProgreso;visible=0") }) << c.name;
        m_events.clear();
        m_visor->Exportar();
        EXPECT_TRUE(m_events.isEmpty()) << c.name;
    }
    EXPECT_EQ(readAll(filePath("viejo.csv")), QByteArray("anterior"));
    // Neither export leaves any new file in the folder, whichever way it stopped.
    EXPECT_EQ(
        QDir(m_dir.path()).entryList({ QStringLiteral("*.csv"), QStringLiteral("*.xlsx") }, QDir::Files),
        QStringList { QStringLiteral("viejo.csv") });
}

TEST_F(DataSetExportTest, AFailingDiskKeepsTheOldFileAndHidesTheProgress)
{
    // Together with the three base sales this gives 1000 rows to write under the 4096-byte limit.
    addSales(997);
    open();
    for (const char* name : { "ventas.csv", "ventas.xlsx" }) {
        const QString path = filePath(name);
        writeAll(path, "anterior");
        m_chooser.path = path;
        m_events.clear();
        {
            // The limit is lifted when this scope closes, before the old contents are read back.
            FullDisk full(4096);
            if (QByteArray(name).endsWith("csv")) {
                EXPECT_THROW(m_visor->ExportarCSV(), CorvelError) << name;
            } else {
                EXPECT_THROW(m_visor->Exportar(), CorvelError) << name;
            }
        }
        EXPECT_EQ(readAll(path), QByteArray("anterior")) << name;
        // Progress is shown first and hidden last even though the export throws. exporting() must
        // then be false so that the next export in the loop can start.
        EXPECT_EQ(m_events.value(0), QStringLiteral("accion=ActualizaProgreso;visible=1")) << name;
        EXPECT_EQ(m_events.last(), QStringLiteral("accion=ActualizaProgreso;visible=0")) << name;
        EXPECT_FALSE(m_visor->controller().exporting());
    }
    const QString view = filePath("ventas.txt");
    writeAll(view, "anterior");
    {
        FullDisk full(4096);
        EXPECT_THROW(m_visor->ExportarVista(view), CorvelError);
    }
    EXPECT_EQ(readAll(view), QByteArray("anterior")) << "nothing is appended to it either";
    // Hidden files are listed too, so a leftover temporary file whose name contains "ventas" would
    // show up. Only the three target files may remain.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("ventas")),
        QStringList(
            { QStringLiteral("ventas.csv"), QStringLiteral("ventas.txt"), QStringLiteral("ventas.xlsx") }))
        << "no temporary file is left";
}

TEST_F(DataSetExportTest, ExportarVistaAppendsTheShownRowsKeepingEmptyValuesInPlace)
{
    execute(m_data, QStringLiteral("update mn_venta set Region = null where Id = 2"));
    execute(m_data, QStringLiteral("insert into mn_venta (Id, Region, Monto) values (4, 'Sur', 0.25)"));
    open();
    // The expected order 100, 10, 9, 0.25 shows that `true` sorts by Monto from largest to
    // smallest, and the appended rows follow the grid's order.
    m_visor->cxGrid1()->sortBy(column("Monto"), true);
    const QString path = filePath("vista.txt");
    writeAll(path, "previa\r\n");

    m_visor->ExportarVista(path);

    // The rows are appended after the existing "previa" line with no header. The null Region of
    // sale 2 leaves an empty field between its separators.
    EXPECT_EQ(readAll(path), "previa\r\n3;Sur;100\r\n1;Norte;10\r\n2;;9\r\n4;Sur;0" + decimal() + "25\r\n");
    EXPECT_TRUE(m_events.isEmpty()) << "a quiet export, as scripts call it";
}

TEST_F(DataSetExportTest, ExportarTobrenReplacesTheNamedFileWithoutAsking)
{
    open();
    const QString path = filePath("tobren.xlsx");
    writeAll(path, "anterior");
    // The named file is overwritten without a save or replace question.
    m_visor->ExportarTobren(path);
    EXPECT_TRUE(m_chooser.requests.isEmpty());
    // Row 1 is the header, so C4 is the Monto of the third sale.
    EXPECT_EQ(XlsxReadBack::read(path).cells.value(QStringLiteral("C4")).value, QStringLiteral("100"));
}

TEST_F(DataSetExportTest, ADataSetNotRunYetExportsNoRows)
{
    // A load flag of 0 means selecting the data set does not run its statement, so both exports
    // see no rows.
    define(7, QStringLiteral("A pedido"), QStringLiteral("select Id, Region from mn_venta"), 0);
    m_visor->setActualId(7);
    m_chooser.path = filePath("vacio.xlsx");
    m_visor->Exportar();
    EXPECT_EQ(followed(m_events).last(), QStringLiteral("accion=ActualizaProgreso;visible=0"));
    m_events.clear();
    m_chooser.path = filePath("vacio.csv");
    m_visor->ExportarCSV();
    EXPECT_EQ(m_events.last(), QStringLiteral("accion=ActualizaProgreso;visible=0"));
    // The text export still writes its header line, so the file holds exactly one line end.
    EXPECT_EQ(readAll(m_chooser.path).count('\n'), 1) << readAll(m_chooser.path).toStdString();
}

// The spreadsheet is written aside while the grid keeps painting its groups and totals from
// the same rows.
TEST_F(DataSetExportTest, TheGridPaintsWhileTheSpreadsheetIsWritten)
{
    // Ids 100 to 3099 alternate between Este and Oeste, which with Norte and Sur makes four
    // groups.
    addSales(3000);
    open();
    GridState e = m_visor->cxGrid1()->state();
    e.setGrouping({ column("Region") });
    e.setSummaries({ { SummaryPlacement::Group, SummaryKind::Max, QString(), column("Id") },
        { SummaryPlacement::Footer, SummaryKind::Min, QString(), column("Monto") } });
    m_visor->cxGrid1()->setState(e);
    m_visor->resize(600, 400);
    m_visor->show();
    int repainted = 0;
    // Each pass repaints the grid while the writer works, so the grid's groups and totals are
    // painted during the export.
    m_visor->controller().pumpEvents = [&] {
        m_visor->cxGrid1()->repaint();
        ++repainted;
    };
    m_chooser.path = filePath("grande.xlsx");
    m_visor->Exportar();
    EXPECT_GT(repainted, 30);
    const XlsxReadBack x = XlsxReadBack::read(m_chooser.path);
    EXPECT_EQ(x.cells.value(QStringLiteral("A2")).value, QStringLiteral("Region: Este"));
    // 3003 sales plus one footer for each of the four groups; Este sorts first, so it heads row 2.
    EXPECT_EQ(x.outlineLevel.size(), 3003 + 4) << "every sale and each group's footer under its group";
}

} // namespace
} // namespace corvel::test
