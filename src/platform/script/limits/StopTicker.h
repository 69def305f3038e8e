#pragma once

#include <atomic>

namespace corvel::script {

// Wakes watched runs in time whatever one of their steps costs. A run counts its steps down to
// the next look at its watch; while it is enrolled, a thread of the ticker sets that count to
// zero every kIntervalMs, so the run looks at its next step, or at the next poll of a routine
// that works long, instead of thousands of slow steps later.
class StopTicker {
public:
    static constexpr int kIntervalMs = 25;

    // `stepsLeft` must stay alive until it is withdrawn; withdrawing waits for a tick in progress.
    static void enrol(std::atomic<int>* stepsLeft);
    static void withdraw(std::atomic<int>* stepsLeft);
};

} // namespace corvel::script
