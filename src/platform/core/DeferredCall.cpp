/*
 * Runs a call once, later, on the context's event loop, however many times it was scheduled before
 * then.
 */
#include "platform/core/DeferredCall.h"

namespace corvel {

DeferredCall::DeferredCall(QObject* context, std::function<void()> call)
    : m_context(context)
    , m_call(std::move(call))
{
}

void DeferredCall::schedule()
{
    // While a call is pending, further schedules are merged into it. With a null context nothing
    // is queued.
    if (m_pending || !m_context)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            if (m_pending) {
                // The flag is cleared before the call, so a schedule() made inside m_call queues a
                // new run.
                m_pending = false;
                m_call();
            }
        },
        Qt::QueuedConnection);
}

} // namespace corvel
