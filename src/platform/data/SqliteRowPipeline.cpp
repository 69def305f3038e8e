#include "platform/data/SqliteRowPipeline.h"

#include "platform/data/SqliteColumnReader.h"
#include "platform/data/SqliteRowBlock.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <thread>
#include <vector>

namespace corvel {

namespace {

// Copies the current row and steps on until the block is full or the statement ends.
int fill(sqlite3_stmt* stmt, int rc, SqliteRowBlock& block)
{
    block.clear();
    while (rc == SQLITE_ROW && !block.full()) {
        block.append(stmt);
        rc = sqlite3_step(stmt);
    }
    return rc;
}

// Blocks passed between the stepping thread and the storing one: a few in flight, each reused.
class Handover {
public:
    explicit Handover(const std::vector<SqliteFetch>& fetches)
    {
        for (int i = 0; i < 4; ++i)
            giveEmpty(adopt(std::make_unique<SqliteRowBlock>(fetches)));
    }

    // The storing side: a block filled before the stepping started joins the others once
    // stored, so every block allocated stays in use.
    SqliteRowBlock* adopt(std::unique_ptr<SqliteRowBlock> block)
    {
        std::lock_guard lock(m_mutex);
        m_blocks.push_back(std::move(block));
        return m_blocks.back().get();
    }

    // The stepping side. Null once the storing side has stopped.
    SqliteRowBlock* takeEmpty()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stopped || !m_empty.empty(); });
        if (m_stopped)
            return nullptr;
        SqliteRowBlock* b = m_empty.front();
        m_empty.pop_front();
        return b;
    }
    void giveFull(SqliteRowBlock* b)
    {
        std::lock_guard lock(m_mutex);
        m_full.push_back(b);
        m_changed.notify_all();
    }
    void finish(int rc, std::exception_ptr error)
    {
        std::lock_guard lock(m_mutex);
        m_rc = rc;
        m_error = error;
        m_finished = true;
        m_changed.notify_all();
    }

    // The storing side. Null once every block has been taken and the stepping side is done.
    SqliteRowBlock* takeFull()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_finished || !m_full.empty(); });
        if (m_full.empty())
            return nullptr;
        SqliteRowBlock* b = m_full.front();
        m_full.pop_front();
        return b;
    }
    void giveEmpty(SqliteRowBlock* b)
    {
        std::lock_guard lock(m_mutex);
        m_empty.push_back(b);
        m_changed.notify_all();
    }
    void stop()
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }

    // After the stepping thread has been joined.
    int rc() const { return m_rc; }
    std::exception_ptr error() const { return m_error; }

private:
    std::vector<std::unique_ptr<SqliteRowBlock>> m_blocks;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<SqliteRowBlock*> m_empty, m_full;
    bool m_stopped = false;
    bool m_finished = false;
    int m_rc = SQLITE_DONE;
    std::exception_ptr m_error;
};

void step(sqlite3_stmt* stmt, int rc, Handover& handover)
{
    try {
        while (rc == SQLITE_ROW) {
            SqliteRowBlock* block = handover.takeEmpty();
            if (!block)
                break;
            rc = fill(stmt, rc, *block);
            handover.giveFull(block);
        }
        handover.finish(rc, nullptr);
    } catch (...) {
        handover.finish(SQLITE_ERROR, std::current_exception());
    }
}

// Stops the stepping thread and waits for it, also when storing raises.
struct Joined {
    Handover& handover;
    std::thread thread;
    ~Joined()
    {
        handover.stop();
        thread.join();
    }
};

} // namespace

int SqliteRowPipeline::run(sqlite3_stmt* stmt, int rc, SqliteColumnReader& reader)
{
    auto block = std::make_unique<SqliteRowBlock>(reader.fetches());
    rc = fill(stmt, rc, *block);
    if (rc == SQLITE_ROW && sqlite3_threadsafe() != 0)
        return storeWhileStepping(stmt, rc, std::move(block), reader);
    // A small result, or a library built without threads: all on this thread.
    for (;;) {
        reader.store(*block);
        if (rc != SQLITE_ROW)
            return rc;
        rc = fill(stmt, rc, *block);
    }
}

int SqliteRowPipeline::storeWhileStepping(
    sqlite3_stmt* stmt, int rc, std::unique_ptr<SqliteRowBlock> first, SqliteColumnReader& reader)
{
    Handover handover(reader.fetches());
    {
        Joined stepping { handover, std::thread(step, stmt, rc, std::ref(handover)) };
        reader.store(*first);
        handover.giveEmpty(handover.adopt(std::move(first)));
        while (SqliteRowBlock* block = handover.takeFull()) {
            reader.store(*block);
            handover.giveEmpty(block);
        }
    }
    if (handover.error())
        std::rethrow_exception(handover.error());
    return handover.rc();
}

} // namespace corvel
