#pragma once

#include <QPointer>
#include <functional>

namespace corvel {

// One run of `call` from the event loop, however often it is asked for before then: many
// changes in a row cost one run, and a change made inside an event of something the run
// deletes does not pull the ground from under that event. Held by `context` (a member of it),
// it runs nothing once `context` is gone.
class DeferredCall {
public:
    DeferredCall(QObject* context, std::function<void()> call);

    void schedule();
    // Forgets a scheduled run, as when the caller has just done the work itself.
    void cancel() { m_pending = false; }
    bool pending() const { return m_pending; }

private:
    QPointer<QObject> m_context;
    std::function<void()> m_call;
    bool m_pending = false;
};

} // namespace corvel
