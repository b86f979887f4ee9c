// The fiber: a run and its caller take turns at the run's suspensions, in order; one run at a
// time; an exception reaches the caller; the run's stack is its own.
#include "util/fiber.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace zt {
namespace {

TEST(FiberTest, TheRunAndItsCallerTakeTurnsAtEachSuspension) {
    TFiber fiber;
    std::string trace;
    EXPECT_TRUE(fiber.Start([&] {
        trace += "a";
        EXPECT_TRUE(fiber.Inside());
        fiber.Suspend();
        trace += "c";
        fiber.Suspend();
        trace += "e";
    }));
    trace += "b";
    EXPECT_TRUE(fiber.Busy());
    EXPECT_FALSE(fiber.Inside());
    EXPECT_FALSE(fiber.Start([&] { trace += "x"; }));  // one run at a time
    fiber.Resume();
    trace += "d";
    fiber.Resume();
    EXPECT_EQ(trace, "abcde");
    EXPECT_FALSE(fiber.Busy());
    fiber.Resume();   // nothing suspended: nothing happens
    fiber.Suspend();  // not inside a run: nothing happens
    EXPECT_EQ(trace, "abcde");

    // The same fiber serves the next run, also one that never suspends.
    EXPECT_TRUE(fiber.Start([&] { trace += "f"; }));
    EXPECT_FALSE(fiber.Busy());
    EXPECT_EQ(trace, "abcdef");
}

TEST(FiberTest, AnExceptionEndsTheRunAndReachesTheCallerThatResumedIt) {
    TFiber fiber;
    fiber.Start([&] {
        fiber.Suspend();
        throw std::runtime_error("line gone");
    });
    EXPECT_THROW(fiber.Resume(), std::runtime_error);
    EXPECT_FALSE(fiber.Busy());
    bool ran = false;
    EXPECT_TRUE(fiber.Start([&] { ran = true; }));
    EXPECT_TRUE(ran);
}

int Depth(TFiber& fiber, int n) {
    volatile char frame[512] = {};
    if (n == 0) {
        fiber.Suspend();
        return frame[0];
    }
    return Depth(fiber, n - 1) + frame[1] + 1;
}

// Deep calls on the run's stack survive a suspension: the stack is not the caller's.
TEST(FiberTest, ARunsDeepStackSurvivesItsSuspension) {
    TFiber fiber;
    int result = -1;
    fiber.Start([&] { result = Depth(fiber, 2000); });
    EXPECT_EQ(result, -1);
    volatile char overwrite[4096] = {1};
    (void)overwrite;
    fiber.Resume();
    EXPECT_EQ(result, 2000);
}

}  // namespace
}  // namespace zt
