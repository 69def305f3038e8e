#include "shell/cache/CacheCopyPipeline.h"

#include "platform/data/MemTable.h"
#include "runtime/TvxQuery.h"

#include <climits>
#include <thread>

namespace corvel {

namespace {

// Rows read and not yet taken by the writer (MemTable::bytesUsed): about two large tables.
constexpr qint64 MaxWaitingBytes = qint64(32) << 20;

} // namespace

CacheCopyPipeline::CacheCopyPipeline(Reader read, Writer write)
    : m_read(std::move(read))
    , m_write(std::move(write))
{
}

void CacheCopyPipeline::copy(const QStringList& copyOrder, const QStringList& readOrder)
{
    m_waiting.clear();
    m_written.clear();
    m_readingDone = false;
    m_waitingBytes = 0;
    m_stopAfter = INT_MAX;
    m_error = nullptr;

    std::thread writer([this] {
        try {
            writeAll();
        } catch (...) {
            // A failure outside the write of a table (out of memory): it stops everything.
            fail(-1, std::current_exception());
        }
    });
    try {
        readAll(copyOrder, readOrder);
    } catch (...) {
        fail(-1, std::current_exception());
    }
    finishReading();
    writer.join();
    m_waiting.clear();
    m_written.clear();
    if (m_error)
        std::rethrow_exception(m_error);
}

void CacheCopyPipeline::readAll(const QStringList& copyOrder, const QStringList& readOrder)
{
    for (const QString& table : readOrder) {
        const int position = int(copyOrder.indexOf(table));
        if (!waitForRoom(position))
            continue;
        ReadTable item { position, table, nullptr };
        try {
            item.rows = m_read(table);
        } catch (...) {
            fail(position, std::current_exception());
            continue;
        }
        if (item.rows)
            handOver(std::move(item));
    }
}

bool CacheCopyPipeline::waitForRoom(int position)
{
    freeWritten();
    // The reader runs ahead while the rows waiting for the writer stay under a budget: a long
    // write does not stall the reading, and the whole database is never held at once.
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_waitingBytes < MaxWaitingBytes || position > m_stopAfter; });
    return position <= m_stopAfter;
}

void CacheCopyPipeline::handOver(ReadTable item)
{
    item.bytes = item.rows->DataSet()->bytesUsed();
    std::lock_guard lock(m_mutex);
    m_waitingBytes += item.bytes;
    m_waiting.push_back(std::move(item));
    m_changed.notify_all();
}

void CacheCopyPipeline::writeAll()
{
    ReadTable item;
    while (take(item)) {
        MemTable& rows = *item.rows->DataSet();
        if (!cancelled(item.position)) {
            try {
                m_write(item.table, rows);
            } catch (...) {
                fail(item.position, std::current_exception());
            }
        }
        // The rows go now, on this thread; the query itself goes back to the reading thread.
        rows.close();
        giveBack(std::move(item));
    }
}

bool CacheCopyPipeline::take(ReadTable& item)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_waiting.empty() || m_readingDone; });
    if (m_waiting.empty())
        return false;
    item = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_waitingBytes -= item.bytes;
    m_changed.notify_all();
    return true;
}

void CacheCopyPipeline::giveBack(ReadTable item)
{
    std::lock_guard lock(m_mutex);
    m_written.push_back(std::move(item.rows));
}

void CacheCopyPipeline::freeWritten()
{
    std::vector<std::unique_ptr<TvxQuery>> written;
    {
        std::lock_guard lock(m_mutex);
        written.swap(m_written);
    }
}

bool CacheCopyPipeline::cancelled(int position)
{
    std::lock_guard lock(m_mutex);
    return position > m_stopAfter;
}

void CacheCopyPipeline::fail(int position, std::exception_ptr error)
{
    std::lock_guard lock(m_mutex);
    if (position < m_stopAfter) {
        m_stopAfter = position;
        if (error)
            m_error = error;
    }
    m_changed.notify_all();
}

void CacheCopyPipeline::finishReading()
{
    std::lock_guard lock(m_mutex);
    m_readingDone = true;
    m_changed.notify_all();
}

} // namespace corvel
