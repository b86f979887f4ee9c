// The object host on the compiled fixture project: the hub layout the kernel relies on, and
// the Spin side played against the tiny test kernel (Start, Push/Pop, exported words, the
// emit and key mailboxes, waits that run out of time).
#include <gtest/gtest.h>

#include "host_fixture.h"
#include "sim/object_host.h"

namespace zt {

namespace {

const test::THostFixture& Fixture() {
    static const test::THostFixture fixture;
    return fixture;
}

constexpr std::uint64_t kOneSecond = TChip::kClockHz;

// A chip with the fixture object loaded and its mailboxes on byte queues.
struct THostRig {
    TSpinObject Object = ParseSpinObject(Fixture().Spin, "Host.spin");
    TChip Chip;
    TObjectHost Host{Chip, Object};
    TQueueLine Line;
    THostRig() {
        Host.Mailboxes().Connect(&Line);
        Host.SetClockLimit(kOneSecond);
    }
    std::uint32_t Var(const char* name) const { return Host.Layout().VarAddress.at(name); }
};

}  // namespace

TEST(ObjectHostLayout, KeepsTheKernelsViewOfTheVariables) {
    THostRig r;
    const THubLayout& layout = r.Host.Layout();
    // Longs first (both VAR blocks), then words in declaration order.
    EXPECT_EQ(r.Var("TOS"), layout.Vars + 4) << "after the two mailbox words";
    EXPECT_EQ(r.Var("PARSTACK"), r.Var("TOS") + 4);
    EXPECT_EQ(r.Var("AUXSTACK"), r.Var("PARSTACK") + 64 * 4);
    EXPECT_EQ(r.Var("RETSTACK"), r.Var("AUXSTACK") + 30 * 4);
    EXPECT_EQ(r.Var("TIBSPACE"), r.Var("RETSTACK") + 48 * 4);
    EXPECT_EQ(r.Var("COG"), r.Var("TIBSPACE") + 4 * 4);
    EXPECT_EQ(r.Var("FIRSTWORD"), r.Var("COG") + 4);
    EXPECT_EQ(r.Var("FIRSTWORD") % 4, 0u) << "COGNEW passes PAR as a long address";
    const char* words[] = {"FIRSTWORD", "CODEBASE", "PSP0",    "RSP0",     "ASP0", "HANDLER",
                           "PUTC",      "GETC",     "KEY_VEC", "EMIT_VEC", "TOIN", "NUMIN",
                           "TIB",       "TIBSIZE",  "BASE",    "STATE"};
    for (std::uint32_t i = 0; i < std::size(words); ++i)
        EXPECT_EQ(r.Var(words[i]), r.Var("FIRSTWORD") + 2 * i) << words[i];
    EXPECT_GE(layout.Stack, r.Var("STATE") + 2);
    EXPECT_LE(layout.Stack + THubLayout::kMinStackBytes, THub::kRamBytes);
}

TEST(ObjectHostLayout, PutsTheDataLongAlignedWithTheKernelOnALong) {
    THostRig r;
    const THubLayout& layout = r.Host.Layout();
    EXPECT_EQ(layout.Data % 4, 0u);
    EXPECT_EQ(r.Host.AddressOf("Forth"), layout.Data);
    EXPECT_EQ(r.Host.AddressOf("Kernel") % 4, 0u);
    const std::vector<std::uint8_t>& bytes = r.Object.Data.Bytes;
    for (std::uint32_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(r.Chip.Hub().ReadByte(layout.Data + i), bytes[i]) << "at data byte " << i;
    EXPECT_EQ(r.Chip.Hub().ReadWord(8), layout.Vars) << "vbase in the program header";
}

TEST(ObjectHost, StartSetsTheVariablesAsTheGeneratedStartDoes) {
    THostRig r;
    r.Host.Start();
    const THub& hub = r.Chip.Hub();
    EXPECT_EQ(hub.ReadWord(r.Var("CODEBASE")), r.Host.AddressOf("Forth"));
    EXPECT_EQ(hub.ReadWord(r.Var("PSP0")), r.Var("PARSTACK") - 4);  // @ParStack[-1]
    EXPECT_EQ(hub.ReadWord(r.Var("RSP0")), r.Var("RETSTACK"));
    EXPECT_EQ(hub.ReadWord(r.Var("ASP0")), r.Var("AUXSTACK"));
    EXPECT_EQ(hub.ReadWord(r.Var("BASE")), 10);
    EXPECT_EQ(hub.ReadWord(r.Var("PUTC")), r.Host.Layout().EmitMailbox());
    EXPECT_EQ(hub.ReadWord(r.Var("GETC")), r.Host.Layout().KeyMailbox());
    EXPECT_EQ(hub.ReadWord(r.Var("TIB")), r.Var("TIBSPACE"));
    EXPECT_EQ(hub.ReadWord(r.Var("TIBSIZE")), 16);
    EXPECT_EQ(hub.ReadLong(r.Var("COG")), 1u) << "cog 0 + 1";
    EXPECT_TRUE(r.Chip.CogRunning(0));
    r.Host.Call("Stop");
    EXPECT_FALSE(r.Chip.CogRunning(0));
    EXPECT_EQ(hub.ReadLong(r.Var("COG")), 0u);
}

TEST(ObjectHost, PushAndPopExchangeValuesWithTheParameterStack) {
    THostRig r;
    r.Host.Start();
    r.Host.Call("Push", {7});
    r.Host.Call("Push", {-1});
    EXPECT_EQ(r.Host.Call("Pop"), -1);
    EXPECT_EQ(r.Host.Call("Pop"), 7);
    EXPECT_EQ(r.Host.Call("WaitForIdle"), std::nullopt);
}

TEST(ObjectHost, ExportedWordsRunOnTheKernel) {
    THostRig r;
    r.Host.Start();
    EXPECT_EQ(r.Host.Call("Add3", {1, 20, 300}), 321);
    EXPECT_EQ(r.Host.Call("Big"), 100000);
    EXPECT_EQ(r.Host.Call("ADD3", {-5, 2, 1}), -2) << "Spin names ignore case";
    EXPECT_EQ(r.Chip.Hub().ReadWord(r.Var("PSP0")), r.Var("PARSTACK") - 4) << "stack balanced";
}

TEST(ObjectHost, MailboxesCarryEmittedAndReceivedBytes) {
    THostRig r;
    r.Host.Start();
    r.Host.Call("Hello");
    r.Host.Call("WaitForIdle");
    r.Host.Drain();
    EXPECT_EQ(r.Line.Output, "Hi\n");
    r.Line.Feed("k");
    EXPECT_EQ(r.Host.Call("Echo"), 'k');
    r.Host.Drain();
    EXPECT_EQ(r.Line.Output, "Hi\nk");
}

TEST(ObjectHost, EmittedBytesArePacedByTheBaudRate) {
    THostRig r;
    r.Host.Mailboxes().SetBaud(9600);
    r.Host.Start();
    r.Host.Call("Hello");
    r.Host.Call("WaitForIdle");
    // The kernel can only put the third byte in the mailbox once the line took the second, one
    // byte time after the first; the line takes the third a byte time later.
    EXPECT_GE(r.Chip.Clock(), ClocksPerByte(9600));
    EXPECT_LT(r.Chip.Clock(), 2 * ClocksPerByte(9600));
    r.Host.Drain();
    EXPECT_GE(r.Chip.Clock(), 2 * ClocksPerByte(9600));
    EXPECT_EQ(r.Line.Output, "Hi\n");
}

TEST(ObjectHost, AWaitThatNeverEndsStopsAtTheClockLimit) {
    THostRig r;
    r.Host.Start();
    r.Host.Call("Forever");
    try {
        r.Host.Call("WaitForIdle");
        FAIL() << "returned";
    } catch (const ESimHalt& e) {
        EXPECT_EQ(e.Reason, ESimHalt::TReason::TimeLimit);
    }
    EXPECT_EQ(r.Chip.Clock(), kOneSecond);
}

TEST(ObjectHost, ACallWithoutStartWaitsUntilTheLimit) {
    THostRig r;
    r.Host.SetClockLimit(10000);
    EXPECT_THROW(r.Host.Call("Big"), ESimHalt);
}

TEST(ObjectHost, RefusesUnknownAndPrivateMethodsAndWrongArgumentCounts) {
    THostRig r;
    EXPECT_THROW(r.Host.Call("Nothing"), std::invalid_argument);
    EXPECT_THROW(r.Host.Call("PushAll", {1, 2}), std::invalid_argument);
    EXPECT_THROW(r.Host.Call("Add3", {1}), std::invalid_argument);
}

}  // namespace zt
