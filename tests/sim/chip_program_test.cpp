// Small PASM programs on the chip: hub access at the windows, cog start from PASM and from outside,
// locks between cogs, timed waits, pin waits across cogs, the pipeline at $1FF, and determinism.
#include <gtest/gtest.h>

#include "chip_test_util.h"

namespace zt {

namespace {

using sim_test::kCogStartClocks;
using sim_test::TPinLog;
using sim_test::TProgram;
using sim_test::TRig;

// Two cogs add 1 to a hub long 100 times each; `lockset lk wc` is written as a long (lk is 1).
std::vector<std::string> CountingProgram(bool withLock) {
    return {"        jmp #start",
            "lk      long 0",
            "n       long 100",
            "v       long 0",
            "start   " + std::string(withLock ? "long $0D7C0206" : "nop"),
            "  if_c  jmp #start",
            "        rdlong v, par",
            "        add v, #1",
            "        wrlong v, par",
            "        lockclr lk",
            "        djnz n, #start",
            "done    jmp #done"};
}

std::uint32_t RunCounting(bool withLock, std::uint64_t chunk) {
    TRig rig(CountingProgram(withLock));
    rig.Chip.CogInit(1, TRig::kCode, TRig::kMailbox);
    for (std::uint64_t spent = 0; spent < 60000; spent += chunk) rig.Chip.Run(chunk);
    return rig.Chip.Hub().ReadLong(TRig::kMailbox);
}

}  // namespace

TEST(ChipPrograms, LocksKeepAHubCounterExactWhereUnlockedUpdatesAreLost) {
    EXPECT_EQ(RunCounting(true, 60000), 200u);
    EXPECT_LT(RunCounting(false, 60000), 200u);
}

TEST(ChipPrograms, TheSameProgramGivesTheSameResultWhateverTheRunChunks) {
    TRig one(CountingProgram(true)), many(CountingProgram(true));
    for (TRig* rig : {&one, &many}) {
        rig->Chip.CogInit(3, TRig::kCode, TRig::kMailbox);
        rig->Chip.SetTraceDepth(8);
    }
    one.Chip.Run(20000);
    for (int i = 0; i < 20000 / 7; ++i) many.Chip.Run(7);
    many.Chip.Run(20000 % 7);
    EXPECT_EQ(one.Chip.Hub().ReadLong(TRig::kMailbox), many.Chip.Hub().ReadLong(TRig::kMailbox));
    for (int cog : {0, 3}) {
        EXPECT_EQ(one.Chip.CogPC(cog), many.Chip.CogPC(cog));
        EXPECT_EQ(one.Chip.InstructionCount(cog), many.Chip.InstructionCount(cog));
        auto a = one.Chip.Trace(cog), b = many.Chip.Trace(cog);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].Clock, b[i].Clock);
    }
}

// T41: COGINIT in new-cog mode from PASM; the child stores its PAR and stops itself.
TEST(ChipPrograms, CoginitFromPasmStartsTheLowestFreeCogAfterItsLoadTime) {
    TProgram child({"        mov ct, par", "        wrlong ct, par", "        cogid ct",
                    "        cogstop ct", "ct      long 0"});
    TRig rig({"        jmp #start",
              "t       long 0",  // register 1: `coginit t wc,wz,wr` below is written as a long
              "a       long 0", "code    long $2000", "start   mov t, par", "        add t, #16",
              "        shl t, #16", "        mov a, code", "        shl a, #2", "        or t, a",
              "        or t, #8", "        long $0FFC0202", "        mov a, t",
              "        muxc a, #$80", "        muxz a, #$100", "done    jmp #done"});
    child.Place(rig.Chip, 0x2000);
    ASSERT_TRUE(rig.RunTo("done"));
    EXPECT_EQ(rig.Reg("a"), 1u);  // cog 1, C = 0, Z = 0
    EXPECT_TRUE(rig.Chip.CogRunning(1));
    const std::uint32_t childPar = TRig::kMailbox + 16;
    EXPECT_EQ(rig.Chip.Hub().ReadLong(childPar), 0u);  // still loading
    rig.Chip.Run(kCogStartClocks + 64);
    EXPECT_EQ(rig.Chip.Hub().ReadLong(childPar), childPar);
    EXPECT_FALSE(rig.Chip.CogRunning(1));
}

