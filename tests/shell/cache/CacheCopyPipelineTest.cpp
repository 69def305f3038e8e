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
    auto rows = std::make_shared<MemTable>();
    rows->addField(QStringLiteral("Nombre"), FieldKind::Text);
    rows->setText(rows->appendRow(), 1, tabla);
    PControl.TablasEnMemoria = { { tabla, rows } };
    auto q = std::make_unique<TvxQuery>();
    q->setTableName(tabla);
    q->Open();
    PControl.TablasEnMemoria.clear();
    return q;
}

struct Caso {
    const char* name;
    QSet<QString> failOnRead;
    QSet<QString> failOnWrite;
    QSet<QString> noRows;
    QString error; // empty: the copy succeeds
    QStringList escritas; // the tables written, in order (not checked when empty)
};

// The copy order is a, b, c, d; d is read first, as the permission table is.
const QStringList kCopyOrder { "a", "b", "c", "d" };
const QStringList kReadOrder { "d", "a", "b", "c" };

class CacheCopyPipelineTest : public testing::TestWithParam<Caso> { };

} // namespace

TEST_P(CacheCopyPipelineTest, RaisesTheFailureTheSequentialCopyWouldRaise)
{
    const Caso& caso = GetParam();
    const int antes = processThreads();
    const auto readerThread = std::this_thread::get_id();
    std::mutex m;
    QStringList escritas;
    bool leeEnElLlamador = true;
    bool escribeAparte = true;
    CacheCopyPipeline pipeline(
        [&](const QString& tabla) -> std::unique_ptr<TvxQuery> {
            leeEnElLlamador = leeEnElLlamador && std::this_thread::get_id() == readerThread;
            if (caso.failOnRead.contains(tabla))
                throw CorvelError(QStringLiteral("lectura ") + tabla);
            return caso.noRows.contains(tabla) ? nullptr : query(tabla);
        },
        [&](const QString& tabla, const MemTable& rows) {
            std::lock_guard lock(m);
            escribeAparte = escribeAparte && std::this_thread::get_id() != readerThread;
            if (caso.failOnWrite.contains(tabla))
                throw CorvelError(QStringLiteral("escritura ") + tabla);
            escritas << rows.value(0, 1).toString();
        });
    QString error;
    try {
        pipeline.copy(kCopyOrder, kReadOrder);
    } catch (const CorvelError& e) {
        error = e.message();
    }
    EXPECT_EQ(error, caso.error);
    if (!caso.escritas.isEmpty()) {
        EXPECT_EQ(escritas, caso.escritas);
    }
    EXPECT_TRUE(leeEnElLlamador);
    EXPECT_TRUE(escribeAparte);
    EXPECT_TRUE(threadsBackTo(antes)) << "no thread is left";
}

INSTANTIATE_TEST_SUITE_P(Casos, CacheCopyPipelineTest,
    testing::Values(Caso { "EveryTable", {}, {}, {}, {}, { "d", "a", "b", "c" } },
        Caso { "ATableWithoutRows", {}, {}, { "b" }, {}, { "d", "a", "c" } },
        Caso { "AReadMidway", { "b" }, {}, {}, "lectura b", {} },
        // The tables before it in the copy order are still copied, as one after the other.
        Caso { "TheTableReadFirst", { "d" }, {}, {}, "lectura d", { "a", "b", "c" } },
        Caso { "TheEarliestOfTwoReads", { "d", "a" }, {}, {}, "lectura a", {} },
        Caso { "AWrite", {}, { "b" }, {}, "escritura b", {} },
        Caso { "AWriteBeforeALaterRead", { "c" }, { "a" }, {}, "escritura a", {} },
        Caso { "AReadBeforeALaterWrite", { "c" }, { "d" }, {}, "lectura c", {} }),
    [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.name); });
