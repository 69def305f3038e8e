#include "platform/script/limits/StopTicker.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace corvel::script {

namespace {

// One thread for the process, started with the first watched run; it sleeps while no run is
// enrolled and is joined when the program ends.
class Ticker {
public:
    ~Ticker()
    {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void enrol(std::atomic<int>* stepsLeft)
    {
        std::lock_guard lock(m_mutex);
        m_runs.push_back(stepsLeft);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { loop(); });
        m_wake.notify_all();
    }

    void withdraw(std::atomic<int>* stepsLeft)
    {
        std::lock_guard lock(m_mutex);
        auto at = std::find(m_runs.begin(), m_runs.end(), stepsLeft);
        if (at != m_runs.end())
            m_runs.erase(at);
    }

private:
    void loop()
    {
        using Clock = std::chrono::steady_clock;
        const auto interval = std::chrono::milliseconds(StopTicker::kIntervalMs);
        std::unique_lock lock(m_mutex);
        auto next = Clock::now() + interval;
        while (!m_quit) {
            if (m_runs.empty()) {
                m_wake.wait(lock, [this] { return m_quit || !m_runs.empty(); });
                next = Clock::now() + interval; // a run that starts is left its first interval
                continue;
            }
            // Ticks keep their schedule when a run enrols: short runs are never disturbed.
            if (m_wake.wait_until(lock, next) == std::cv_status::no_timeout && Clock::now() < next)
                continue;
            for (std::atomic<int>* stepsLeft : m_runs)
                stepsLeft->store(0, std::memory_order_relaxed);
            next = Clock::now() + interval;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::atomic<int>*> m_runs;
    std::thread m_thread;
    bool m_quit = false;
};

Ticker& ticker()
{
    static Ticker instance;
    return instance;
}

} // namespace

void StopTicker::enrol(std::atomic<int>* stepsLeft)
{
    ticker().enrol(stepsLeft);
}

void StopTicker::withdraw(std::atomic<int>* stepsLeft)
{
    ticker().withdraw(stepsLeft);
}

} // namespace corvel::script
