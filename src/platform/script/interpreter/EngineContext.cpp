/*
 * Refills the step count, asks the watch once and raises the stop it reports; after a stop, every
 * later check raises the held stop again.
 */
#include "platform/script/interpreter/EngineContext.h"

namespace corvel::script {

thread_local EngineContext* EngineContext::s_running = nullptr;

void EngineContext::checkWatch()
{
    stepsLeft.store(kStepsPerCheck, std::memory_order_relaxed);
    if (!stopping && watch) {
        QString reason = watch->check();
        if (reason.isEmpty())
            return;
        stop = ScriptStop { reason, QString(), 0, 0, false };
        stopping = true;
    }
    if (stopping)
        throw stop;
}

} // namespace corvel::script
