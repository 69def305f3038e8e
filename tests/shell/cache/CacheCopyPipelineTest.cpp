/*
 * Checks that CacheCopyPipeline reads tables on the calling thread and writes them on a different
 * one. When something fails, it must raise the same error a one-by-one copy in the copy order
 * would have raised. Each case names which tables fail to read, fail to write or have no rows. The
 * reader builds a one-row in-memory query holding the table's name, and the writer records that
 * name, so written shows which tables arrived and in what order.
 */
#include "shell/cache/CacheCopyPipeline.h"

#include "ProcessThreads.h"

#include "platform/core/CorvelError.h"
#include "platform/data/MemTable.h"
#include "runtime/PControl.h"
#include "runtime/TvxQuery.h"

#include <QSet>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace corvel;
using corvel::test::processThreads;
using corvel::test::threadsBackTo;

namespace {

// A query holding one row whose Id names the table, served from memory as a central read would.
std::unique_ptr<TvxQuery> query(const QString& tabla)
{
    // The table sits in PControl.TablasEnMemoria only while Open runs, and the global map is
    // cleared right after so no other read finds it.
    auto rows = std::make_shared<MemTable>();
    rows->addField(QStringLiteral("Nombre"), FieldKind::Text);
    // The new row gets the table name in field 1, which the writer reads back.
    rows->setText(rows->appendRow(), 1, tabla);
    PControl.TablasEnMemoria = { { tabla, rows } };
    auto q = std::make_unique<TvxQuery>();
    q->setTableName(tabla);
    q->Open();
    PControl.TablasEnMemoria.clear();
    return q;
}

struct Case {
    const char* name;
    QSet<QString> failOnRead;
    QSet<QString> failOnWrite;
    QSet<QString> noRows;
    QString error; // empty: the copy succeeds
    QStringList written; // the tables written, in order (not checked when empty)
};

// The copy order is a, b, c, d; d is read first, as the permission table is.
const QStringList kCopyOrder { "a", "b", "c", "d" };
const QStringList kReadOrder { "d", "a", "b", "c" };

class CacheCopyPipelineTest : public testing::TestWithParam<Case> { };

} // namespace

TEST_P(CacheCopyPipelineTest, RaisesTheFailureTheSequentialCopyWouldRaise)
{
    const Case& testCase = GetParam();
    const int before = processThreads();
    // Reads must happen on this thread, and writes on any other.
    const auto readerThread = std::this_thread::get_id();
    std::mutex m;
    QStringList written;
    bool readsInTheCaller = true;
    bool writesApart = true;
    CacheCopyPipeline pipeline(
        [&](const QString& tabla) -> std::unique_ptr<TvxQuery> {
            readsInTheCaller = readsInTheCaller && std::this_thread::get_id() == readerThread;
            if (testCase.failOnRead.contains(tabla))
                throw CorvelError(QStringLiteral("lectura ") + tabla);
            // A null query stands for a table with no rows, which is skipped and not written.
            return testCase.noRows.contains(tabla) ? nullptr : query(tabla);
        },
        [&](const QString& tabla, const MemTable& rows) {
            // Writes run on another thread while this test later reads written and the flags, so
            // the mutex guards them.
            std::lock_guard lock(m);
            writesApart = writesApart && std::this_thread::get_id() != readerThread;
            if (testCase.failOnWrite.contains(tabla))
                throw CorvelError(QStringLiteral("escritura ") + tabla);
            written << rows.value(0, 1).toString();
        });
    QString error;
    try {
        // Tables arrive in the read order d, a, b, c, not in the copy order.
        pipeline.copy(kCopyOrder, kReadOrder);
    } catch (const CorvelError& e) {
        error = e.message();
    }
    EXPECT_EQ(error, testCase.error);
    // Cases with an empty list leave the partial writes unchecked.
    if (!testCase.written.isEmpty()) {
        EXPECT_EQ(written, testCase.written);
    }
    EXPECT_TRUE(readsInTheCaller);
    EXPECT_TRUE(writesApart);
    EXPECT_TRUE(threadsBackTo(before)) << "no thread is left";
}

// When several tables fail, the error raised belongs to the table earliest in the copy order,
// whichever failed first in time. With c failing to read and a to write, the write error of a
// wins. With c failing to read and d to write, the read error of c wins, since c comes before d.
INSTANTIATE_TEST_SUITE_P(Cases, CacheCopyPipelineTest,
    testing::Values(Case { "EveryTable", {}, {}, {}, {}, { "d", "a", "b", "c" } },
        Case { "ATableWithoutRows", {}, {}, { "b" }, {}, { "d", "a", "c" } },
        Case { "AReadMidway", { "b" }, {}, {}, "lectura b", {} },
        // The tables before it in the copy order are still copied, as one after the other.
        Case { "TheTableReadFirst", { "d" }, {}, {}, "lectura d", { "a", "b", "c" } },
        Case { "TheEarliestOfTwoReads", { "d", "a" }, {}, {}, "lectura a", {} },
        Case { "AWrite", {}, { "b" }, {}, "escritura b", {} },
        Case { "AWriteBeforeALaterRead", { "c" }, { "a" }, {}, "escritura a", {} },
        Case { "AReadBeforeALaterWrite", { "c" }, { "d" }, {}, "lectura c", {} }),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });
