/*
 * Tests DeferredCall, which takes a QObject context and a callback and runs the callback from the
 * event loop. The first test shows that repeated schedule calls made before the loop turns lead to
 * a single run, and that pending clears after that run. The second shows that cancel drops a
 * queued request, and that destroying the context stops any later request from running.
 */
#include "platform/core/DeferredCall.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>
#include <memory>

using namespace corvel;

TEST(DeferredCall, RunsOnceFromTheEventLoopHoweverOftenAsked)
{
    QObject context;
    int runs = 0;
    DeferredCall call(&context, [&runs] { ++runs; });
    call.schedule();
    call.schedule();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(call.pending());
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(call.pending());
    // A request made after the run is a new one.
    call.schedule();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2);
}

TEST(DeferredCall, CancelledOrOrphanedRequestsDoNotRun)
{
    int runs = 0;
    {
        QObject context;
        DeferredCall call(&context, [&runs] { ++runs; });
        call.schedule();
        call.cancel();
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, 0);
        // Cancelled and asked again before the first request came round: one run.
        call.schedule();
        call.cancel();
        call.schedule();
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, 1);
    }
    auto context = std::make_unique<QObject>();
    auto call = std::make_unique<DeferredCall>(context.get(), [&runs] { ++runs; });
    call->schedule();
    context.reset();
    QCoreApplication::processEvents();
    // Even after the context is gone, a new schedule still produces no run, so runs stays at 1
    // from the earlier block.
    call->schedule();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}
