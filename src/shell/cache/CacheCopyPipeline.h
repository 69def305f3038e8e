#pragma once

#include <QStringList>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace corvel {

class MemTable;
class TvxQuery;

// Copies tables from the central databases into the cache with the two halves overlapped: the
// calling thread reads table N+1 while a second thread writes table N into the cache.
//
// Threads: the central side (queries, their connections, the log, the program state) stays on the
// calling thread; the second thread only writes through the cache connection, which nothing else
// uses while the copy lasts, and drops the rows it wrote. The query objects are made and freed on
// the calling thread. The writer is always joined before `copy` returns or raises.
//
// Tables may be read in another order than the copy order (the largest first, so that its write
// overlaps the reading of the others instead of being left for the end), but the outcome is the
// sequential one: a failure, reading or writing, stops the copy of every table after it in the
// copy order, and the failure of the earliest table is the one raised, as it would be one table
// after the other.
class CacheCopyPipeline {
public:
    // Reads the rows of a table; nullptr when there is nothing to write.
    using Reader = std::function<std::unique_ptr<TvxQuery>(const QString& table)>;
    using Writer = std::function<void(const QString& table, const MemTable& rows)>;

    CacheCopyPipeline(Reader read, Writer write);

    // `copyOrder`: the tables in the order failures count; `readOrder`: the same tables in
    // the order they are read (and written).
    void copy(const QStringList& copyOrder, const QStringList& readOrder);

private:
    struct ReadTable {
        int position = 0; // in the copy order
        QString table;
        std::unique_ptr<TvxQuery> rows;
        qint64 bytes = 0; // of the rows, while they wait for the writer
    };

    void readAll(const QStringList& copyOrder, const QStringList& readOrder);
    bool waitForRoom(int position);
    void handOver(ReadTable item);
    void writeAll();
    bool take(ReadTable& item);
    void giveBack(ReadTable item);
    bool cancelled(int position);
    void fail(int position, std::exception_ptr error);
    void finishReading();
    void freeWritten();

    Reader m_read;
    Writer m_write;

    // Shared by the two threads, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<ReadTable> m_waiting; // read, waiting to be written
    qint64 m_waitingBytes = 0; // their rows' size
    std::vector<std::unique_ptr<TvxQuery>> m_written; // written and emptied, to be freed
    bool m_readingDone = false;
    int m_stopAfter = 0; // copy position of the earliest failure: later tables are skipped
    std::exception_ptr m_error;
};

} // namespace corvel