TEST(ChipPrograms, CogNewFromOutsideTakesTheLowestFreeCogUntilNoneIsLeft) {
    TRig rig({"idle jmp #idle"}, 2);
    for (int expected : {0, 1, 3, 4, 5, 6, 7}) EXPECT_EQ(rig.Chip.CogNew(TRig::kCode, 0), expected);
    EXPECT_EQ(rig.Chip.CogNew(TRig::kCode, 0), -1);
    rig.Chip.CogStop(4);
    EXPECT_FALSE(rig.Chip.CogRunning(4));
    EXPECT_EQ(rig.Chip.CogNew(TRig::kCode, 0), 4);
}

// The object host's Spin side and serial driver hold their cogs: COGNEW passes them over and
// they run nothing, until a COGSTOP or COGINIT on one of them ends the hold.
TEST(ChipPrograms, AHeldCogIsPassedOverUntilStoppedOrStartedAgain) {
    TRig rig({"idle jmp #idle"}, 2);
    for (int cog : {0, 1, 2}) rig.Chip.HoldCog(cog);
    EXPECT_TRUE(rig.Chip.CogHeld(0) && rig.Chip.CogRunning(0));
    EXPECT_FALSE(rig.Chip.CogHeld(2)) << "a running cog is not taken over";
    EXPECT_EQ(rig.Chip.CogNew(TRig::kCode, 0), 3);
    rig.Chip.Run(kCogStartClocks + 1000);
    EXPECT_EQ(rig.Chip.InstructionCount(0) + rig.Chip.InstructionCount(1), 0u);
    rig.Chip.CogStop(0);
    EXPECT_FALSE(rig.Chip.CogRunning(0));
    rig.Chip.CogInit(1, TRig::kCode, 0);
    EXPECT_FALSE(rig.Chip.CogHeld(1));
    EXPECT_EQ(rig.Chip.CogNew(TRig::kCode, 0), 0);
    rig.Chip.Run(kCogStartClocks + 1000);
    EXPECT_GT(rig.Chip.InstructionCount(1), 0u);
}

// T52: a token-threaded inner loop costs 32 clocks per token once it is in step with the hub.
TEST(ChipPrograms, TokenLoopRunsInStepWithTheHubWindow) {
    TRig rig({"        jmp #start", "a long 0", "b long 0", "t long 0", "t0 long 0", "t2 long 0",
              "start   mov a, #16", "        mov t2, par", "        mov t0, cnt",
              "tnext   rdword t, t2", "        add t2, #2", "        add t, a", "        jmp t",
              "tnop    add b, #1", "        jmp #tnext", "texit   mov a, cnt", "        sub a, t0",
              "done    jmp #done"});
    for (int i = 0; i < 8; ++i) {
        int target = rig.Program.Label(i < 7 ? "tnop" : "texit") - 16;
        rig.Chip.Hub().WriteWord(TRig::kMailbox + 2 * i, static_cast<std::uint16_t>(target));
    }
    ASSERT_TRUE(rig.RunTo("done"));
    EXPECT_EQ(rig.Reg("a"), 248u);
    EXPECT_EQ(rig.Reg("b"), 7u);
}

TEST(ChipPrograms, WaitcntPacesPinTogglesExactly) {
    TPinLog log;
    TRig rig({"        jmp #start", "t long 0", "period long 1000", "start   or dira, #1",
              "        mov t, cnt", "        add t, period", "loop    waitcnt t, period",
              "        xor outa, #1", "        jmp #loop"});
    rig.Chip.Attach(log);
    rig.Chip.Run(kCogStartClocks + 10500);
    std::vector<std::uint64_t> edges = log.Edges(0);
    ASSERT_EQ(edges.size(), 10u);
    for (std::size_t i = 1; i < edges.size(); ++i) EXPECT_EQ(edges[i] - edges[i - 1], 1000u);
    EXPECT_EQ(rig.Chip.Directions(), 1u);
}

TEST(ChipPrograms, WaitpeqWakesWhenAnotherCogDrivesThePin) {
    TPinLog log;
    TRig rig({"        jmp #start", "a long 0", "pin long 32", "start   waitpeq pin, pin",
              "        mov a, cnt", "done    jmp #done"});
    TProgram driver({"        jmp #start", "t long 0", "start   mov t, cnt", "        add t, #500",
                     "        waitcnt t, #0", "        or outa, #32", "        or dira, #32",
                     "idle    jmp #idle"});
    driver.Place(rig.Chip, 0x2000);
    rig.Chip.CogInit(5, 0x2000, 0);
    rig.Chip.Attach(log);
    rig.Chip.SetInputs(32, 0);  // the pin is low while nothing drives it
    rig.Chip.Run(kCogStartClocks + 300);
    EXPECT_EQ(rig.Chip.CogPC(0), static_cast<std::uint32_t>(rig.Program.Label("start")));
    ASSERT_TRUE(rig.RunTo("done"));
    std::vector<std::uint64_t> edges = log.Edges(5);
    ASSERT_EQ(edges.size(), 1u);
    std::uint64_t woke = rig.Reg("a");
    EXPECT_GE(woke, edges[0] + 5);  // seen, then 3 clocks, then `mov a,cnt` samples 2 clocks in
    EXPECT_LE(woke, edges[0] + 8);
}

// The hub read right after the MOVD that patches it runs in its old form, even when it has to wait
// for another cog's hub access first.
TEST(ChipPrograms, AnInstructionPatchedWithoutAGapRunsItsOldFormAfterWaitingForTheHub) {
    TRig rig({"        jmp #start", "a long 0", "b long 0", "start   movd rd, #b",
              "rd      rdlong a, par", "done    jmp #done"});
    TProgram poller({"loop    rdlong 10, #0", "        jmp #loop"});
    poller.Place(rig.Chip, 0x2000);
    rig.Chip.CogInit(1, 0x2000, 0);
    rig.Chip.Hub().WriteLong(TRig::kMailbox, 1234);
    ASSERT_TRUE(rig.RunTo("done"));
    EXPECT_EQ(rig.Reg("a"), 1234u);
    EXPECT_EQ(rig.Reg("b"), 0u);
}

TEST(ChipPrograms, ALongFetchedFrom1FFNeverExecutes) {
    TRig rig({"        jmp #start", "a long 0", "pass long 0",
              "inst long $A0FC0205",  // mov a, #5
              "start   tjnz pass, #done", "        add pass, #1", "        mov vscl, inst",
              "        jmp #$1FF", "done    jmp #done"});
    ASSERT_TRUE(rig.RunTo("done"));
    EXPECT_EQ(rig.Reg("a"), 0u);
    EXPECT_EQ(rig.Reg("pass"), 1u);
}

TEST(ChipPrograms, WhatIsNotSimulatedStopsTheRunWithWhereItHappened) {
    TRig video({"        nop", "        waitvid 0, 0"});
    EXPECT_FALSE(video.Chip.Run(kCogStartClocks + 100));
    EXPECT_EQ(video.Chip.ErrorText(), "WAITVID is not simulated (cog 0, PC $001)");
    EXPECT_FALSE(video.Chip.Run(100));

    TRig pll({"        movi ctra, #%00010_000"}, 2);
    EXPECT_FALSE(pll.Chip.Run(kCogStartClocks + 100));
    EXPECT_EQ(pll.Chip.ErrorText(), "counter mode %00010 is not simulated (cog 2, PC $000)");

    TRig reset({"        clkset reg", "reg long $80"});
    EXPECT_FALSE(reset.Chip.Run(kCogStartClocks + 100));
    EXPECT_EQ(reset.Chip.ErrorText(),
              "CLKSET with the reset bit (chip reset) is not simulated (cog 0, PC $000)");

    TRig mode({"        clkset reg", "done jmp #done", "reg long $6F"});
    ASSERT_TRUE(mode.RunTo("done"));
    EXPECT_EQ(mode.Chip.ClockMode(), 0x6Fu);
}

TEST(ChipPrograms, StoppingACogReleasesItsPins) {
    TRig rig({"        or outa, #6", "        or dira, #6", "idle    jmp #idle"});
    rig.Chip.Run(kCogStartClocks + 100);
    EXPECT_EQ(rig.Chip.Outputs(), 6u);
    EXPECT_EQ(rig.Chip.Directions(), 6u);
    EXPECT_EQ(rig.Chip.CogLong(0, 0x1F2) & 6u, 6u);  // INA sees the driven levels
    rig.Chip.CogStop(0);
    EXPECT_EQ(rig.Chip.Outputs(), 0u);
    EXPECT_EQ(rig.Chip.Directions(), 0u);
}

TEST(ChipPrograms, TraceKeepsTheLastInstructionsOldestFirst) {
    // The WAITCNT on register 13 (0) waits for CNT to wrap around: nothing runs after it.
    TRig rig({"        mov 10, #1", "        mov 11, #2", "        mov 12, #3",
              "        waitcnt 13, #0"});
    rig.Chip.SetTraceDepth(3);
    rig.Chip.Run(kCogStartClocks + 1000);
    std::vector<TChip::TTraceEntry> trace = rig.Chip.Trace(0);
    ASSERT_EQ(trace.size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(trace[i].PC, i + 1);
        EXPECT_EQ(trace[i].Instruction, rig.Program.Longs()[i + 1]);
    }
    EXPECT_EQ(trace[2].Clock - trace[1].Clock, 4u);
}

}  // namespace zt
